// The span rasterizer on plain pixel buffers: coverage against the pixel-centre rule (shared
// edges once, sub-pixel corners, clipping at each side), texels, colours, fog and blending
// against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "engine/render/Rasterizer.h"

namespace eng {
namespace {

struct Buffer {
    Buffer(int w, int h, uint32_t fill = 0xff000000u) : pixels(size_t(w) * size_t(h), fill) {
        frame = PixelFrame{pixels.data(), w, h, w};
    }
    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(frame.width) + size_t(x)]; }
    std::vector<uint32_t> pixels;
    PixelFrame frame;
};

RasterVertex At(float x, float y, float u = 0, float v = 0) {
    RasterVertex p;
    p.x = x;
    p.y = y;
    p.u = u;
    p.v = v;
    return p;
}

RasterVertex Tinted(RasterVertex p, float r, float g, float b, float a = 1, float fog = 0) {
    p.r = r;
    p.g = g;
    p.b = b;
    p.a = a;
    p.fog = fog;
    return p;
}

int R(uint32_t p) {
    return int((p >> 16) & 255);
}
int G(uint32_t p) {
    return int((p >> 8) & 255);
}
int B(uint32_t p) {
    return int(p & 255);
}
int A(uint32_t p) {
    return int(p >> 24);
}

// Signed distance (pixels) of point p from the line a->b, positive on the right (y down).
double Side(const RasterVertex& a, const RasterVertex& b, double px, double py) {
    const double ex = b.x - a.x, ey = b.y - a.y;
    return ((px - a.x) * ey - (py - a.y) * ex) / std::hypot(ex, ey);
}

// 1 inside, 0 outside, -1 within `margin` of an edge (either way may be right).
int Inside(const std::vector<RasterVertex>& poly, double px, double py, double margin) {
    double lo = 1e30, hi = -1e30;
    for (size_t i = 0; i < poly.size(); ++i) {
        const double s = Side(poly[i], poly[(i + 1) % poly.size()], px, py);
        lo = std::min(lo, s);
        hi = std::max(hi, s);
    }
    // Either winding: inside when every side has the same sign.
    if (lo > margin || hi < -margin) return 1;
    if (lo < -margin && hi > margin) return 0;
    return -1;
}

TEST(Rasterizer, CoverageIsThePixelCentresInsideAndClippedAtEverySide) {
    // Random triangles over a 40 x 30 frame, many reaching past one or more of its sides.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coord(-25.0f, 65.0f);
    for (int n = 0; n < 300; ++n) {
        const std::vector<RasterVertex> tri = {At(coord(rng), coord(rng) * 0.75f),
                                               At(coord(rng), coord(rng) * 0.75f),
                                               At(coord(rng), coord(rng) * 0.75f)};
        Buffer buf(40, 30);
        Rasterizer r(buf.frame);
        r.DrawTriangle(tri[0], tri[1], tri[2], nullptr, false);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 40; ++x) {
                const int in = Inside(tri, x + 0.5, y + 0.5, 0.01);
                if (in < 0) continue;
                ASSERT_EQ(buf.At(x, y) == 0xffffffffu, in == 1)
                    << "triangle " << n << " pixel " << x << "," << y;
            }
    }
    // One far larger than the frame covers all of it.
    Buffer buf(40, 30);
    Rasterizer r(buf.frame);
    r.DrawTriangle(At(-5000, -4000), At(9000, -10), At(-20, 7000), nullptr, false);
    for (uint32_t p : buf.pixels) ASSERT_EQ(p, 0xffffffffu);
}

