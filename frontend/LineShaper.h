// One line of text in one face at one size, measured and drawn as SDL_ttf measures and draws it
// (TTF_SizeUTF8, TTF_RenderUTF8_Blended: HarfBuzz positions, each glyph's picture at its pen
// position's whole pixel, overlapping glyphs' coverage OR-ed), but from glyphs it keeps: each
// glyph is measured and rendered by SDL_ttf once, and a line of known glyphs is shaped and
// composed without allocating. The line is shaped on a twin of the SDL_ttf font (the same file
// and size opened through FreeType, with SDL_ttf's hinting), so the positions are SDL_ttf's own.
//
// A line with a glyph that no code point of it maps to (a ligature, a substitution) is handed to
// SDL_ttf itself.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_buffer_t;

namespace eng::frontend {

class LineShaper {
public:
    // `font` is SDL_ttf's, opened from `file` at `pixelSize`; `library` and `buffer` are shared
    // by the shapers of a font set. Without a twin (the file cannot be opened by FreeType) every
    // line goes to SDL_ttf.
    LineShaper(TTF_Font* font, const char* file, int pixelSize, FT_LibraryRec_* library, hb_buffer_t* buffer);
    ~LineShaper();
    LineShaper(const LineShaper&) = delete;
    LineShaper& operator=(const LineShaper&) = delete;

    // The size TTF_SizeUTF8 gives the line; false when it gives none.
    bool Size(std::string_view text, int& w, int& h);
    // The picture TTF_RenderUTF8_Blended draws in white: ARGB pixels, w x h, row after row, into
    // `pixels` (grown when needed). False when it draws none (nothing to show).
    bool Render(std::string_view text, std::vector<uint32_t>& pixels, int& w, int& h);
    // Lines measured or drawn by SDL_ttf itself so far.
    int HandedOver() const { return m_handedOver; }

private:
    struct Glyph {
        char32_t cp = 0;
        int left = 0, top = 0, width = 0, rows = 0;  // SDL_ttf's box of the glyph's picture
        bool drawn = false;                          // `alpha` holds the picture
        std::vector<uint8_t> alpha;                  // width x rows coverage
    };
    // A glyph as HarfBuzz placed it, in 26.6 pixels.
    struct Placed {
        Glyph* glyph;
        int x, y;
    };

    // Shapes the line into m_placed and its box; false when a glyph is not known by a code point.
    bool Shape(std::string_view text);
    Glyph* Find(uint32_t index);
    void Learn(std::string_view text);
    void Draw(Glyph& g);

    TTF_Font* m_font;
    FT_FaceRec_* m_face = nullptr;
    hb_font_t* m_hb = nullptr;
    hb_buffer_t* m_buffer;
    int m_ascent = 0, m_height = 0;
    std::unordered_map<uint32_t, Glyph> m_glyphs;  // by glyph index
    std::vector<Placed> m_placed;
    int m_minX = 0, m_maxX = 0, m_minY = 0, m_maxY = 0;
    int m_handedOver = 0;
};

}  // namespace eng::frontend
