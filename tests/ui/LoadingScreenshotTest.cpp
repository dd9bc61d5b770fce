// The loading page as the player sees it 0.3 s into the start: drawn offscreen, the title artwork
// and the bar's fill show, and the bar is partly filled.
#include <cstdlib>
#include <filesystem>

#include "UiTestFixture.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Slider.h"
#include "frontend/OffscreenView.h"
#include "game/UILoading.h"
#include "tests/common/Harness.h"

namespace {

TEST(LoadingScreenshotTest, TitleAndPartlyFilledBarAtThreeTenthsOfASecond) {
    char tmpl[] = "/tmp/drift-shot-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    eng::DataFolder::SetOverride(tmpl);
    {
        GameHarness game;
        eng::test::Harness& h = game.Drive();
        StartGame(h.Rt(), StartupSwitches{false, false, false});
        h.StepSeconds(0.3);
        auto* loading = UIPageMgr::Get<UILoading>();
        ASSERT_NE(loading, nullptr);
        ASSERT_TRUE(loading->IsShowing());
        const std::string file = std::string(tmpl) + "/loading.png";
        ASSERT_TRUE(h.Screenshot(file));
        EXPECT_TRUE(std::filesystem::exists(file));
        auto& view = h.View();
        // Title artwork: the red body of its car, under the windows.
        glm::u8vec4 title = view.Pixel(360, 380);
        EXPECT_GT(title.r, 200);
        EXPECT_LT(title.b, 90);
        // The bar: filled (0.98, 0.75, 0.18) at its left end, empty track at its right end.
        glm::u8vec4 fill = view.Pixel(80, 1020);
        EXPECT_GT(fill.r, 200);
        EXPECT_GT(fill.g, 150);
        EXPECT_LT(fill.b, 100);
        glm::u8vec4 track = view.Pixel(640, 1020);
        EXPECT_LT(track.r, 120);
        EXPECT_GT(loading->m_Slider->Value(), 0.0f);
        EXPECT_LT(loading->m_Slider->Value(), 0.5f);
    }
    std::filesystem::remove_all(tmpl);
}

}  // namespace