TEST(Rasterizer, SubPixelCornersDecideWhichCentresAreIn) {
    struct Case {
        float left, right;  // of a 1-row-high rectangle's x range
        int first, last;    // the columns drawn
    };
    // A centre exactly on the left edge is in, on the right edge out.
    for (const Case& c : {Case{2.49f, 5.51f, 2, 5},
                          {2.51f, 5.51f, 3, 5},
                          {2.5f, 5.5f, 2, 4},
                          {2.49f, 5.49f, 2, 4},
                          {0.9f, 1.6f, 1, 1},
                          {1.51f, 2.49f, -1, -1}}) {
        Buffer buf(10, 3);
        Rasterizer r(buf.frame);
        const RasterVertex a = At(c.left, 0.7f), b = At(c.right, 0.7f), d = At(c.right, 2.2f),
                           e = At(c.left, 2.2f);
        r.DrawTriangle(a, b, d, nullptr, false);
        r.DrawTriangle(a, d, e, nullptr, false);
        for (int x = 0; x < 10; ++x) {
            const bool expected = c.first >= 0 && x >= c.first && x <= c.last;
            EXPECT_EQ(buf.At(x, 1) == 0xffffffffu, expected) << c.left << ".." << c.right << " column " << x;
            EXPECT_EQ(buf.At(x, 0), 0xff000000u) << "row 0 (centre 0.5 above the top 0.7)";
        }
        // Row 2's centre 2.5 lies below the bottom 2.2.
        EXPECT_EQ(buf.At(c.first < 0 ? 1 : c.first, 2), 0xff000000u);
    }
}

TEST(Rasterizer, SharedEdgesAreCoveredExactlyOnce) {
    // Fans of triangles around a sub-pixel centre, and strips of thin slivers, drawn blended at
    // half alpha over black: a pixel covered once is 128, twice 191, never 0 inside the outline.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> jitter(-0.37f, 0.37f);
    for (int n = 0; n < 40; ++n) {
        Buffer buf(64, 64);
        Rasterizer r(buf.frame);
        const float cx = 31.3f + jitter(rng), cy = 32.1f + jitter(rng);
        const int spokes = 3 + n % 9;
        std::vector<RasterVertex> rim;
        for (int i = 0; i < spokes; ++i) {
            const float t = 6.2831853f * (float(i) + 0.5f * jitter(rng)) / float(spokes);
            rim.push_back(At(cx + 27.0f * std::cos(t), cy + 27.0f * std::sin(t)));
        }
        const RasterVertex centre = Tinted(At(cx, cy), 1, 1, 1, 0.5f);
        for (int i = 0; i < spokes; ++i)
            r.DrawTriangle(centre, Tinted(rim[size_t(i)], 1, 1, 1, 0.5f),
                           Tinted(rim[size_t(i + 1) % rim.size()], 1, 1, 1, 0.5f), nullptr, true);
        int once = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const uint32_t p = buf.At(x, y);
                ASSERT_TRUE(R(p) == 0 || R(p) == 128)
                    << "fan " << n << " pixel " << x << "," << y << " is " << R(p);
                const int in = Inside(rim, x + 0.5, y + 0.5, 0.01);
                if (in == 1) {
                    ASSERT_EQ(R(p), 128) << "gap in fan " << n << " at " << x << "," << y;
                }
                once += R(p) == 128;
            }
        EXPECT_GT(once, 500);
    }
    // Slivers: a strip of long thin triangles sharing their long edges.
    Buffer buf(64, 64);
    Rasterizer r(buf.frame);
    for (int i = 0; i < 20; ++i) {
        const float x0 = 3.17f + float(i) * 2.91f, x1 = x0 + 2.91f;
        const RasterVertex a = Tinted(At(x0, 1.3f), 1, 1, 1, 0.5f), b = Tinted(At(x1, 1.3f), 1, 1, 1, 0.5f),
                           c = Tinted(At(x1 - 1.7f, 62.6f), 1, 1, 1, 0.5f),
                           d = Tinted(At(x0 - 1.7f, 62.6f), 1, 1, 1, 0.5f);
        r.DrawTriangle(a, b, c, nullptr, true);
        r.DrawTriangle(a, c, d, nullptr, true);
    }
    for (uint32_t p : buf.pixels) ASSERT_TRUE(R(p) == 0 || R(p) == 128) << R(p);
}

// A 4 x 4 picture whose texel (i, j) is (40 i + 10, 40 j + 10, 200), alpha 255.
std::vector<uint32_t> Checker() {
    std::vector<uint32_t> t(16);
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            t[size_t(j * 4 + i)] =
                0xff000000u | uint32_t(40 * i + 10) << 16 | uint32_t(40 * j + 10) << 8 | 200u;
    return t;
}

