#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eng {

namespace {

// Corners are kept in 1/256 of a pixel.
constexpr int kSubBits = 8;
constexpr int64_t kOne = int64_t(1) << kSubBits;
constexpr int64_t kHalf = kOne / 2;
// Corners farther out than this (in pixels) are pulled in, which keeps the edge arithmetic
// within 64 bits; the projection clips triangles long before.
constexpr double kMaxCoord = double(1 << 20);

int64_t FloorDiv(int64_t a, int64_t b) {  // b > 0
    const int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) {
    return -FloorDiv(-a, b);
}

int64_t ToFixed(float v) {
    const double d = std::isfinite(v) ? std::clamp(double(v), -kMaxCoord, kMaxCoord) : 0.0;
    return std::llround(d * double(kOne));
}

// Where an edge crosses the rows, as the first pixel column whose centre lies on or right of it:
// for the row with centre yc, ceil(N / D) with N = (xt - 1/2) * dy + (yc - yt) * dx and
// D = dy (in corner units, one pixel = kOne). Stepped a row at a time with the remainder kept
// exactly, so an edge shared by two triangles gives both the same columns.
struct Edge {
    int64_t column = 0;     // ceil(N / D)
    int64_t remainder = 0;  // column * D - N, in [0, D)
    int64_t stepColumns = 0, stepRemainder = 0, d = 1;

