// Pictures made by the 3D renderer from scene objects (the garage's car pictures): what the
// runtime's cameras draw into one target texture, read back as straight-alpha RGBA. The cameras
// draw `supersample` times larger than the picture and the result is averaged down, since the
// rasterizer does not smooth edges. No SDL types here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Runtime;
}

namespace eng::frontend {

struct RgbaPicture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel, alpha not premultiplied

    uint8_t* At(int x, int y) { return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4; }
    const uint8_t* At(int x, int y) const {
        return rgba.data() + (size_t(y) * size_t(width) + size_t(x)) * 4;
    }
};

// Draws every active camera of `runtime` and returns the picture of target texture `textureId`,
// which the cameras drawing it must have set to `width` x `height` times `supersample`. Empty
// (width 0) when nothing drew it; the reason is logged.
RgbaPicture RenderCameraPicture(Runtime& runtime, int textureId, int width, int height, int supersample);

// PNG files of such pictures; false (logged) on failure.
bool SavePicturePng(const RgbaPicture& picture, const std::string& file);
bool LoadPicturePng(const std::string& file, RgbaPicture& out);

}  // namespace eng::frontend
