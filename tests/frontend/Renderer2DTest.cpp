// Draw lists drawn on SDL's software renderer, checked pixel by pixel: quads, clip rects,
// rotation, PNG sprites with tint, uv and fill, placeholders with labels, and text in Chinese,
// Russian and Latin with colour runs and alignment.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "frontend/Renderer2D.h"
#include "frontend/TextLayout.h"
#include "tests/common/TestOutput.h"

namespace eng::frontend {
namespace {

struct Target {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    std::unique_ptr<Renderer2D> r2d = std::make_unique<Renderer2D>(renderer);
    ~Target() {
        r2d.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    void Draw(const DrawList2D& list) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        r2d->Draw(list);
        SDL_RenderPresent(renderer);
    }
    glm::ivec3 At(int x, int y) const {
        Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                    y * surface->pitch + x * 4);
        Uint8 r, g, b;
        SDL_GetRGB(v, surface->format, &r, &g, &b);
        return {r, g, b};
    }
    // Pixels in the rect that are not the black background.
    int Inked(int x0, int y0, int w, int h) const {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) n += At(x, y) != glm::ivec3(0);
        return n;
    }
};

DrawCommand2D Quad(Rect2D r, glm::vec4 c) {
    DrawCommand2D q;
    q.kind = DrawCommand2D::Kind::Quad;
    q.rect = r;
    q.color = c;
    return q;
}

DrawCommand2D Label(Rect2D r, std::vector<DrawCommand2D::Run> runs, TextAlign align = TextAlign::UpperLeft,
                    float px = 20) {
    DrawCommand2D t;
    t.kind = DrawCommand2D::Kind::Text;
    t.rect = r;
    t.runs = std::move(runs);
    t.align = align;
    t.fontSize = px;
    return t;
}

// A 4x2 PNG: left half red, right half blue.
std::string WriteTwoColourPng() {
    auto path = TestOutputDir("renderer2d") / "two_colour.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Rect left{0, 0, 2, 2}, right{2, 0, 2, 2};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    return path.string();
}

TEST(Renderer2D, QuadsBlendAndClip) {
    Target cv;
    DrawList2D list;
    list.commands.push_back(Quad({10, 10, 50, 50}, {1, 0, 0, 1}));
    list.commands.push_back(Quad({30, 30, 50, 50}, {0, 0, 1, 0.5f}));  // half over the red
    DrawCommand2D clipped = Quad({100, 100, 80, 80}, {0, 1, 0, 1});
    clipped.clip = true;
    clipped.clipRect = {100, 100, 20, 20};
    list.commands.push_back(clipped);
    DrawCommand2D gone = Quad({0, 150, 40, 40}, {1, 1, 1, 1});
    gone.clip = true;
    gone.clipRect = {0, 150, 0, 40};  // empty clip: nothing shows
    list.commands.push_back(gone);
    cv.Draw(list);

    EXPECT_EQ(cv.At(15, 15), glm::ivec3(255, 0, 0));
    glm::ivec3 mix = cv.At(40, 40);
    EXPECT_NEAR(mix.r, 128, 3);
    EXPECT_NEAR(mix.b, 128, 3);
    EXPECT_NEAR(cv.At(70, 70).b, 128, 3);  // blue over black
    EXPECT_EQ(cv.At(110, 110), glm::ivec3(0, 255, 0));
    EXPECT_EQ(cv.At(130, 130), glm::ivec3(0));  // outside the clip rect
    EXPECT_EQ(cv.Inked(0, 150, 40, 40), 0);
}

TEST(Renderer2D, AFilledQuadShowsOnlyItsFraction) {
    Target cv;
    DrawList2D list;
    DrawCommand2D fromLeft = Quad({0, 0, 100, 20}, {0, 1, 0, 1});
    fromLeft.fillAmount = 0.25f;
    list.commands.push_back(fromLeft);
    DrawCommand2D fromBottom = Quad({0, 100, 20, 80}, {1, 0, 0, 1});
    fromBottom.fillAmount = 0.5f;
    fromBottom.fillVertical = true;
    list.commands.push_back(fromBottom);
    DrawCommand2D none = Quad({100, 100, 50, 50}, {1, 1, 1, 1});
    none.fillAmount = 0.0f;
    list.commands.push_back(none);
    cv.Draw(list);

    EXPECT_EQ(cv.Inked(0, 0, 100, 20), 25 * 20);
    EXPECT_EQ(cv.At(10, 10), glm::ivec3(0, 255, 0));
    EXPECT_EQ(cv.Inked(0, 100, 20, 80), 20 * 40);
    EXPECT_EQ(cv.At(10, 170), glm::ivec3(255, 0, 0));
    EXPECT_EQ(cv.Inked(100, 100, 50, 50), 0);
}

