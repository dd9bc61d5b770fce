// Scripted input's object paths and gestures: exact and "*/" paths, inactive objects skipped,
// taps pressing and releasing in consecutive frames, drags moving every frame, the clock, and
// waits for an object that hold and shift the later events.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Keyboard.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/UiSystem.h"
#include "tests/common/Harness.h"

namespace eng {
namespace {

TEST(InputDriver, FindsObjectsByPathAndByPathEnding) {
    test::Harness h;
    GameObject* root = GameObject::Create("UIRoot");
    GameObject* normal = GameObject::Create("NormalRoot", root);
    GameObject* hidden = GameObject::Create("Page", normal);
    GameObject* hiddenBtn = GameObject::Create("btnShop", GameObject::Create("btns", hidden));
    GameObject* shown = GameObject::Create("Page2", normal);
    GameObject* shownBtn = GameObject::Create("btnShop", GameObject::Create("btns", shown));
    GameObject* xbtns = GameObject::Create("xbtns", shown);
    GameObject::Create("btnShop", xbtns);
    hidden->SetActive(false);

    frontend::InputDriver& in = h.Input();
    EXPECT_EQ(in.FindObject("UIRoot/NormalRoot/Page2/btns/btnShop"), shownBtn);
    EXPECT_EQ(in.FindObject("UIRoot/NormalRoot/Page/btns/btnShop"), nullptr);  // inactive
    EXPECT_EQ(in.FindObject("*/btns/btnShop"), shownBtn);  // the hidden page's button is skipped
    hidden->SetActive(true);
    EXPECT_EQ(in.FindObject("*/btns/btnShop"), hiddenBtn);  // first in hierarchy order
    EXPECT_EQ(in.FindObject("*/tns/btnShop"), nullptr);     // whole names only
    EXPECT_EQ(in.FindObject("*/UIRoot"), root);
    EXPECT_EQ(in.FindObject("*/"), nullptr);
    EXPECT_EQ(in.FindObject("UIRoot/Missing"), nullptr);

    std::string error;
    EXPECT_FALSE(in.TapPath("*/btns/btnShop", &error));  // found, but not a widget on a canvas
    EXPECT_NE(error.find("not a widget"), std::string::npos) << error;
    EXPECT_FALSE(in.TapPath("*/nothing", &error));
    EXPECT_NE(error.find("no active object"), std::string::npos) << error;
}

TEST(InputDriver, TapPressesThenReleasesAndDragMovesEveryFrame) {
    test::Harness h;
    GameObject* page = h.Spawn("UIPrefab/SampleWidgets");
    ASSERT_NE(page, nullptr);
    h.Step(1);
    auto* listener = page->Find("btns/btnShop")->AddComponent<PointerListener>();
    std::vector<std::string> seen;
    std::vector<uint64_t> frames;
    auto note = [&](const char* what) {
        seen.push_back(what);
        frames.push_back(h.Rt().GetTime().frameCount);
    };
    listener->onDown = [&](PointerEventData&) { note("down"); };
    listener->onUp = [&](PointerEventData&) { note("up"); };
    listener->onClick = [&](PointerEventData&) { note("click"); };
    ASSERT_TRUE(h.Tap("*/btns/btnShop"));
    ASSERT_EQ(seen, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(frames[1], frames[0] + 1);  // released in the frame after the press

    // A drag from the shop button to the settings button over half a second.
    seen.clear();
    int drags = 0;
    listener->onDrag = [&](PointerEventData&) { ++drags; };
    const double start = h.Now();
    ASSERT_TRUE(h.Drag("*/btns/btnShop", "*/btns/btnSettings", 0.5));
    EXPECT_NEAR(h.Now() - start, 0.5, 3.0 / 60);
    EXPECT_GT(drags, 20);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "click"), 0);  // a drag is no click
}

TEST(InputDriver, ClockMovesForwardAndAppEventsReachComponents) {
    test::Harness h;
    DateTime before = h.Rt().Clock().Now();
    EXPECT_EQ(h.PlayScript("0 clock +3600\n0 clock 60\n"), 0);
    EXPECT_DOUBLE_EQ(h.Rt().Clock().Now().SecondsSince(before), 3660);

    struct Watcher : Component {
        std::vector<std::string> log;
        void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
        void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
    };
    auto* w = GameObject::Create("w")->AddComponent<Watcher>();
    EXPECT_EQ(h.PlayScript("0 focus off\n0.1 pause\n0.2 resume\n0.3 focus on\n0.4 quit\n"), 0);
    EXPECT_EQ(w->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_TRUE(h.Rt().QuitRequested());
}

// Runs a function in every frame's update.
struct Ticker : Component {
    std::function<void()> tick;
    void Update() override {
        if (tick) tick();
    }
};

// The sample page with its shop button, and the times at which that button was clicked.
struct ShopClicks {
    explicit ShopClicks(test::Harness& h) {
        page = h.Spawn("UIPrefab/SampleWidgets");
        if (!page) return;
        h.Step(1);
        page->Find("btns/btnShop")->AddComponent<PointerListener>()->onClick = [this, &h](PointerEventData&) {
            at.push_back(h.Now());
        };
    }
    GameObject* page = nullptr;
    std::vector<double> at;
};

// What the frames' updates saw of the Left key: "p" pressed, "r" released, "h" held.
struct LeftKeyProbe : Component {
    std::vector<std::string> seen;
    void Update() override {
        const Keyboard& k = *Keyboard::Current();
        std::string s = std::string(k.WasPressed(Key::Left) ? "p" : "") +
                        (k.WasReleased(Key::Left) ? "r" : "") + (k.IsHeld(Key::Left) ? "h" : "");
        if (!s.empty()) seen.push_back(std::to_string(Time::FrameCount()) + s);
    }
};

TEST(ScriptKeys, KeysPlayInTheFrameTheyAreDueAndATapAtOneTimeIsOneFrame) {
    test::Harness h;
    auto* probe = GameObject::Create("probe")->AddComponent<LeftKeyProbe>();
    const uint64_t f0 = Time::FrameCount();
    // At 60 frames a second: the tap is due before frame 7 (0.1 s), the hold from frame 13 to 15.
    EXPECT_EQ(h.PlayScript("0.1 key Left down\n0.1 key left up\n0.2 key Left down\n0.25 key Left up\n"), 0);
    std::vector<std::string> want = {"pr", "ph", "h", "h", "r"};
    const std::vector<uint64_t> frames = {7, 13, 14, 15, 16};
    for (std::size_t i = 0; i < want.size(); ++i) want[i] = std::to_string(f0 + frames[i]) + want[i];
    EXPECT_EQ(probe->seen, want);
}

TEST(ScriptWait, HoldsTheLaterEventsUntilTheObjectIsActiveAndTheyCountFromThere) {
    test::Harness h;
    ShopClicks shop(h);
    ASSERT_NE(shop.page, nullptr);
    shop.page->SetActive(false);
    // The page comes up 1.5 s into the script, as after a load of unknown length.
    const double start = h.Now();
    GameObject::Create("loader")->AddComponent<Ticker>()->tick = [&] {
        if (h.Now() - start >= 1.5) shop.page->SetActive(true);
    };
    const int failures = h.PlayScript(
        "0 wait */btns/btnShop 10\n"
        "0.5 tap */btns/btnShop\n"
        "1 wait \"*/btns/btnShop\" 10\n"  // already active: no time passes
        "1.25 tap */btns/btnShop\n");
    EXPECT_EQ(failures, 0);
    ASSERT_EQ(shop.at.size(), 2u);
    // Each tap releases in the frame after its press.
    EXPECT_NEAR(shop.at[0] - start, 1.5 + 0.5 + 1.0 / 60, 3.0 / 60);
    EXPECT_NEAR(shop.at[1] - start, 1.5 + 1.25 + 1.0 / 60, 3.0 / 60);
}

TEST(ScriptWait, RunningOutIsLoggedWithItsLineAndTheScriptGoesOn) {
    test::Harness h;
    ShopClicks shop(h);
    ASSERT_NE(shop.page, nullptr);
    LogCapture log;
    const double start = h.Now();
    const int failures = h.PlayScript(
        "# never there\n"
        "0.5 wait */btns/btnMissing 1.5\n"
        "1 tap */btns/btnShop\n",
        "late.txt");
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(log.Contains("late.txt:2: wait: no active object at */btns/btnMissing after 1.5 s"));
    ASSERT_EQ(shop.at.size(), 1u);
    EXPECT_NEAR(shop.at[0] - start, 0.5 + 1.5 + 0.5 + 1.0 / 60, 3.0 / 60);

    // A zero limit looks once.
    EXPECT_EQ(h.PlayScript("0 wait */btns/btnMissing 0\n0 wait */btns/btnShop 0\n"), 1);
}

}  // namespace
}  // namespace eng
