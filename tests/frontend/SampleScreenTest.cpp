// The sample widget page drawn offscreen to a PNG: known widgets show their colours (the widget
// pictures, the coin picture, text ink), and a scripted tap on the toggle shows its check mark.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "frontend/OffscreenView.h"
#include "tests/common/Harness.h"
#include "tests/common/TestOutput.h"

namespace eng {
namespace {

struct Px {
    int x, y;
};

Px Centre(UiSystem& ui, GameObject* go) {
    Rect2D r = ui.ScreenRectOf(go);
    return {int(r.x + r.w * 0.5f), int(r.y + r.h * 0.5f)};
}

void ExpectColour(const glm::u8vec4& got, glm::ivec3 want, const char* what, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance) << what;
    EXPECT_NEAR(got.g, want.g, tolerance) << what;
    EXPECT_NEAR(got.b, want.b, tolerance) << what;
}

// Pixels in a rect that differ from `bg` by more than a little.
int InkIn(frontend::OffscreenView& v, Rect2D r, glm::u8vec4 bg) {
    int n = 0;
    for (int y = int(r.y); y < int(r.y + r.h); ++y)
        for (int x = int(r.x); x < int(r.x + r.w); ++x) {
            glm::u8vec4 c = v.Pixel(x, y);
            n += std::abs(c.r - bg.r) + std::abs(c.g - bg.g) + std::abs(c.b - bg.b) > 60;
        }
    return n;
}

std::string OutFile(const std::string& name) {
    return (TestOutputDir("sample_screen") / name).string();
}

TEST(SampleScreen, DrawsKnownWidgetsAndAScriptedTapShowsTheCheckMark) {
    test::Harness h(720, 1280);
    LogCapture log;
    GameObject* root = h.Spawn("UIPrefab/SampleWidgets");
    ASSERT_NE(root, nullptr);
    h.Step(2);
    for (const auto& line : log.Lines()) ADD_FAILURE() << "the sample logged: " << line;  // every field loads
    UiSystem& ui = h.Ui();

    GameObject* check = root->Find("Toggle/Background/Checkmark");
    ASSERT_NE(check, nullptr);
    auto* toggle = root->Find("Toggle")->GetComponent<Toggle>();
    ASSERT_NE(toggle, nullptr);
    ASSERT_FALSE(toggle->IsOn());

    const std::string before = OutFile("sample_before.png");
    ASSERT_TRUE(h.Screenshot(before));
    ASSERT_TRUE(std::filesystem::exists(before));
    frontend::OffscreenView& v = h.View();

    // The elbow of the check mark's tick: the box's light face while off.
    Rect2D cr = ui.ScreenRectOf(check);
    Px edge{int(cr.x + cr.w * 22 / 56), int(cr.y + cr.h * 41 / 56)};
    ExpectColour(v.Pixel(edge.x, edge.y), {249, 250, 252}, "toggle box", 10);

    Px shop = Centre(ui, root->Find("btns/btnShop"));
    ExpectColour(v.Pixel(shop.x - 130, shop.y), {248, 146, 50}, "shop button", 14);
    Px coin = Centre(ui, root->Find("Coins/Icon"));
    ExpectColour(v.Pixel(coin.x + 4, coin.y + 4), {255, 206, 64}, "coin picture", 8);
    // Chinese and Russian text leave ink on their widgets.
    glm::u8vec4 itemBg =
        v.Pixel(int(ui.ScreenRectOf(root->Find("ScrollView/Viewport/Content/item1")).x + 4),
                int(ui.ScreenRectOf(root->Find("ScrollView/Viewport/Content/item1")).y + 40));
    EXPECT_GT(InkIn(v, ui.ScreenRectOf(root->Find("ScrollView/Viewport/Content/item1/Text")), itemBg), 200);
    EXPECT_GT(InkIn(v, ui.ScreenRectOf(root->Find("btns/btnSettings/Text")),
                    v.Pixel(int(ui.ScreenRectOf(root->Find("btns/btnSettings")).x + 12), shop.y)),
              200);

    // A scripted tap on the toggle turns it on: the green check mark shows.
    EXPECT_EQ(
        h.PlayScript("0 tap */SampleWidgets/Toggle\n0.2 screenshot " + OutFile("sample_after.png") + "\n"),
        0);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_TRUE(std::filesystem::exists(OutFile("sample_after.png")));
    ExpectColour(v.Pixel(edge.x, edge.y), {79, 208, 96}, "check mark", 25);
}

TEST(SampleScreen, ScriptTapOfAMissingWidgetFailsAndChangesNothing) {
    test::Harness h(540, 960);
    GameObject* root = h.Spawn("UIPrefab/SampleWidgets");
    ASSERT_NE(root, nullptr);
    h.Step(1);
    EXPECT_EQ(h.PlayScript("0 tap */NoSuchWidget\n0 tap UIRoot/Nothing\n"), 2);
    EXPECT_FALSE(root->Find("Toggle")->GetComponent<Toggle>()->IsOn());
}

TEST(SampleScreen, TapAtReferenceCoordinatesHitsTheWidgetAtEveryWindowSize) {
    // The toggle's centre is at reference (120, 470): screen centre + (-240, 170 up) units.
    for (auto [w, hgt] : {std::pair{720, 1280}, std::pair{540, 960}, std::pair{360, 640}}) {
        test::Harness h(w, hgt);
        GameObject* root = h.Spawn("UIPrefab/SampleWidgets");
        ASSERT_NE(root, nullptr);
        h.Step(1);
        auto* toggle = root->Find("Toggle")->GetComponent<Toggle>();
        h.Tap(120 + 30, 470 - 30);  // inside the 80 x 80 box, off its centre
        EXPECT_TRUE(toggle->IsOn()) << w << "x" << hgt;
        h.Tap(300, 470);  // the label is not part of the toggle's hit area
        EXPECT_TRUE(toggle->IsOn()) << w << "x" << hgt;
    }
}

}  // namespace
}  // namespace eng
