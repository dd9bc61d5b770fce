// The two typefaces the front-end draws text with, opened through SDL2_ttf per pixel size: a CJK
// face (WenQuanYi Micro Hei) first and DejaVu Sans for the glyphs the first one lacks, chosen
// glyph by glyph so Chinese, Latin and Cyrillic mix in one line. Each font has a LineShaper that
// measures and draws its lines from kept glyphs.
#pragma once

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>

#include "frontend/LineShaper.h"

namespace eng::frontend {

class FontSet {
public:
    static constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    static constexpr const char* kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kLatinBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    static constexpr int kFaceCount = 2;  // 0: CJK face, 1: Latin / Cyrillic fallback

    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // False when no face could be opened (the text is then not drawn; the reason was logged).
    bool Ok() const { return m_ok; }
    // The face at a pixel size (clamped to 1..512); null when that face cannot be opened.
    TTF_Font* Get(int face, int pixelSize, bool bold);
    // The shaper of the face at a pixel size; null when that face cannot be opened.
    LineShaper* Shaper(int face, int pixelSize, bool bold);
    // The face that has a glyph for `cp`: the first face when it has one or when neither has.
    int FaceFor(char32_t cp);

private:
    struct Font {
        TTF_Font* ttf = nullptr;
        std::unique_ptr<LineShaper> shaper;
    };
    Font& Find(int face, int pixelSize, bool bold);
    Font Open(int face, int pixelSize, bool bold);

    bool m_ok = false;
    bool m_ttfStarted = false;
    FT_LibraryRec_* m_library = nullptr;  // the shapers' FreeType
    hb_buffer_t* m_buffer = nullptr;      // their shaping buffer
    std::map<std::tuple<int, int, bool>, Font> m_fonts;
    std::unordered_map<char32_t, uint8_t> m_faceOfGlyph;
    TTF_Font* m_probe[kFaceCount] = {nullptr, nullptr};  // faces at one size, for coverage
};

}  // namespace eng::frontend