    void Start(int64_t xt, int64_t yt, int64_t xb, int64_t yb, int row) {
        const int64_t dy = yb - yt, dx = xb - xt;
        d = kOne * dy;
        const int64_t yc = int64_t(row) * kOne + kHalf;
        const int64_t n = (xt - kHalf) * dy + (yc - yt) * dx;
        column = CeilDiv(n, d);
        remainder = column * d - n;
        const int64_t step = kOne * dx;
        stepColumns = FloorDiv(step, d);
        stepRemainder = step - stepColumns * d;
    }
    void Next() {
        column += stepColumns;
        remainder -= stepRemainder;
        if (remainder < 0) {
            remainder += d;
            ++column;
        }
    }
};

// Per-corner values stepped across the triangle: texel column and row, the factor the texel is
// multiplied by (0..256 per channel, alpha last) and what is added to it (0..255 * 256, the fog).
enum Attr { kU, kV, kKr, kKg, kKb, kKa, kBr, kBg, kBb, kAttrCount };
constexpr int kFirstShade = kKr;
// Fractional bits of the stepped values: texel coordinates and factors, and the added part.
constexpr int kFracBits = 16;
constexpr int kAddFracBits = 8;

struct Shade {
    int32_t value[kAttrCount];
    int32_t step[kAttrCount];
};

inline uint32_t Div255(uint32_t x) {  // x / 255 rounded, for x up to 255 * 255
    x += 128;
    return (x + (x >> 8)) >> 8;
}

inline uint32_t Blend(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    const uint32_t keep = 255 - a;
    const uint32_t outR = Div255(r * a + ((dst >> 16) & 255) * keep);
    const uint32_t outG = Div255(g * a + ((dst >> 8) & 255) * keep);
    const uint32_t outB = Div255(b * a + (dst & 255) * keep);
    const uint32_t outA = a + Div255((dst >> 24) * keep);
    return (outA << 24) | (outR << 16) | (outG << 8) | outB;
}

inline uint32_t Channel(uint32_t texel, int32_t k, int32_t add) {
    return std::min<uint32_t>((texel * uint32_t(k) + uint32_t(add)) >> 8, 255u);
}

struct SpanArgs {
    uint32_t* out;
    int count;
    const RasterPicture* picture;
    Shade s;
};

// One step of a stepped value. It wraps rather than overflows: on a sliver triangle the steps
// can be huge, and its spans then keep their texels inside the picture by clamping.
inline void Advance(int32_t& value, int32_t step) {
    value = int32_t(uint32_t(value) + uint32_t(step));
}

// Texel coordinates (16.16) to the texel, kept inside the picture when kClamp.
template <bool kClamp>
inline uint32_t Fetch(const RasterPicture& pic, int32_t u, int32_t v) {
    int tu = u >> kFracBits, tv = v >> kFracBits;
    if constexpr (kClamp) {
        tu = std::clamp(tu, 0, pic.width - 1);
        tv = std::clamp(tv, 0, pic.height - 1);
    }
    return pic.texels[ptrdiff_t(tv) * pic.stride + tu];
}

// One span, the general way: texel (or white), times the factor, plus the added part, then
// written or blended. kVary: the factors step across the span.
template <bool kTextured, bool kVary, bool kBlend, bool kClamp>
void DrawSpan(SpanArgs& a) {
    int32_t* v = a.s.value;
    const int32_t* st = a.s.step;
    int32_t kr = v[kKr] >> kFracBits, kg = v[kKg] >> kFracBits, kb = v[kKb] >> kFracBits,
            ka = v[kKa] >> kFracBits;
    int32_t br = v[kBr] >> kAddFracBits, bg = v[kBg] >> kAddFracBits, bb = v[kBb] >> kAddFracBits;
    for (int i = 0; i < a.count; ++i) {
        uint32_t texel = 0xffffffffu;
        if constexpr (kTextured) {
            texel = Fetch<kClamp>(*a.picture, v[kU], v[kV]);
            Advance(v[kU], st[kU]);
            Advance(v[kV], st[kV]);
        }
        if constexpr (kVary) {
            kr = v[kKr] >> kFracBits;
            kg = v[kKg] >> kFracBits;
            kb = v[kKb] >> kFracBits;
            ka = v[kKa] >> kFracBits;
            br = v[kBr] >> kAddFracBits;
            bg = v[kBg] >> kAddFracBits;
            bb = v[kBb] >> kAddFracBits;
            for (int j = kFirstShade; j < kAttrCount; ++j) Advance(v[j], st[j]);
        }
        const uint32_t r = Channel((texel >> 16) & 255, kr, br);
        const uint32_t g = Channel((texel >> 8) & 255, kg, bg);
        const uint32_t b = Channel(texel & 255, kb, bb);
        if constexpr (kBlend) {
            const uint32_t alpha =
                std::min<uint32_t>(((texel >> 24) * uint32_t(std::max(ka, 0)) + 128) >> 8, 255u);
            if (alpha == 0) continue;
            a.out[i] =
                alpha == 255 ? 0xff000000u | (r << 16) | (g << 8) | b : Blend(a.out[i], r, g, b, alpha);
        } else {
            a.out[i] = 0xff000000u | (r << 16) | (g << 8) | b;
        }
    }
}

// A textured span of one colour, no fog and no blending: the texels as they are.
template <bool kClamp>
void CopySpan(SpanArgs& a) {
    int32_t u = a.s.value[kU], v = a.s.value[kV];
    const int32_t du = a.s.step[kU], dv = a.s.step[kV];
    for (int i = 0; i < a.count; ++i) {
        a.out[i] = 0xff000000u | Fetch<kClamp>(*a.picture, u, v);
        Advance(u, du);
        Advance(v, dv);
    }
}

#if defined(__SSE2__)
// Opaque textured spans two pixels at a time: each channel (16 bits a lane) times its factor,
// plus its added part, over 256.
template <bool kVary, bool kClamp>
void TexturedSpanSse(SpanArgs& a) {
    int32_t* v = a.s.value;
    const int32_t* st = a.s.step;
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int(0xff000000u));
    // Lanes in the byte order of an ARGB pixel in memory: blue, green, red, alpha (not used).
    __m128i k32 = _mm_setr_epi32(v[kKb], v[kKg], v[kKr], 0), b32 = _mm_setr_epi32(v[kBb], v[kBg], v[kBr], 0);
    const __m128i dk = _mm_setr_epi32(st[kKb], st[kKg], st[kKr], 0);
    const __m128i db = _mm_setr_epi32(st[kBb], st[kBg], st[kBr], 0);
    // Two 4 x 32-bit values (0..65535) to 8 x 16 bits, the first low (SSE2 packs signed only).
    const __m128i bias32 = _mm_set1_epi32(32768), bias16 = _mm_set1_epi16(short(0x8000));
    auto pair16 = [&](__m128i first, __m128i second) {
        return _mm_add_epi16(_mm_packs_epi32(_mm_sub_epi32(first, bias32), _mm_sub_epi32(second, bias32)),
                             bias16);
    };
    __m128i k16 = pair16(_mm_srli_epi32(k32, kFracBits), _mm_srli_epi32(k32, kFracBits));
    __m128i b16 = pair16(_mm_srli_epi32(b32, kAddFracBits), _mm_srli_epi32(b32, kAddFracBits));
    int32_t u = v[kU], w = v[kV];
    const int32_t du = st[kU], dv = st[kV];
    int i = 0;
    for (; i + 2 <= a.count; i += 2) {
        const uint32_t t0 = Fetch<kClamp>(*a.picture, u, w);
        Advance(u, du);
        Advance(w, dv);
        const uint32_t t1 = Fetch<kClamp>(*a.picture, u, w);
        Advance(u, du);
        Advance(w, dv);
        if constexpr (kVary) {
            const __m128i k1 = _mm_add_epi32(k32, dk), b1 = _mm_add_epi32(b32, db);
            k16 = pair16(_mm_srli_epi32(k32, kFracBits), _mm_srli_epi32(k1, kFracBits));
            b16 = pair16(_mm_srli_epi32(b32, kAddFracBits), _mm_srli_epi32(b1, kAddFracBits));
            k32 = _mm_add_epi32(k1, dk);
            b32 = _mm_add_epi32(b1, db);
        }
        const __m128i px = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(t0)), _mm_cvtsi32_si128(int(t1)));
        __m128i c = _mm_unpacklo_epi8(px, zero);
        c = _mm_srli_epi16(_mm_adds_epu16(_mm_mullo_epi16(c, k16), b16), 8);
        c = _mm_or_si128(_mm_packus_epi16(c, c), opaque);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(a.out + i), c);
    }
    if (i < a.count) {
        const uint32_t t = Fetch<kClamp>(*a.picture, u, w);
        if constexpr (kVary) k16 = pair16(_mm_srli_epi32(k32, kFracBits), zero);
        if constexpr (kVary) b16 = pair16(_mm_srli_epi32(b32, kAddFracBits), zero);
        __m128i c = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(t)), zero);
        c = _mm_srli_epi16(_mm_adds_epu16(_mm_mullo_epi16(c, k16), b16), 8);
        a.out[i] = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(c, c))) | 0xff000000u;
    }
}
#endif

