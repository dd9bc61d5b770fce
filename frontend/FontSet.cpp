/*
 * Opens fonts on demand and keeps each one, under its face, clamped pixel size and bold flag,
 * until the set is destroyed. Get and Shaper both go through Find, which calls Open on the first
 * request, so the two hand out parts of one entry. The shapers share one FreeType library and one
 * shaping buffer, created before the first font is opened and released after the last shaper.
 */
#include "frontend/FontSet.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb.h>

#include <algorithm>

#include "engine/log/Log.h"

namespace eng::frontend {

FontSet::FontSet() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("text drawing is off: SDL_ttf did not start: ") + TTF_GetError());
        return;
    }
    m_ttfStarted = true;
    if (FT_Init_FreeType(&m_library) != 0) m_library = nullptr;  // lines then go to SDL_ttf
    m_buffer = hb_buffer_create();
    // The probes are ordinary entries of m_fonts, which closes them. Open passes m_library and
    // m_buffer to the shaper it makes, so both must be set before this loop.
    for (int f = 0; f < kFaceCount; ++f) m_probe[f] = Get(f, 16, false);
    m_ok = m_probe[0] || m_probe[1];
    if (!m_ok) Log::Error("text drawing is off: no font could be opened");
}

FontSet::~FontSet() {
    for (auto& [key, font] : m_fonts) {
        // The shaper goes before the font it was built on, and all shapers before m_library, to
        // which their faces belong.
        font.shaper.reset();
        if (font.ttf) TTF_CloseFont(font.ttf);
    }
    m_fonts.clear();
    if (m_buffer) hb_buffer_destroy(m_buffer);
    if (m_library) FT_Done_FreeType(m_library);
    if (m_ttfStarted) TTF_Quit();
}

FontSet::Font FontSet::Open(int face, int pixelSize, bool bold) {
    const char* file = face == 0 ? kCjkFont : bold ? kLatinBoldFont : kLatinFont;
    TTF_Font* font = TTF_OpenFont(file, pixelSize);
    if (!font && face == 1 && bold) {
        file = kLatinFont;
        font = TTF_OpenFont(file, pixelSize);
    }
    if (!font) {
        Log::Error(std::string("cannot open font ") + file + ": " + TTF_GetError());
        return {};
    }
    // The CJK face has no bold cut: embolden it synthetically.
    if (bold && face == 0) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    return {font, std::make_unique<LineShaper>(font, file, pixelSize, m_library, m_buffer)};
}

FontSet::Font& FontSet::Find(int face, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, 1, 512);
    // Built from the clamped size: 0 and 1 share one entry, as do 600 and 512.
    auto key = std::make_tuple(face, pixelSize, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    // A failed open is remembered too, and logged once.
    return m_fonts.emplace(key, Open(face, pixelSize, bold)).first->second;
}

TTF_Font* FontSet::Get(int face, int pixelSize, bool bold) {
    if (!m_ttfStarted || face < 0 || face >= kFaceCount) return nullptr;
    return Find(face, pixelSize, bold).ttf;
}

LineShaper* FontSet::Shaper(int face, int pixelSize, bool bold) {
    if (!m_ttfStarted || face < 0 || face >= kFaceCount) return nullptr;
    return Find(face, pixelSize, bold).shaper.get();
}

int FontSet::FaceFor(char32_t cp) {
    auto it = m_faceOfGlyph.find(cp);
    if (it != m_faceOfGlyph.end()) return it->second;
    int face = 0;
    // When neither face has the glyph the answer is 0 if face 0 opened, otherwise 1.
    if (!m_probe[0] || !TTF_GlyphIsProvided32(m_probe[0], Uint32(cp))) {
        if (m_probe[1] && TTF_GlyphIsProvided32(m_probe[1], Uint32(cp)))
            face = 1;
        else if (!m_probe[0])
            face = 1;
    }
    m_faceOfGlyph.emplace(cp, uint8_t(face));
    return face;
}

}  // namespace eng::frontend
