// Draws screen triangles into an ARGB8888 picture in memory, one row span at a time: colour,
// texture coordinates and fog are stepped from pixel to pixel (no division per pixel), so that a
// frame of a few thousand triangles costs little more than writing its pixels.
//
// Coverage follows the top-left rule on pixel centres: a centre on an edge shared by two
// triangles belongs to exactly one of them (the one whose left or top edge it is), so
// neighbouring triangles leave no gap and blend no seam twice. Corners keep 1/256 of a pixel.
// Everything outside the picture is clipped away.
//
// A pixel is the texel (nearest, as texture coordinates 0..1 cover the picture once) times the
// corner colour, then mixed toward the fog colour by the fog share; both are interpolated
// linearly in screen space. Blended triangles mix by alpha over what is there, as SDL's "blend"
// mode does (colour src * a + dst * (1 - a), alpha a + dst * (1 - a)); the others overwrite.
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// An ARGB8888 picture (0xAARRGGBB per pixel), rows `stride` pixels apart.
struct PixelFrame {
    uint32_t* pixels = nullptr;
    int width = 0, height = 0;
    int stride = 0;

    uint32_t* Row(int y) const { return pixels + ptrdiff_t(y) * stride; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
};

// A picture triangles are textured with, in the same layout.
struct RasterPicture {
    const uint32_t* texels = nullptr;
    int width = 0, height = 0;
    int stride = 0;
};

struct RasterVertex {
    float x = 0, y = 0;                // pixels from the top left (pixel centres at .5)
    float r = 1, g = 1, b = 1, a = 1;  // 0..1
    float u = 0, v = 0;                // 0..1 across the picture
    float fog = 0;                     // 0..1: the share of the fog colour
};

class Rasterizer {
public:
    Rasterizer() = default;
    explicit Rasterizer(const PixelFrame& target) : m_target(target) {}

    void SetTarget(const PixelFrame& target) { m_target = target; }
    const PixelFrame& Target() const { return m_target; }
    // The colour fogged pixels go toward (0..1 per channel).
    void SetFogColor(float r, float g, float b);

    // Every pixel of the target set to `argb`.
    void Clear(uint32_t argb);
    // One triangle, either winding; `picture` null for colour alone.
    void DrawTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c,
                      const RasterPicture* picture, bool blend);

private:
    PixelFrame m_target;
    float m_fog[3] = {0, 0, 0};
};

}  // namespace eng