using SpanFn = void (*)(SpanArgs&);

// The span drawer for a triangle, by its kind, each with and without keeping texels inside.
struct SpanPair {
    SpanFn inside, clamped;
};

template <bool kTextured, bool kVary, bool kBlend>
constexpr SpanPair General() {
    return {DrawSpan<kTextured, kVary, kBlend, false>, DrawSpan<kTextured, kVary, kBlend, true>};
}

template <bool kVary>
constexpr SpanPair OpaqueTextured() {
#if defined(__SSE2__)
    return {TexturedSpanSse<kVary, false>, TexturedSpanSse<kVary, true>};
#else
    return General<true, kVary, false>();
#endif
}

// v * 2^bits rounded, kept within 32 bits.
int32_t ToStep(double v, int bits) {
    const double scaled = v * double(int64_t(1) << bits);
    if (!(scaled > -2147483648.0)) return scaled != scaled ? 0 : INT32_MIN;
    if (!(scaled < 2147483647.0)) return INT32_MAX;
    const double r = scaled + 0.5;
    const int32_t t = int32_t(r);  // toward zero
    return double(t) > r ? t - 1 : t;
}

}  // namespace

void Rasterizer::SetFogColor(float r, float g, float b) {
    m_fog[0] = std::clamp(r, 0.0f, 1.0f);
    m_fog[1] = std::clamp(g, 0.0f, 1.0f);
    m_fog[2] = std::clamp(b, 0.0f, 1.0f);
}

void Rasterizer::Clear(uint32_t argb) {
    for (int y = 0; y < m_target.height; ++y) std::fill_n(m_target.Row(y), m_target.width, argb);
}

