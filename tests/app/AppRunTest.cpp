// The executable's run without a display: headless runs that play a script and write the
// screenshot asked for, the run length stretched to cover them, and failures reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "frontend/AppRun.h"
#include "tests/common/TestOutput.h"

namespace eng::frontend {
namespace {

// Deletes what an earlier run left under this name, so a later exists check proves that the
// current run wrote the file. Removing an absent file is no error.
std::string OutFile(const std::string& name) {
    auto p = TestOutputDir("app_run") / name;
    std::filesystem::remove(p);
    return p.string();
}

// A text that does not parse fails the test without stopping it, and an empty script is returned
// in place of the missing one.
InputScript Script(const std::string& text) {
    std::string error;
    auto s = InputScript::Parse(text, "test", error);
    EXPECT_TRUE(s) << error;
    return s ? *s : InputScript();
}

TEST(AppRun, HeadlessLengthCoversScriptAndScreenshot) {
    AppRunSettings s;
    EXPECT_DOUBLE_EQ(HeadlessSeconds(s), kDefaultHeadlessSeconds);
    s.script = Script("9 pause\n");
    // The script's last event sets the length: 9 s plus two frames of 1/60 s.
    EXPECT_NEAR(HeadlessSeconds(s), 9 + 2.0 / 60, 1e-9);
    s.screenshot = "x.png";
    s.screenshotAt = 12;
    // The later need wins: the shot at 12 s plus one frame outlasts the script's 9 s plus two.
    EXPECT_NEAR(HeadlessSeconds(s), 12 + 1.0 / 60, 1e-9);
    s.seconds = 3;  // an explicit length wins
    EXPECT_DOUBLE_EQ(HeadlessSeconds(s), 3);
}

TEST(AppRun, HeadlessRunPlaysTheScriptAndWritesTheScreenshot) {
    Runtime rt;
    Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
    RegisterUiComponents();
    GameObject* page = Resources::Instantiate("UIPrefab/SampleWidgets", nullptr);
    ASSERT_NE(page, nullptr);

    AppRunSettings s;
    s.headless = true;
    s.screenshot = OutFile("at.png");
    s.screenshotAt = 0.5;
    const std::string scripted = OutFile("scripted.png");
    // Both events fall before the 0.5 s shot set above, so one run writes two pictures, one asked
    // for by the script and one by the settings.
    s.script = Script("0.1 tap */SampleWidgets/Toggle\n0.3 screenshot " + scripted + "\n");
    s.scriptName = "test";
    AppRunResult r = RunApp(rt, s);
    EXPECT_TRUE(r.Ok());
    EXPECT_FALSE(r.windowed);
    // 5 s at 60 frames a second; the last event, at 0.5 s, does not stretch it.
    EXPECT_EQ(r.frames, 300);  // the default five seconds
    EXPECT_TRUE(std::filesystem::exists(s.screenshot));
    EXPECT_TRUE(std::filesystem::exists(scripted));
    EXPECT_TRUE(page->Find("Toggle")->GetComponent<Toggle>()->IsOn());
    EXPECT_EQ(rt.Module<UiSystem>().ScreenWidth(), 540);  // the window's default size
}

// The boundary case: the shot is due exactly when the explicit length ends, and it must still be
// taken within the 60 frames of that one second.
TEST(AppRun, ScreenshotAtTheEndOfTheRunIsTaken) {
    Runtime rt;
    RegisterUiComponents();
    AppRunSettings s;
    s.headless = true;
    s.seconds = 1;
    s.screenshot = OutFile("end.png");
    s.screenshotAt = 1;
    AppRunResult r = RunApp(rt, s);
    EXPECT_EQ(r.frames, 60);
    EXPECT_TRUE(r.Ok());
    EXPECT_TRUE(std::filesystem::exists(s.screenshot));
}

TEST(AppRun, QuitBeforeTheScreenshotAndFailedEventsAreReported) {
    Runtime rt;
    RegisterUiComponents();
    AppRunSettings s;
    s.headless = true;
    s.screenshot = OutFile("never.png");
    s.screenshotAt = 2;
    // The failed tap is counted and the run goes on to the quit at 1 s, which comes before the
    // shot due at 2 s.
    s.script = Script("0.5 tap */NoSuchButton\n1 quit\n");
    s.scriptName = "test";
    AppRunResult r = RunApp(rt, s);
    EXPECT_TRUE(r.quitRequested);
    // 60 frames make up the second before the quit, and one more is counted.
    EXPECT_EQ(r.frames, 61);
    EXPECT_EQ(r.scriptFailures, 1);
    EXPECT_TRUE(r.screenshotMissing);
    EXPECT_FALSE(r.Ok());
    EXPECT_FALSE(std::filesystem::exists(s.screenshot));
}

}  // namespace
}  // namespace eng::frontend
