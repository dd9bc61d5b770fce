/*
 * Builds small canvases and checks where widgets land on screen, which of them a point hits, and
 * which draw commands they produce. Canvas positions have their origin at the centre with y
 * upwards, while screen rectangles start at the top left with y downwards, so many expected
 * numbers carry a flip such as 640 - 200 - 25. Queries follow changes directly, with no frame
 * stepped in between, so Ui() has to answer from the current state. Hits come front to back, draw
 * commands back to front.
 */
#include <gtest/gtest.h>

#include "UiTestUtil.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

using namespace eng;
using namespace eng::uitest;

namespace {

class LayoutAndRaycastTest : public ::testing::Test, public UiFixture {};

TEST_F(LayoutAndRaycastTest, ScalerExpandsFromTheReferenceResolution) {
    struct Case {
        int w, h;
        float scale, canvasW, canvasH;
    };
    // The scale is the smaller of w / 720 and h / 1280, so the canvas grows beyond the reference
    // on the other axis. For 1080 x 2400 that is min(1.5, 1.875) = 1.5, giving a canvas of 720 x
    // 1600; for 1536 x 2048 it is min(2.13, 1.6) = 1.6, giving 960 x 1280.
    const Case cases[] = {
        {720, 1280, 1.0f, 720, 1280}, {1080, 2400, 1.5f, 720, 1600}, {1536, 2048, 1.6f, 960, 1280}};
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    auto* canvas = canvasGo->GetComponent<Canvas>();
    // A 100 x 100 box in the top left corner, and one stretched over the whole canvas.
    GameObject* corner = MakeRect(canvasGo, "corner", {0, 0}, {100, 100});
    auto* crt = corner->GetComponent<RectTransform>();
    // Anchor and pivot both sit in the top left corner, where canvas y is 1, so an anchored
    // position of 0 puts the box at screen (0, 0) at every scale.
    crt->SetAnchors({0, 1}, {0, 1});
    crt->SetPivot({0, 1});
    crt->SetAnchoredPosition({0, 0});
    GameObject* full = MakeRect(canvasGo, "full", {0, 0}, {0, 0});
    full->GetComponent<RectTransform>()->Stretch();
    for (const auto& c : cases) {
        Ui().SetScreenSize(c.w, c.h);
        EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(canvas->Size().x, c.canvasW);
        EXPECT_FLOAT_EQ(canvas->Size().y, c.canvasH);
        EXPECT_GE(canvas->Size().x, 720.0f);
        EXPECT_GE(canvas->Size().y, 1280.0f);
        Rect2D r = Ui().ScreenRectOf(corner);
        EXPECT_NEAR(r.x, 0, 1e-3f);
        EXPECT_NEAR(r.y, 0, 1e-3f);
        EXPECT_NEAR(r.w, 100 * c.scale, 1e-3f);
        EXPECT_NEAR(r.h, 100 * c.scale, 1e-3f);
        Rect2D f = Ui().ScreenRectOf(full);
        // Canvas size times scale must give back the screen size, for example 960 * 1.6 = 1536.
        EXPECT_NEAR(f.w, float(c.w), 1e-2f);
        EXPECT_NEAR(f.h, float(c.h), 1e-2f);
    }
}

TEST_F(LayoutAndRaycastTest, MovingTheTransformUpdatesTheAnchoredPosition) {
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    GameObject* box = MakeRect(canvasGo, "box", {10, 20}, {50, 50});
    auto* rt = box->GetComponent<RectTransform>();
    box->GetTransform().SetPosition({-100, 200, 0});  // world = canvas units, origin at the centre
    // The position was written through the transform, so the rect transform has to derive the
    // anchored position back from it. With centred anchors the two are equal.
    EXPECT_EQ(rt->AnchoredPosition(), glm::vec2(-100, 200));
    Rect2D r = Ui().ScreenRectOf(box);
    // Left edge: centre 360, minus 100, minus half the width of 50. The top edge subtracts the 200
    // because upwards on the canvas means a smaller screen y.
    EXPECT_NEAR(r.x, 360 - 100 - 25, 1e-3f);
    EXPECT_NEAR(r.y, 640 - 200 - 25, 1e-3f);
    // A resized parent keeps the anchored position relative to the anchors.
    rt->SetAnchors({1, 1}, {1, 1});
    // Half the box size inwards from the top right anchor makes the box touch both edges. After
    // the resize its right edge must be at 1080 and its top at 0, which a position stored relative
    // to the centre would miss.
    rt->SetAnchoredPosition({-25, -25});
    Ui().SetScreenSize(1080, 2400);  // canvas 720 x 1600
    r = Ui().ScreenRectOf(box);
    EXPECT_NEAR(r.x + r.w, 1080, 1e-2f);
    EXPECT_NEAR(r.y, 0, 1e-2f);
}

TEST_F(LayoutAndRaycastTest, OverlappingTargetsTopMostFirstAndNonTargetsSkipped) {
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    Image* a = MakeImage(canvasGo, "a", {0, 0}, {200, 200});
    Image* b = MakeImage(canvasGo, "b", {50, 0}, {200, 200});
    // The last sibling lies over both others, so it would be the first hit if it were a raycast
    // target.
    Image* cover = MakeImage(canvasGo, "cover", {0, 0}, {400, 400}, /*raycastTarget*/ false);
    (void)cover;
    // At x = 25 the point lies in a (-100 to 100) and in b (-50 to 150). The later sibling is on
    // top and has the greater depth.
    auto hits = Ui().RaycastAll(Screen({25, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), b->Owner());
    EXPECT_EQ(hits[1].gameObject.Get(), a->Owner());
    EXPECT_GT(hits[0].depth, hits[1].depth);
    // Only a is under this point.
    hits = Ui().RaycastAll(Screen({-90, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), a->Owner());
    // Outside the screen nothing is hit, even over a stretched target.
    GameObject* full = MakeImage(canvasGo, "full", {0, 0}, {0, 0})->Owner();
    full->GetComponent<RectTransform>()->Stretch();
    EXPECT_FALSE(Ui().RaycastAll({360, 640}).empty());
    EXPECT_TRUE(Ui().RaycastAll({-1, 640}).empty());
    // The right and bottom limits are exclusive: y = 1280 and x = 720 are already outside a 720 x
    // 1280 screen.
    EXPECT_TRUE(Ui().RaycastAll({360, 1280}).empty());
    EXPECT_TRUE(Ui().RaycastAll({720, 10}).empty());
    // Scale counts: doubled, a reaches twice as far.
    full->SetActive(false);
    // Doubled, a covers -200 to 200, so -190 hits it, while b still begins at -50.
    a->GetTransform().SetLocalScale({2, 2, 1});
    hits = Ui().RaycastAll(Screen({-190, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), a->Owner());
}

TEST_F(LayoutAndRaycastTest, CanvasSortingOrderForHitsAndDrawing) {
    // The canvas with the higher order is created first, so creation order alone would give the
    // wrong result below.
    GameObject* high = MakeCanvas("high", 10);
    GameObject* low = MakeCanvas("low", 0);
    Image* top = MakeImage(high, "top", {0, 0}, {100, 100});
    top->SetColor({1, 0, 0, 1});
    Image* under = MakeImage(low, "under", {0, 0}, {100, 100});
    under->SetColor({0, 0, 1, 1});
    auto hits = Ui().RaycastAll(Screen({0, 0}));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject.Get(), top->Owner());
    EXPECT_EQ(hits[0].sortingOrder, 10);
    DrawList2D list;
    Ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 2u);
    EXPECT_EQ(list.commands[0].color, glm::vec4(0, 0, 1, 1));  // low canvas first
    EXPECT_EQ(list.commands[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(list.commands[1].rect.x, 310, 1e-3f);
    // Each command names the graphic that drew it.
    std::vector<const Graphic*> sources{top};
    Ui().BuildDrawList(list, sources);
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_EQ(sources[0], under);
    EXPECT_EQ(sources[1], top);
    // An inactive canvas neither draws nor takes hits.
    high->SetActive(false);
    hits = Ui().RaycastAll(Screen({0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), under->Owner());
    // The list and the sources are reused from above and must shrink to the one remaining graphic.
    Ui().BuildDrawList(list, sources);
    EXPECT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(sources, std::vector<const Graphic*>{under});
}

// Reports only the top-most graphic, as a game's own raycaster might.
struct TopOnlyRaycaster : GraphicRaycaster {
    // Lets the test tell that the canvas asked this raycaster, and how often.
    int calls = 0;
    void Raycast(const PointerEventData& e, std::vector<RaycastResult>& results) override {
        ++calls;
        const Graphic* best = nullptr;
        // Compares depths instead of relying on the order of Graphics(). The first candidate is
        // taken as it comes, and later ones win only with a greater depth.
        for (const Graphic* g : GetCanvas()->Graphics())
            if (IsHitCandidate(*g, e.position) && (!best || g->Depth() > best->Depth())) best = g;
        // Appends without clearing, since results may already hold hits of other canvases. The
        // current size becomes the index of the new one.
        if (best) results.push_back(MakeResult(*best, this, e.position, int(results.size())));
    }
};

TEST_F(LayoutAndRaycastTest, ReplacedRaycasterDecidesTheCanvasHits) {
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    auto* ray = canvasGo->AddComponent<TopOnlyRaycaster>();
    MakeImage(canvasGo, "a", {0, 0}, {200, 200});
    Image* b = MakeImage(canvasGo, "b", {0, 0}, {200, 200});
    // Both images lie under the point, so the built-in raycasting would report two hits. A single
    // one shows that the added component replaces it instead of running beside it.
    auto hits = Ui().RaycastAll(Screen({0, 0}));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), b->Owner());
    EXPECT_EQ(hits[0].module, ray);
    EXPECT_EQ(ray->calls, 1);
}

TEST_F(LayoutAndRaycastTest, MasksClipDrawingAndHits) {
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    GameObject* view = MakeRect(canvasGo, "view", {0, 0}, {100, 100});
    view->AddComponent<RectMask2D>();
    Image* inside = MakeImage(view, "inside", {0, 0}, {300, 50});
    Image* outside = MakeImage(view, "outside", {0, 300}, {50, 50});
    // The mask spans -50 to 50 and the image -150 to 150, so x = 120 lies on the image but is cut
    // away.
    auto hits = Ui().RaycastAll(Screen({120, 0}));  // on `inside` but outside the mask
    EXPECT_TRUE(hits.empty());
    hits = Ui().RaycastAll(Screen({40, 0}));
    ASSERT_EQ(hits.size(), 1u);
    DrawList2D list;
    Ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);  // the culled one is not drawn
    EXPECT_TRUE(list.commands[0].clip);
    // The command carries the mask's width of 100, not the image's 300: clipping is left to the
    // drawing side. The other image spans y 275 to 325, wholly outside the mask, and gets no
    // command at all.
    EXPECT_NEAR(list.commands[0].clipRect.w, 100, 1e-3f);
    EXPECT_TRUE(outside->IsCulled());
    EXPECT_FALSE(inside->IsCulled());
}

TEST_F(LayoutAndRaycastTest, LayoutGroupsPlaceChildren) {
    GameObject* canvasGo = MakeCanvas("canvas", 0);
    GameObject* column = MakeRect(canvasGo, "column", {0, 0}, {200, 400});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(10);
    v->Padding().top = 5;
    v->SetChildAlignment(TextAlign::UpperCenter);
    GameObject* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = MakeRect(column, "row" + std::to_string(i), {0, 0}, {100, 50});
    kids[1]->SetActive(false);  // inactive children take no place
    Rect2D col = Ui().ScreenRectOf(column);
    Rect2D r0 = Ui().ScreenRectOf(kids[0]), r2 = Ui().ScreenRectOf(kids[2]);
    EXPECT_NEAR(r0.y, col.y + 5, 1e-3f);
    // Top padding 5, the first row of 50, then one spacing of 10. The hidden middle row adds
    // neither height nor spacing.
    EXPECT_NEAR(r2.y, col.y + 5 + 50 + 10, 1e-3f);
    // Centring a row of 100 in a column of 200 leaves 50 on each side.
    EXPECT_NEAR(r0.x, col.x + 50, 1e-3f);

    GameObject* grid = MakeRect(canvasGo, "grid", {0, 0}, {330, 400});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 100});
    g->SetSpacing({10, 10});
    GameObject* cells[5];
    for (int i = 0; i < 5; ++i) cells[i] = MakeRect(grid, "c" + std::to_string(i), {0, 0}, {1, 1});
    Rect2D gr = Ui().ScreenRectOf(grid);
    // Three cells and two gaps take 320 of the 330 available; a fourth would need 430. Index 4 is
    // therefore row 1, column 1, at 100 + 10 from both edges.
    Rect2D c4 = Ui().ScreenRectOf(cells[4]);  // 3 per row: second row, second column
    EXPECT_NEAR(c4.x, gr.x + 110, 1e-3f);
    EXPECT_NEAR(c4.y, gr.y + 110, 1e-3f);
    // The cell size replaces the 1 x 1 the children were made with.
    EXPECT_NEAR(c4.w, 100, 1e-3f);
}