// Draws the picture over the 8 x 8 square at (1, 1) in two triangles.
void DrawSquare(Rasterizer& r, const RasterPicture& pic, float red, float green, float blue, float alpha,
                float fog, bool blend) {
    const RasterVertex a = Tinted(At(1, 1, 0, 0), red, green, blue, alpha, fog),
                       b = Tinted(At(9, 1, 1, 0), red, green, blue, alpha, fog),
                       c = Tinted(At(9, 9, 1, 1), red, green, blue, alpha, fog),
                       d = Tinted(At(1, 9, 0, 1), red, green, blue, alpha, fog);
    r.DrawTriangle(a, b, c, &pic, blend);
    r.DrawTriangle(a, c, d, &pic, blend);
}

TEST(Rasterizer, TexelsTimesTheColourThenTheFog) {
    const std::vector<uint32_t> texels = Checker();
    const RasterPicture pic{texels.data(), 4, 4, 4};
    struct Case {
        float r, g, b, fog;
    };
    // Fog colour (100, 50, 250); each channel: texel * colour, then mixed toward the fog.
    for (const Case& c : {Case{1, 1, 1, 0},
                          {0.5f, 1, 0.25f, 0},
                          {1, 1, 1, 0.5f},
                          {0.5f, 1, 0.25f, 0.5f},
                          {0.5f, 1, 0.25f, 1}}) {
        Buffer buf(10, 10);
        Rasterizer r(buf.frame);
        r.SetFogColor(100 / 255.0f, 50 / 255.0f, 250 / 255.0f);
        DrawSquare(r, pic, c.r, c.g, c.b, 1, c.fog, false);
        for (int y = 1; y < 9; ++y)
            for (int x = 1; x < 9; ++x) {
                const uint32_t t = texels[size_t((y - 1) / 2 * 4 + (x - 1) / 2)];
                const uint32_t p = buf.At(x, y);
                auto expect = [&](int texel, float colour, int fog) {
                    return (1 - c.fog) * float(texel) * colour + c.fog * float(fog);
                };
                ASSERT_NEAR(R(p), expect(R(t), c.r, 100), 1) << x << "," << y << " fog " << c.fog;
                ASSERT_NEAR(G(p), expect(G(t), c.g, 50), 1) << x << "," << y << " fog " << c.fog;
                ASSERT_NEAR(B(p), expect(B(t), c.b, 250), 1) << x << "," << y << " fog " << c.fog;
                ASSERT_EQ(A(p), 255);
            }
        EXPECT_EQ(buf.At(0, 0), 0xff000000u);
        EXPECT_EQ(buf.At(9, 9), 0xff000000u);
        if (c.r == 1 && c.fog == 0) {
            EXPECT_EQ(buf.At(3, 5), texels[1 + 2 * 4]);  // copied exactly
        }
        if (c.fog == 1) {
            EXPECT_EQ(buf.At(4, 4), 0xff6432fau);  // the fog alone
        }
    }
}

TEST(Rasterizer, ColourAndFogAreInterpolatedAcrossTheTriangle) {
    // Red at the left corner, green at the right, blue at the bottom; the fog share from 0 to 1
    // across a second, grey one. Pixels follow the corners' mix at their centres.
    Buffer buf(100, 100);
    Rasterizer r(buf.frame);
    const RasterVertex a = Tinted(At(0, 0), 1, 0, 0), b = Tinted(At(100, 0), 0, 1, 0),
                       c = Tinted(At(0, 100), 0, 0, 1);
    r.DrawTriangle(a, b, c, nullptr, false);
    for (auto [x, y] : {std::pair{10, 10}, {50, 20}, {20, 60}, {70, 25}}) {
        const float wb = (float(x) + 0.5f) / 100, wc = (float(y) + 0.5f) / 100, wa = 1 - wb - wc;
        const uint32_t p = buf.At(x, y);
        EXPECT_NEAR(R(p), wa * 255, 1.5) << x << "," << y;
        EXPECT_NEAR(G(p), wb * 255, 1.5) << x << "," << y;
        EXPECT_NEAR(B(p), wc * 255, 1.5) << x << "," << y;
    }
    Buffer fogged(100, 4);
    Rasterizer f(fogged.frame);
    f.SetFogColor(1, 1, 1);
    const RasterVertex p0 = Tinted(At(0, 0), 0.2f, 0.2f, 0.2f, 1, 0),
                       p1 = Tinted(At(100, 0), 0.2f, 0.2f, 0.2f, 1, 1),
                       p2 = Tinted(At(100, 4), 0.2f, 0.2f, 0.2f, 1, 1),
                       p3 = Tinted(At(0, 4), 0.2f, 0.2f, 0.2f, 1, 0);
    f.DrawTriangle(p0, p1, p2, nullptr, false);
    f.DrawTriangle(p0, p2, p3, nullptr, false);
    for (int x : {0, 25, 49, 50, 99}) {
        const float share = (float(x) + 0.5f) / 100;
        EXPECT_NEAR(R(fogged.At(x, 2)), 51 + share * (255 - 51), 1.5) << x;
    }
}

