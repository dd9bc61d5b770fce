/*
 * Lays out a line with HarfBuzz and composes its picture from glyph coverage that is drawn once
 * and kept. Shape does the layout for both Size and Render, leaving the placed glyphs and their
 * bounding box in members that the next call overwrites. Learn ties glyph indices to characters,
 * since the glyph pictures come from SDL_ttf by character. When Shape cannot handle a line, Size
 * and Render pass the whole line to SDL_ttf and count it in m_handedOver.
 */
#include "frontend/LineShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cstring>

#include "frontend/Utf8.h"

namespace eng::frontend {

namespace {

// Whole pixels below a 26.6 position.
int FloorPixels(int v) {
    // Masking rounds down for negative values too, where plain division would round towards zero:
    // -1 becomes -64 and gives -1, and 100 becomes 64 and gives 1.
    return (v & -64) / 64;
}

constexpr uint32_t kClear = 0x00ffffffu;  // white, no coverage: the blank of a blended picture

}  // namespace

LineShaper::LineShaper(TTF_Font* font, const char* file, int pixelSize, FT_LibraryRec_* library,
                       hb_buffer_t* buffer)
    : m_font(font), m_buffer(buffer) {
    m_ascent = TTF_FontAscent(font);
    m_height = TTF_FontHeight(font);
    if (!library || !buffer || FT_New_Face(library, file, 0, &m_face) != 0) {
        m_face = nullptr;
        return;
    }
    // As SDL_ttf sizes its face (points at 72 dpi are pixels) and shapes with light hinting.
    if (FT_Set_Char_Size(m_face, 0, FT_F26Dot6(pixelSize) * 64, 0, 0) != 0) {
        FT_Done_Face(m_face);
        m_face = nullptr;
        return;
    }
    // Created after the size is set, because the HarfBuzz font takes its scale from the face at
    // this point.
    m_hb = hb_ft_font_create(m_face, nullptr);
    hb_ft_font_set_load_flags(m_hb, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
}

LineShaper::~LineShaper() {
    // The HarfBuzz font refers to m_face, so it is destroyed first.
    if (m_hb) hb_font_destroy(m_hb);
    if (m_face) FT_Done_Face(m_face);
}

LineShaper::Glyph* LineShaper::Find(uint32_t index) {
    auto it = m_glyphs.find(index);
    return it == m_glyphs.end() ? nullptr : &it->second;
}

// Records the glyph each character maps to by itself. A glyph that only shaping produces, such as
// a ligature, is not found this way, and Shape then gives up on the line. Characters that share a
// glyph share the entry of the first one seen.
void LineShaper::Learn(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t cp = DecodeUtf8(text, pos);
        const uint32_t index = FT_Get_Char_Index(m_face, FT_ULong(cp));
        if (m_glyphs.count(index)) continue;
        Glyph g;
        g.cp = cp;
        int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
        if (TTF_GlyphMetrics32(m_font, Uint32(cp), &minX, &maxX, &minY, &maxY, &advance) == 0) {
            g.left = minX;
            g.width = maxX - minX;
            g.top = maxY;
            g.rows = maxY - minY;
        }
        m_glyphs.emplace(index, std::move(g));
    }
}

bool LineShaper::Shape(std::string_view text) {
    if (!m_hb) return false;
    hb_buffer_clear_contents(m_buffer);
    hb_buffer_set_direction(m_buffer, HB_DIRECTION_LTR);
    hb_buffer_set_script(m_buffer, HB_SCRIPT_UNKNOWN);
    hb_buffer_add_utf8(m_buffer, text.data(), int(text.size()), 0, int(text.size()));
    hb_shape(m_hb, m_buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(m_buffer, &count);
    m_placed.clear();
    // The box starts at the full font height and only grows, so an empty text measures 0 wide and
    // m_height high.
    m_minX = m_maxX = m_minY = 0;
    m_maxY = m_height;
    int x = 0, y = 0;
    bool learnt = false;
    for (unsigned i = 0; i < count; ++i) {
        Glyph* g = Find(info[i].codepoint);
        // After shaping, codepoint holds a glyph index. Learn covers the whole text, so one call
        // per line is enough. It may insert while m_placed already points into m_glyphs, so
        // entries there must not move when more are added.
        if (!g && !learnt) {
            Learn(text);
            learnt = true;
            g = Find(info[i].codepoint);
        }
        if (!g) return false;
        // Positions are in 1/64 pixel. HarfBuzz offsets point up while picture rows count down,
        // hence the minus. With an ascent of 15 the baseline is at 960, row 15, and a glyph with
        // top 12 starts at row 3.
        const int px = x + pos[i].x_offset, py = y + m_ascent * 64 - pos[i].y_offset;
        x += pos[i].x_advance;
        y += pos[i].y_advance;
        m_placed.push_back({g, px, py});
        const int left = FloorPixels(px) + g->left, top = FloorPixels(py) - g->top;
        m_minX = std::min(m_minX, left);
        m_maxX = std::max(m_maxX, left + g->width);
        m_minY = std::min(m_minY, top);
        m_maxY = std::max(m_maxY, top + g->rows);
    }
    // The pen's end counts too, so trailing blanks widen the line though they have no pixels.
    m_maxX = std::max(m_maxX, FloorPixels(x));
    return true;
}

bool LineShaper::Size(std::string_view text, int& w, int& h) {
    if (Shape(text)) {
        w = m_maxX - m_minX;
        h = m_maxY - m_minY;
        return true;
    }
    ++m_handedOver;
    const std::string copy(text);
    return TTF_SizeUTF8(m_font, copy.c_str(), &w, &h) == 0;
}

void LineShaper::Draw(Glyph& g) {
    // Set before anything can fail, so a glyph that cannot be drawn is not tried again; its
    // coverage stays zero and it shows as blank.
    g.drawn = true;
    if (g.width <= 0 || g.rows <= 0) return;
    g.alpha.assign(size_t(g.width) * size_t(g.rows), 0);
    SDL_Surface* s = TTF_RenderGlyph32_Blended(m_font, Uint32(g.cp), SDL_Color{255, 255, 255, 255});
    if (!s) return;
    // A lone glyph's picture starts far enough right and down for the glyph to fit.
    const int x0 = std::max(0, -g.left) + g.left;
    // With an ascent of 15, a top of 12 gives row 3, and a top of 18, above the ascent, gives row
    // 0.
    const int y0 = std::max(0, g.top - m_ascent) + m_ascent - g.top;
    if (s->format->BytesPerPixel == 4 && x0 >= 0 && y0 >= 0 && x0 + g.width <= s->w && y0 + g.rows <= s->h) {
        SDL_LockSurface(s);
        for (int row = 0; row < g.rows; ++row) {
            const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                                (y0 + row) * s->pitch) +
                              x0;
            for (int col = 0; col < g.width; ++col)
                g.alpha[size_t(row) * size_t(g.width) + size_t(col)] = uint8_t(src[col] >> 24);
        }
        SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
}

bool LineShaper::Render(std::string_view text, std::vector<uint32_t>& pixels, int& w, int& h) {
    if (!Shape(text)) {
        ++m_handedOver;
        const std::string copy(text);
        SDL_Surface* s = TTF_RenderUTF8_Blended(m_font, copy.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return false;
        w = s->w;
        h = s->h;
        pixels.resize(size_t(w) * size_t(h));
        SDL_LockSurface(s);
        // Copied row by row because the surface's pitch may be larger than w * 4 bytes.
        for (int row = 0; row < h; ++row)
            std::memcpy(pixels.data() + size_t(row) * size_t(w),
                        static_cast<const uint8_t*>(s->pixels) + row * s->pitch, size_t(w) * 4);
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
        return true;
    }
    w = m_maxX - m_minX;
    h = m_maxY - m_minY;
    if (w <= 0 || h <= 0) return false;
    pixels.assign(size_t(w) * size_t(h), kClear);
    const int xStart = -m_minX, yStart = -m_minY;
    for (const Placed& p : m_placed) {
        Glyph& g = *p.glyph;
        if (!g.drawn) Draw(g);
        if (g.alpha.empty()) continue;
        const int gx = xStart + FloorPixels(p.x) + g.left, gy = yStart + FloorPixels(p.y) - g.top;
        const int c0 = std::max(0, -gx), c1 = std::min(g.width, w - gx);
        const int r0 = std::max(0, -gy), r1 = std::min(g.rows, h - gy);
        for (int row = r0; row < r1; ++row) {
            uint32_t* dst = pixels.data() + size_t(gy + row) * size_t(w) + size_t(gx);
            const uint8_t* src = g.alpha.data() + size_t(row) * size_t(g.width);
            // Combined with OR, so the empty part of one glyph's box does not erase a neighbour it
            // overlaps. This needs the zero top byte of kClear.
            for (int col = c0; col < c1; ++col) dst[col] |= uint32_t(src[col]) << 24;
        }
    }
    return true;
}

}  // namespace eng::frontend
