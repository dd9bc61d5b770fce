/*
 * Draws the runtime's cameras in software, shrinks one target texture into an RGBA picture, and
 * moves such pictures to and from PNG files. RenderCameraPicture checks the size of the drawn
 * frame before Downsample averages it. Saving and loading go through SDL surfaces in RGBA32, whose
 * byte order matches RgbaPicture, so rows are copied without touching single pixels.
 */
#include "frontend/CameraPicture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>
#include <memory>

#include "engine/log/Log.h"
#include "frontend/Render3D.h"

namespace eng::frontend {

namespace {

// Lets SurfacePtr free its surface on every return path.
struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

// Averages `big` (ARGB8888, `factor` times the size) down to `out`, weighting each colour by its
// alpha so that the see-through background does not darken the edges.
void Downsample(const PixelFrame& big, int factor, RgbaPicture& out) {
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // Colours are summed multiplied by alpha and later divided by the alpha sum. With
            // factor 2, one opaque red pixel and three clear ones give a = 255 and r = 65025, so
            // the result is red 255 with alpha (255 + 2) / 4 = 64.
            uint64_t r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < factor; ++sy) {
                const uint32_t* row = big.Row(y * factor + sy);
                for (int sx = 0; sx < factor; ++sx) {
                    const uint32_t v = row[x * factor + sx];
                    const uint32_t pa = v >> 24;
                    a += pa;
                    r += ((v >> 16) & 255) * pa;
                    g += ((v >> 8) & 255) * pa;
                    b += (v & 255) * pa;
                }
            }
            uint8_t* p = out.At(x, y);
            const uint64_t n = uint64_t(factor) * uint64_t(factor);
            p[3] = uint8_t((a + n / 2) / n);
            // A block that is wholly clear has an alpha sum of 0 and gets black, which avoids
            // dividing by zero. Adding half the divisor rounds to the nearest value.
            p[0] = a ? uint8_t((r + a / 2) / a) : 0;
            p[1] = a ? uint8_t((g + a / 2) / a) : 0;
            p[2] = a ? uint8_t((b + a / 2) / a) : 0;
        }
}

}  // namespace

RgbaPicture RenderCameraPicture(Runtime& runtime, int textureId, int width, int height, int supersample) {
    RgbaPicture out;
    if (width <= 0 || height <= 0 || supersample <= 0) return out;
    const int bigW = width * supersample, bigH = height * supersample;
    uint32_t screenPixel = 0;  // no camera of these pictures draws to the screen
    Render3D r3d(nullptr);
    r3d.DrawWorld(runtime, PixelFrame{&screenPixel, 1, 1, 1});
    const PixelFrame* big = r3d.CameraPixels(textureId);
    // Downsample has no bounds checks of its own, so the frame must match exactly: a 100 x 50
    // picture with supersample 4 needs 400 x 200.
    if (!big || big->width != bigW || big->height != bigH) {
        Log::Error("camera picture: no camera drew texture " + std::to_string(textureId) + " at " +
                   std::to_string(bigW) + " x " + std::to_string(bigH));
        return out;
    }
    out.width = width;
    out.height = height;
    // The size and the buffer must be set before Downsample, which loops over out.width and
    // out.height and writes through At.
    out.rgba.assign(size_t(width) * size_t(height) * 4, 0);
    Downsample(*big, supersample, out);
    return out;
}

bool SavePicturePng(const RgbaPicture& picture, const std::string& file) {
    SurfacePtr s(
        SDL_CreateRGBSurfaceWithFormat(0, picture.width, picture.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!s) {
        Log::Error(std::string("picture ") + file + ": " + SDL_GetError());
        return false;
    }
    // Copied row by row because a surface's pitch may be larger than width * 4.
    for (int y = 0; y < picture.height; ++y)
        SDL_memcpy(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch), picture.At(0, y),
                   size_t(picture.width) * 4);
    // An error in making the folder is not reported from ec; it shows up as a failed save below.
    std::error_code ec;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(s.get(), file.c_str()) != 0) {
        Log::Error("cannot write picture " + file + ": " + IMG_GetError());
        return false;
    }
    return true;
}

bool LoadPicturePng(const std::string& file, RgbaPicture& out) {
    SurfacePtr loaded(IMG_Load(file.c_str()));
    if (!loaded) {
        Log::Error("cannot read picture " + file + ": " + IMG_GetError());
        return false;
    }
    // A PNG may load with a palette or without alpha, so it is converted to four bytes a pixel
    // before the rows are copied.
    SurfacePtr s(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!s) return false;
    // The caller's picture is changed only from here on, so a failed load leaves it as it was.
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
    for (int y = 0; y < s->h; ++y)
        SDL_memcpy(out.At(0, y), static_cast<const uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch),
                   size_t(s->w) * 4);
    return true;
}

}  // namespace eng::frontend