void Rasterizer::DrawTriangle(const RasterVertex& va, const RasterVertex& vb, const RasterVertex& vc,
                              const RasterPicture* picture, bool blend) {
    if (!m_target.pixels || m_target.width <= 0 || m_target.height <= 0) return;
    if (picture && (!picture->texels || picture->width <= 0 || picture->height <= 0)) picture = nullptr;
    const RasterVertex* v[3] = {&va, &vb, &vc};
    int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        X[i] = ToFixed(v[i]->x);
        Y[i] = ToFixed(v[i]->y);
    }
    // Top, middle and bottom corner.
    int o[3] = {0, 1, 2};
    if (Y[o[1]] < Y[o[0]]) std::swap(o[0], o[1]);
    if (Y[o[2]] < Y[o[1]]) std::swap(o[1], o[2]);
    if (Y[o[1]] < Y[o[0]]) std::swap(o[0], o[1]);
    const int64_t x0 = X[o[0]], y0 = Y[o[0]], x1 = X[o[1]], y1 = Y[o[1]], x2 = X[o[2]], y2 = Y[o[2]];
    // Negative: the middle corner lies right of the long edge, which is then the left one.
    const int64_t side = (x2 - x0) * (y1 - y0) - (x1 - x0) * (y2 - y0);
    if (side == 0) return;
    // Rows whose centre lies in [top, bottom).
    const int64_t rowTop = CeilDiv(y0 - kHalf, kOne), rowMid = CeilDiv(y1 - kHalf, kOne),
                  rowBottom = CeilDiv(y2 - kHalf, kOne);
    const int rowBegin = int(std::max<int64_t>(rowTop, 0));
    const int rowEnd = int(std::min<int64_t>(rowBottom, m_target.height));
    if (rowBegin >= rowEnd) return;
    const int64_t minX = std::min({x0, x1, x2}), maxX = std::max({x0, x1, x2});
    if (maxX < kHalf || minX > int64_t(m_target.width) * kOne + kHalf) return;

    // Corner values, then their plane over the screen (per pixel right and per row down).
    double attr[3][kAttrCount];
    const float texW = picture ? float(picture->width) : 0.0f, texH = picture ? float(picture->height) : 0.0f;
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& p = *v[o[i]];
        const float f = std::clamp(p.fog, 0.0f, 1.0f);
        const float keep = 1.0f - f;
        attr[i][kU] = double(p.u * texW);
        attr[i][kV] = double(p.v * texH);
        attr[i][kKr] = double(std::clamp(p.r, 0.0f, 1.0f) * keep * 256.0f);
        attr[i][kKg] = double(std::clamp(p.g, 0.0f, 1.0f) * keep * 256.0f);
        attr[i][kKb] = double(std::clamp(p.b, 0.0f, 1.0f) * keep * 256.0f);
        attr[i][kKa] = double(std::clamp(p.a, 0.0f, 1.0f) * 256.0f);
        for (int c = 0; c < 3; ++c) attr[i][kBr + c] = double(m_fog[c] * f * 255.0f * 256.0f + 128.0f);
    }
    bool vary = false;
    for (int j = kFirstShade; j < kAttrCount; ++j)
        vary = vary || attr[0][j] != attr[1][j] || attr[0][j] != attr[2][j];

    const double px0 = double(x0) / double(kOne), py0 = double(y0) / double(kOne);
    const double ex1 = double(x1 - x0) / double(kOne), ey1 = double(y1 - y0) / double(kOne);
    const double ex2 = double(x2 - x0) / double(kOne), ey2 = double(y2 - y0) / double(kOne);
    const double det = ex1 * ey2 - ex2 * ey1;
    double gx[kAttrCount], gy[kAttrCount], origin[kAttrCount];  // origin: at pixel centre (0, 0)
    Shade shade{};
    for (int j = 0; j < kAttrCount; ++j) {
        const double d1 = attr[1][j] - attr[0][j], d2 = attr[2][j] - attr[0][j];
        gx[j] = (d1 * ey2 - d2 * ey1) / det;
        gy[j] = (d2 * ex1 - d1 * ex2) / det;
        origin[j] = attr[0][j] + (0.5 - px0) * gx[j] + (0.5 - py0) * gy[j];
        const int bits = j >= kBr ? kAddFracBits : kFracBits;
        shade.step[j] = ToStep(gx[j], bits);
        if (!vary && j >= kFirstShade) {
            shade.step[j] = 0;
            shade.value[j] = ToStep(attr[0][j], bits);
        }
    }

    const bool identity = picture && !vary && !blend && shade.value[kKr] >> kFracBits == 256 &&
                          shade.value[kKg] >> kFracBits == 256 && shade.value[kKb] >> kFracBits == 256 &&
                          (shade.value[kBr] >> kAddFracBits) <= 255 &&
                          (shade.value[kBg] >> kAddFracBits) <= 255 &&
                          (shade.value[kBb] >> kAddFracBits) <= 255;
    uint32_t flat = 0;  // the pixel of an untextured span of one colour
    if (!picture && !vary) {
        auto ch = [&](int k, int b) {
            return Channel(255, shade.value[k] >> kFracBits, shade.value[b] >> kAddFracBits);
        };
        flat = (ch(kKr, kBr) << 16) | (ch(kKg, kBg) << 8) | ch(kKb, kBb);
        const uint32_t alpha = std::min<uint32_t>(
            (255u * uint32_t(std::max(shade.value[kKa] >> kFracBits, 0)) + 128) >> 8, 255u);
        if (blend && alpha == 0) return;
        if (!blend || alpha == 255) {
            flat |= 0xff000000u;
            blend = false;
        }
    }
    SpanPair span{nullptr, nullptr};
    if (identity)
        span = {CopySpan<false>, CopySpan<true>};
    else if (picture && !blend)
        span = vary ? OpaqueTextured<true>() : OpaqueTextured<false>();
    else if (picture)
        span = vary ? General<true, true, true>() : General<true, false, true>();
    else if (vary)
        span = blend ? General<false, true, true>() : General<false, true, false>();
    else if (blend)
        span = General<false, false, true>();
    // Texel coordinates at the corners within the picture: every pixel inside is too.
    const int64_t limitU = picture ? (int64_t(picture->width) << kFracBits) - 1 : 0;
    const int64_t limitV = picture ? (int64_t(picture->height) << kFracBits) - 1 : 0;

    const bool longLeft = side < 0;
    Edge longEdge, shortEdge;
    longEdge.Start(x0, y0, x2, y2, rowBegin);
    bool upper = rowBegin < rowMid;
    if (upper)
        shortEdge.Start(x0, y0, x1, y1, rowBegin);
    else
        shortEdge.Start(x1, y1, x2, y2, rowBegin);
    SpanArgs args{nullptr, 0, picture, shade};
    for (int row = rowBegin; row < rowEnd; ++row) {
        if (upper && row >= rowMid) {
            upper = false;
            shortEdge.Start(x1, y1, x2, y2, row);
        }
        const Edge& left = longLeft ? longEdge : shortEdge;
        const Edge& right = longLeft ? shortEdge : longEdge;
        const int begin = int(std::clamp<int64_t>(left.column, 0, m_target.width));
        const int end = int(std::clamp<int64_t>(right.column, 0, m_target.width));
        if (begin < end) {
            uint32_t* out = m_target.Row(row) + begin;
            if (!span.inside) {
                std::fill_n(out, end - begin, flat);
            } else {
                args.out = out;
                args.count = end - begin;
                for (int j = 0; j < kAttrCount; ++j) {
                    if (!vary && j >= kFirstShade) break;
                    const int bits = j >= kBr ? kAddFracBits : kFracBits;
                    args.s.value[j] = ToStep(origin[j] + double(begin) * gx[j] + double(row) * gy[j], bits);
                }
                bool inside = true;
                if (picture) {
                    const int64_t last = args.count - 1;
                    const int64_t u0 = args.s.value[kU], u1 = u0 + last * args.s.step[kU];
                    const int64_t v0 = args.s.value[kV], v1 = v0 + last * args.s.step[kV];
                    inside = std::min(u0, u1) >= 0 && std::max(u0, u1) <= limitU && std::min(v0, v1) >= 0 &&
                             std::max(v0, v1) <= limitV;
                }
                (inside ? span.inside : span.clamped)(args);
            }
        }
        longEdge.Next();
        shortEdge.Next();
    }
}

}  // namespace eng