TEST(Rasterizer, BlendingMixesByAlphaAndKeepsCoverage) {
    const std::vector<uint32_t> texels = Checker();
    const RasterPicture pic{texels.data(), 4, 4, 4};
    // Half alpha over opaque blue, then over a see-through target.
    Buffer opaque(10, 10, 0xff0000ffu);
    Rasterizer r(opaque.frame);
    DrawSquare(r, pic, 1, 1, 1, 0.5f, 0, true);
    const uint32_t t = texels[0], p = opaque.At(1, 1);
    EXPECT_NEAR(R(p), R(t) / 2.0, 1);
    EXPECT_NEAR(B(p), (200 + 255) / 2.0, 1);
    EXPECT_EQ(A(p), 255);
    Buffer clear(10, 10, 0);
    Rasterizer c(clear.frame);
    DrawSquare(c, pic, 1, 1, 1, 0.5f, 0, true);
    EXPECT_NEAR(A(clear.At(5, 5)), 128, 1);
    // A see-through texel leaves the pixel as it was.
    std::vector<uint32_t> holes = texels;
    holes[0] = 0x00ff0000u;
    const RasterPicture holed{holes.data(), 4, 4, 4};
    Buffer under(10, 10, 0xff0000ffu);
    Rasterizer h(under.frame);
    DrawSquare(h, holed, 1, 1, 1, 1, 0, true);
    EXPECT_EQ(under.At(1, 1), 0xff0000ffu);
    EXPECT_EQ(under.At(3, 1), texels[1]);
}

TEST(Rasterizer, CornersFarOutOrNotNumbersAndTexelCoordinatesBeyondThePictureStayInside) {
    // Slivers, corners millions of pixels out, infinities and NaNs, texture coordinates past
    // 0..1: nothing is written outside the frame (the guard rows around it stay untouched) and no
    // texel outside the picture is read (run under the sanitizers).
    const std::vector<uint32_t> texels = Checker();
    const RasterPicture pic{texels.data(), 4, 4, 4};
    constexpr int kW = 33, kH = 17, kGuard = 2;
    std::vector<uint32_t> memory(size_t(kW) * (kH + 2 * kGuard), 0x12345678u);
    const PixelFrame frame{memory.data() + kGuard * kW, kW, kH, kW};
    Rasterizer r(frame);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> near(-40.0f, 80.0f), far(-3e7f, 3e7f), uv(-3.0f, 4.0f), unit(0, 1);
    const float odd[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                         std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f};
    for (int n = 0; n < 3000; ++n) {
        RasterVertex v[3];
        for (RasterVertex& p : v) {
            p = Tinted(At(near(rng), near(rng), uv(rng), uv(rng)), unit(rng), unit(rng), unit(rng), unit(rng),
                       unit(rng));
            if (n % 3 == 1) p.x = far(rng);
            if (n % 5 == 2) p.y = far(rng);
            if (n % 17 == 3) p.x = odd[size_t(n) % std::size(odd)];
        }
        if (n % 7 == 4)
            v[2] = Tinted(At(v[0].x + 1e-3f, v[0].y + 50.0f, -9.0f, 9.0f), 1, 1, 1, 0.5f);  // a sliver
        r.DrawTriangle(v[0], v[1], v[2], n % 2 ? &pic : nullptr, n % 4 < 2);
    }
    for (int i = 0; i < kGuard * kW; ++i) {
        ASSERT_EQ(memory[size_t(i)], 0x12345678u) << "above the frame";
        ASSERT_EQ(memory[memory.size() - 1 - size_t(i)], 0x12345678u) << "below the frame";
    }
}

}  // namespace
}  // namespace eng