TEST(Renderer2D, RotatedQuadTurnsAboutItsCentre) {
    Target cv;
    DrawList2D list;
    DrawCommand2D bar = Quad({50, 95, 100, 10}, {1, 1, 1, 1});  // a horizontal bar through (100, 100)
    bar.rotationDeg = 90;
    list.commands.push_back(bar);
    cv.Draw(list);
    EXPECT_NE(cv.At(100, 60), glm::ivec3(0));  // now vertical
    EXPECT_NE(cv.At(100, 140), glm::ivec3(0));
    EXPECT_EQ(cv.At(60, 100), glm::ivec3(0));  // the old ends are empty
    EXPECT_EQ(cv.At(140, 100), glm::ivec3(0));
}

TEST(Renderer2D, SpriteTintUvAndFill) {
    Target cv;
    const std::string png = WriteTwoColourPng();
    DrawCommand2D s;
    s.kind = DrawCommand2D::Kind::Sprite;
    s.spriteFile = png;
    s.rect = {0, 0, 40, 20};
    DrawList2D list;
    list.commands.push_back(s);

    DrawCommand2D tinted = s;  // red half through a half-green tint: black; blue stays blue
    tinted.rect = {0, 30, 40, 20};
    tinted.color = {0, 1, 1, 1};
    list.commands.push_back(tinted);

    DrawCommand2D rightHalf = s;  // uv of the right half only: all blue
    rightHalf.rect = {0, 60, 40, 20};
    rightHalf.uv = {0.5f, 0, 0.5f, 1};
    list.commands.push_back(rightHalf);

    DrawCommand2D filled = s;  // filled to a quarter from the left: only red, 10 px wide
    filled.rect = {0, 90, 40, 20};
    filled.fillAmount = 0.25f;
    list.commands.push_back(filled);

    DrawCommand2D fromBottom = s;  // vertical fill: the lower half of the rect
    fromBottom.rect = {100, 0, 40, 40};
    fromBottom.fillAmount = 0.5f;
    fromBottom.fillVertical = true;
    list.commands.push_back(fromBottom);
    cv.Draw(list);

    EXPECT_EQ(cv.At(5, 10), glm::ivec3(255, 0, 0));
    EXPECT_EQ(cv.At(35, 10), glm::ivec3(0, 0, 255));
    EXPECT_EQ(cv.At(5, 40), glm::ivec3(0, 0, 0));
    EXPECT_EQ(cv.At(35, 40), glm::ivec3(0, 0, 255));
    EXPECT_EQ(cv.At(5, 70), glm::ivec3(0, 0, 255));
    EXPECT_EQ(cv.At(5, 100), glm::ivec3(255, 0, 0));
    EXPECT_EQ(cv.At(15, 100), glm::ivec3(0));
    EXPECT_EQ(cv.At(105, 10), glm::ivec3(0));
    EXPECT_EQ(cv.At(105, 30), glm::ivec3(255, 0, 0));
    std::filesystem::remove(png);
}

// A 9x9 PNG of nine 3x3 blocks, each its own colour (row by row from the top left).
const glm::ivec3 kBlocks[9] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 0},  {255, 0, 255},
                               {0, 255, 255}, {255, 128, 0}, {128, 0, 255}, {255, 255, 255}};
std::string WriteNineBlockPng() {
    auto path = TestOutputDir("renderer2d") / "nine_blocks.png";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 9, 9, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int i = 0; i < 9; ++i) {
        SDL_Rect r{(i % 3) * 3, (i / 3) * 3, 3, 3};
        SDL_FillRect(
            s, &r,
            SDL_MapRGBA(s->format, Uint8(kBlocks[i].r), Uint8(kBlocks[i].g), Uint8(kBlocks[i].b), 255));
    }
    IMG_SavePNG(s, path.string().c_str());
    SDL_FreeSurface(s);
    return path.string();
}