TEST_F(LayoutAndRaycastTest, TextColourTagsBecomeRuns) {
    auto runs = Text::ParseRichText(
        "Gold <color=#ff0000>x2</color> <b>now</b> <color=#00ff0080>ok</color><color=bad>", {1, 1, 1, 1});
    // Bold tags vanish without splitting a run, so " now " stays in one piece with its spaces.
    // Checked with ASSERT because the lines below index up to 4.
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].text, "Gold ");
    EXPECT_EQ(runs[1].text, "x2");
    EXPECT_EQ(runs[1].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(runs[2].text, " now ");
    EXPECT_EQ(runs[3].text, "ok");
    // The last two hex digits are the alpha: 80 is 128 of 255.
    EXPECT_NEAR(runs[3].color.a, 128 / 255.0f, 1e-4f);
    EXPECT_EQ(runs[4].text, "<color=bad>");  // not a colour: shown as written
    EXPECT_EQ(runs[4].color, glm::vec4(1, 1, 1, 1));

    GameObject* canvasGo = MakeCanvas("canvas", 0);
    GameObject* label = MakeRect(canvasGo, "label", {0, 0}, {300, 60});
    auto* t = label->AddComponent<Text>();
    t->SetText("Привет, <color=red>世界</color>");
    t->SetFontSize(30);
    Ui().SetScreenSize(1080, 1920);
    DrawList2D list;
    Ui().BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 1u);
    EXPECT_EQ(list.commands[0].kind, DrawCommand2D::Kind::Text);
    // 1080 x 1920 is 1.5 times the reference, so a font size of 30 becomes 45 pixels.
    EXPECT_NEAR(list.commands[0].fontSize, 45, 1e-3f);
    // Multi-byte text on both sides of a tag must come through whole: one run before the tag, one
    // inside it.
    ASSERT_EQ(list.commands[0].runs.size(), 2u);
    EXPECT_EQ(list.commands[0].runs[1].text, "世界");
}

}  // namespace
