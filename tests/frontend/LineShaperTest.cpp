// The line shaper against SDL_ttf itself: every text of the language table, split by face as the
// layout splits it, at the sizes the pages use, plain and bold, must measure the same as
// TTF_SizeUTF8 and draw the same pixels as TTF_RenderUTF8_Blended. A line of known glyphs is
// shaped and drawn again without allocating (see bench_alloc).
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "frontend/FontSet.h"
#include "frontend/LineShaper.h"
#include "frontend/Utf8.h"
#include "tests/common/SourceTree.h"

namespace eng::frontend {
namespace {

// The cells of the language table (every language), each cut into pieces of one face.
std::vector<std::pair<int, std::string>> TablePieces(FontSet& fonts) {
    const std::string table =
        testdata::ReadFile(std::filesystem::path(DRIFT_SOURCE_DIR) / "assets/Data/translation.txt");
    std::vector<std::pair<int, std::string>> pieces;
    std::istringstream lines(table);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        std::string cell;
        while (std::getline(cells, cell, '\t')) {
            size_t pos = 0;
            std::string piece;
            int face = -1;
            while (pos < cell.size()) {
                const char32_t cp = DecodeUtf8(cell, pos);
                if (cp == '\r' || cp == '\n') continue;
                const int f = fonts.FaceFor(cp);
                if (f != face && !piece.empty()) pieces.emplace_back(face, piece), piece.clear();
                face = f;
                AppendUtf8(piece, cp);
            }
            if (!piece.empty()) pieces.emplace_back(face, piece);
        }
    }
    return pieces;
}

TEST(LineShaper, MeasuresAndDrawsEveryTableTextAsSdlTtf) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok());
    const auto pieces = TablePieces(fonts);
    ASSERT_GT(pieces.size(), 500u);
    std::vector<uint32_t> pixels;
    int checked = 0, sizeDiffs = 0, pictureDiffs = 0;
    for (const int px : {11, 16, 20, 27, 40}) {
        for (const bool bold : {false, true}) {
            for (const auto& [face, text] : pieces) {
                TTF_Font* font = fonts.Get(face, px, bold);
                LineShaper* shaper = fonts.Shaper(face, px, bold);
                ASSERT_TRUE(font && shaper);
                int tw = 0, th = 0, w = 0, h = 0;
                const bool ttfSized = TTF_SizeUTF8(font, text.c_str(), &tw, &th) == 0;
                const bool sized = shaper->Size(text, w, h);
                if (ttfSized != sized || tw != w || th != h) {
                    if (++sizeDiffs < 5)
                        ADD_FAILURE() << text << " at " << px << ": " << w << "x" << h << " against " << tw
                                      << "x" << th;
                    continue;
                }
                SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
                const bool drawn = shaper->Render(text, pixels, w, h);
                bool same = (s != nullptr) == drawn;
                if (s && drawn) {
                    same = s->w == w && s->h == h;
                    for (int y = 0; same && y < h; ++y)
                        same = std::memcmp(static_cast<const uint8_t*>(s->pixels) + y * s->pitch,
                                           pixels.data() + size_t(y) * size_t(w), size_t(w) * 4) == 0;
                }
                if (s) SDL_FreeSurface(s);
                if (!same && ++pictureDiffs < 5)
                    ADD_FAILURE() << text << " at " << px << (bold ? " bold" : "") << " draws other pixels";
                ++checked;
                EXPECT_EQ(shaper->HandedOver(), 0) << text;
            }
        }
    }
    EXPECT_EQ(sizeDiffs, 0);
    EXPECT_EQ(pictureDiffs, 0);
    EXPECT_GT(checked, 5000);
}

TEST(LineShaper, EmptyAndBlankLines) {
    FontSet fonts;
    LineShaper* shaper = fonts.Shaper(1, 20, false);
    ASSERT_NE(shaper, nullptr);
    std::vector<uint32_t> pixels;
    int w = -1, h = -1;
    EXPECT_FALSE(shaper->Render("", pixels, w, h));  // nothing to draw, as SDL_ttf draws nothing
    int tw = 0, th = 0;
    ASSERT_EQ(TTF_SizeUTF8(fonts.Get(1, 20, false), " ", &tw, &th), 0);
    ASSERT_TRUE(shaper->Size(" ", w, h));
    EXPECT_EQ(w, tw);  // a space has a width but no ink
    EXPECT_EQ(h, th);
}

}  // namespace
}  // namespace eng::frontend