// Drawn sliced with a border of 3 at 2 screen pixels per picture pixel, the corners are 6 x 6
// and the edges and middle stretch, in the first frame (scaled on the fly) and once the size
// has held (the cached picture) alike; a rect too small for two corners shrinks them.
TEST(Renderer2D, ASlicedSpriteKeepsItsCornersAndStretchesTheRest) {
    Target cv;
    DrawCommand2D s;
    s.kind = DrawCommand2D::Kind::Sprite;
    s.spriteFile = WriteNineBlockPng();
    s.rect = {10, 10, 120, 60};
    s.border = {3, 3, 3, 3};
    s.borderScale = 2;
    DrawCommand2D small = s;
    small.rect = {10, 100, 8, 40};  // 8 wide: the corners become 4 wide each, no middle
    DrawList2D list;
    list.commands.push_back(s);
    list.commands.push_back(small);
    // Points inside each block's area: corners 6 px from the edges, the rest between.
    const int xs[3] = {12, 70, 127}, ys[3] = {12, 40, 67};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        cv.Draw(list);
        for (int i = 0; i < 9; ++i) EXPECT_EQ(cv.At(xs[i % 3], ys[i / 3]), kBlocks[i]) << i;
        EXPECT_EQ(cv.At(15, 12), kBlocks[0]);  // still the corner 5 px in
        EXPECT_EQ(cv.At(17, 12), kBlocks[1]);  // the top edge from 6 px in
        EXPECT_EQ(cv.At(11, 120), kBlocks[3]);
        EXPECT_EQ(cv.At(16, 120), kBlocks[5]);
        EXPECT_EQ(cv.At(19, 120), glm::ivec3(0));
    }
}

// A picture drawn at another size is scaled into a kept picture once that size holds for a
// second frame; a size that changes every frame is drawn on the fly and looks the same.
TEST(Renderer2D, AStretchedSpriteIsKeptAtItsSizeOnceTheSizeHolds) {
    Target cv;
    DrawCommand2D s;
    s.kind = DrawCommand2D::Kind::Sprite;
    s.spriteFile = WriteTwoColourPng();
    s.rect = {20, 20, 80, 40};
    DrawList2D list;
    list.commands.push_back(s);
    cv.Draw(list);
    EXPECT_EQ(cv.r2d->CachedSizedPictureCount(), 0u);  // asked for once: not kept yet
    const glm::ivec3 left = cv.At(30, 40), right = cv.At(90, 40);
    EXPECT_EQ(left, glm::ivec3(255, 0, 0));
    EXPECT_EQ(right, glm::ivec3(0, 0, 255));
    for (int frame = 0; frame < 3; ++frame) {
        cv.Draw(list);
        EXPECT_EQ(cv.At(30, 40), left);
        EXPECT_EQ(cv.At(90, 40), right);
        EXPECT_EQ(cv.At(19, 40), glm::ivec3(0));
        EXPECT_EQ(cv.At(100, 40), glm::ivec3(0));
    }
    EXPECT_EQ(cv.r2d->CachedSizedPictureCount(), 1u);
    for (int frame = 0; frame < 5; ++frame) {  // growing every frame, as a tween does
        list.commands[0].rect.w = 80.0f + 4.0f * float(frame);
        cv.Draw(list);
        EXPECT_EQ(cv.At(30, 40), left);
        EXPECT_EQ(cv.At(90, 40), right);
    }
    EXPECT_EQ(cv.r2d->CachedSizedPictureCount(), 1u);  // none of the passing sizes is kept
}

TEST(Renderer2D, PlaceholderIsARoundedBoxWithItsLabel) {
    Target cv;
    DrawCommand2D p;
    p.kind = DrawCommand2D::Kind::Sprite;  // no file: a placeholder
    p.rect = {20, 20, 160, 80};
    p.placeholderColor = {0.2f, 0.4f, 0.8f, 1};
    p.cornerRadius = 20;
    p.label = "Shop";
    DrawList2D list;
    list.commands.push_back(p);
    cv.Draw(list);

    EXPECT_EQ(cv.At(21, 21), glm::ivec3(0));  // the corner is cut round
    EXPECT_EQ(cv.At(30, 60), glm::ivec3(51, 102, 204));
    // The label is light ink on the dark fill, near the middle.
    int light = 0;
    for (int y = 45; y < 75; ++y)
        for (int x = 60; x < 140; ++x) light += cv.At(x, y).r > 200;
    EXPECT_GT(light, 20);
}

TEST(Renderer2D, ChineseRussianAndLatinTextDraw) {
    Target cv;
    DrawList2D list;
    list.commands.push_back(Label({0, 0, 200, 40}, {{"商店", {1, 1, 1, 1}}}));
    list.commands.push_back(Label({0, 50, 200, 40}, {{"Магазин", {1, 1, 1, 1}}}));
    list.commands.push_back(Label({0, 100, 200, 40}, {{"red ", {1, 0, 0, 1}}, {"green", {0, 1, 0, 1}}}));
    list.commands.back().color = {0.2f, 0.2f, 0.2f, 1};  // runs carry final colours: no second tint
    cv.Draw(list);
    EXPECT_GT(cv.Inked(0, 0, 60, 40), 40);
    EXPECT_GT(cv.Inked(0, 50, 100, 40), 40);
    // Colour runs: red ink on the left, green ink after it.
    int red = 0, green = 0;
    for (int y = 100; y < 140; ++y)
        for (int x = 0; x < 200; ++x) {
            auto c = cv.At(x, y);
            if (c.r > 150 && c.g < 60) red += x < 40;
            if (c.g > 150 && c.r < 60) green += x >= 35;
        }
    EXPECT_GT(red, 10);
    EXPECT_GT(green, 10);
}

TEST(TextLayout, WrapsAtSpacesAndBetweenIdeographsAndAligns) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok());
    DrawCommand2D t = Label({0, 0, 120, 200}, {{"one two three four five six", {1, 1, 1, 1}}});
    TextBlock wrapped = LayoutText(fonts, t);
    EXPECT_GT(wrapped.lineCount, 1);
    EXPECT_LE(wrapped.width, 120.5f);

    t.wrap = false;
    EXPECT_EQ(LayoutText(fonts, t).lineCount, 1);

    DrawCommand2D cjk = Label({0, 0, 50, 200}, {{"一二三四五六七八九十", {1, 1, 1, 1}}});
    TextBlock c = LayoutText(fonts, cjk);
    EXPECT_GT(c.lineCount, 2);
    EXPECT_LE(c.width, 50.5f);

    DrawCommand2D two = Label({0, 0, 300, 100}, {{"a\nb", {1, 1, 1, 1}}}, TextAlign::LowerRight);
    TextBlock b = LayoutText(fonts, two);
    ASSERT_EQ(b.lineCount, 2);
    ASSERT_EQ(b.pieces.size(), 2u);
    EXPECT_GT(b.pieces[0].x, 250);                  // right aligned
    EXPECT_NEAR(b.pieces[0].y + b.height, 100, 1);  // the block ends at the bottom
}

TEST(TextLayout, PicksTheFallbackFaceForGlyphsTheFirstLacks) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok());
    EXPECT_EQ(fonts.FaceFor(U'商'), 0);
    // A glyph only DejaVu has (a Latin extended letter): the fallback face draws it.
    ASSERT_FALSE(TTF_GlyphIsProvided32(fonts.Get(0, 16, false), 0x0180));
    EXPECT_EQ(fonts.FaceFor(0x0180), 1);
    DrawCommand2D t = Label({0, 0, 300, 50}, {{"商\u0180", {1, 1, 1, 1}}});
    TextBlock b = LayoutText(fonts, t);
    ASSERT_EQ(b.pieces.size(), 2u);  // one piece per face
    EXPECT_EQ(b.pieces[0].face, 0);
    EXPECT_EQ(b.pieces[1].face, 1);
    EXPECT_GT(b.pieces[1].x, b.pieces[0].x);
}

TEST(TextLayout, ALayoutIntoUsedStorageEqualsAFreshOne) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok());
    const DrawCommand2D texts[] = {
        Label({0, 0, 120, 200}, {{"one two three four five six", {1, 1, 1, 1}}, {" seven", {1, 0, 0, 1}}}),
        Label({0, 0, 300, 50}, {{"ab", {1, 1, 1, 1}}}, TextAlign::MiddleCenter, 30),
        Label({0, 0, 50, 200}, {{"一二三四五六七八九十", {0, 1, 0, 1}}}),
        Label({0, 0, 300, 100}, {{"a\n\nb  ", {1, 1, 1, 1}}}, TextAlign::LowerRight),
        Label({0, 0, 300, 50}, {{"商\u0180", {1, 1, 1, 1}}}),
        Label({0, 0, 300, 50}, {}),
        Label({0, 0, 120, 200}, {{"one two three four five six", {1, 1, 1, 1}}, {" seven", {1, 0, 0, 1}}}),
    };
    TextLayoutScratch scratch;
    TextBlock kept;
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        LayoutText(fonts, texts[i], scratch, kept);
        const TextBlock fresh = LayoutText(fonts, texts[i]);
        EXPECT_EQ(kept.pixelSize, fresh.pixelSize);
        EXPECT_EQ(kept.lineCount, fresh.lineCount);
        EXPECT_EQ(kept.width, fresh.width);
        EXPECT_EQ(kept.height, fresh.height);
        ASSERT_EQ(kept.pieces.size(), fresh.pieces.size());
        for (size_t p = 0; p < fresh.pieces.size(); ++p) {
            EXPECT_EQ(kept.pieces[p].face, fresh.pieces[p].face);
            EXPECT_EQ(kept.pieces[p].text, fresh.pieces[p].text);
            EXPECT_EQ(kept.pieces[p].color, fresh.pieces[p].color);
            EXPECT_EQ(kept.pieces[p].x, fresh.pieces[p].x);
            EXPECT_EQ(kept.pieces[p].y, fresh.pieces[p].y);
        }
    }
}

}  // namespace
}  // namespace eng::frontend

namespace eng::frontend {
namespace {

// The ink of a drawn text lies inside the bounds the layout reports, and reaches near their
// edges, for centred, right-aligned, wrapped and mixed-face texts, also ones wider than their box.
TEST(TextLayout, DrawnBoundsHoldTheInkTheRendererDraws) {
    const DrawCommand2D texts[] = {
        Label({20, 30, 160, 40}, {{"Play", {1, 1, 1, 1}}}, TextAlign::MiddleCenter, 28),
        Label({10, 10, 120, 150}, {{"one two three four five", {1, 1, 1, 1}}}, TextAlign::LowerRight),
        Label({50, 80, 60, 30}, {{"Бесплатно", {1, 1, 1, 1}}}, TextAlign::MiddleCenter, 20),
        Label({0, 120, 200, 40}, {{"商店 Shop", {1, 1, 1, 1}}}, TextAlign::UpperLeft, 24),
    };
    for (size_t i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE("text " + std::to_string(i));
        Target cv;
        DrawList2D list;
        list.commands.push_back(texts[i]);
        cv.Draw(list);
        const Rect2D b = DrawnTextBounds(cv.r2d->Fonts(), texts[i]);
        ASSERT_GT(b.w, 0);
        int outside = 0, inside = 0, minX = 200, maxX = -1;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                if (cv.At(x, y) == glm::ivec3(0)) continue;
                const bool in = x >= b.x && x < b.x + b.w && y >= b.y && y < b.y + b.h;
                (in ? inside : outside) += 1;
                minX = std::min(minX, x), maxX = std::max(maxX, x);
            }
        EXPECT_EQ(outside, 0);
        EXPECT_GT(inside, 20);
        EXPECT_LE(std::abs(float(minX) - b.x), 3.0f);
        EXPECT_LE(std::abs(float(maxX + 1) - (b.x + b.w)), 3.0f);
    }
    Target cv;
    EXPECT_EQ(DrawnTextBounds(cv.r2d->Fonts(), Label({0, 0, 100, 40}, {})).w, 0);
}

TEST(TextLayout, BestFitShrinksATextUntilItFitsItsBoxAndNoFurther) {
    FontSet fonts;
    ASSERT_TRUE(fonts.Ok());
    DrawCommand2D t = Label({0, 0, 80, 30}, {{"Бесплатно", {1, 1, 1, 1}}}, TextAlign::MiddleCenter, 24);
    t.wrap = false;
    const TextBlock wide = LayoutText(fonts, t);
    ASSERT_GT(wide.width, 80);  // too wide at its own size

    t.minFontSize = 10;
    const TextBlock fitted = LayoutText(fonts, t);
    EXPECT_LT(fitted.pixelSize, 24);
    EXPECT_GE(fitted.pixelSize, 10);
    EXPECT_LE(fitted.width, 80.5f);
    DrawCommand2D larger = t;  // one pixel more would not fit
    larger.fontSize = float(fitted.pixelSize + 1);
    larger.minFontSize = 0;
    EXPECT_GT(LayoutText(fonts, larger).width, 80.5f);

    t.minFontSize = 22;  // the floor holds even when the text still overflows
    EXPECT_EQ(LayoutText(fonts, t).pixelSize, 22);

    DrawCommand2D fits = Label({0, 0, 200, 40}, {{"Free", {1, 1, 1, 1}}}, TextAlign::MiddleCenter, 24);
    fits.minFontSize = 10;
    EXPECT_EQ(LayoutText(fonts, fits).pixelSize, 24);  // a text that fits keeps its size
}

}  // namespace
}  // namespace eng::frontend
