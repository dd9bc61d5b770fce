// The desktop ad SDK: loads by the fill setting, events only from later frames, the page of a
// shown ad (watched to its end or closed early, drawn above every canvas and taking the taps),
// the page going away with the world, and banner placeholders.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "frontend/OffscreenView.h"
#include "platform/DesktopMediation.h"
#include "tests/common/Harness.h"
#include "tests/platform/AdTestListener.h"

namespace plat {
namespace {

using Lines = std::vector<std::string>;

// Each test builds a DesktopMediation on the harness's runtime, calls it, steps frames and
// compares the listener's lines as a whole list, so a missing, extra or misordered event fails. A
// check placed right after a call, before any step, proves that nothing was reported from inside
// it. Page and placeholder objects are found by their path in the world, as the mediation builds
// them there. Unless a test sets its own options, a video lasts three seconds.
class DesktopMediationTest : public ::testing::Test {
protected:
    void Make(DesktopAdOptions options = {}) {
        // A second Make in one test replaces the mediation, but the world and the recorded lines
        // stay. The new one is built before the old one is destroyed, so both exist for a moment.
        ads = std::make_unique<DesktopMediation>(h.Rt(), options);
        ads->SetListener(&events);
    }

    // Loads and waits for the result; the lines it brought.
    Lines LoadAndWait(AdKind kind, const std::string& unit) {
        events.Clear();
        if (kind == AdKind::Rewarded)
            ads->LoadRewarded(unit);
        else
            ads->LoadInterstitial(unit);
        EXPECT_TRUE(events.lines.empty()) << "an event inside the load call";
        // Stops at the first event, at most a second away. This is EXPECT and not ASSERT because
        // ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(h.StepUntil([&] { return !events.lines.empty(); }, 1.0));
        // Copied before the clear, so the caller's next check starts from an empty list.
        Lines got = events.lines;
        events.Clear();
        return got;
    }

    // A full-screen button on a canvas of the game, sorted as high as a canvas can be.
    eng::GameObject* GameButton(int& clicks) {
        // The click handler keeps a reference to the caller's counter, so the counter must live as
        // long as the button can be tapped.
        eng::GameObject* canvas = eng::GameObject::Create("GameCanvas");
        canvas->AddComponent<eng::RectTransform>();
        auto* c = canvas->AddComponent<eng::Canvas>();
        c->SetRenderMode(eng::CanvasRenderMode::ScreenSpaceOverlay);
        c->SetSortingOrder(INT_MAX);
        canvas->AddComponent<eng::CanvasScaler>();
        eng::GameObject* btn = eng::GameObject::Create("Btn", canvas);
        btn->AddComponent<eng::RectTransform>()->Stretch();
        btn->AddComponent<eng::Image>()->SetColor({1, 0, 0, 1});
        btn->AddComponent<eng::Button>()->onClick.AddListener([&clicks] { ++clicks; });
        return canvas;
    }

    // Null both for a missing object and for one without a Text, so one ASSERT_TRUE covers both
    // cases.
    eng::Text* TextAt(const std::string& path) {
        eng::GameObject* go = h.Rt().FindPath(path);
        return go ? go->GetComponent<eng::Text>() : nullptr;
    }

    // Members are destroyed in reverse order: the mediation goes first, while its listener and the
    // runtime it was given are still alive. Keep ads last.
    eng::test::Harness h;
    test::AdEvents events{h.Rt()};
    std::unique_ptr<DesktopMediation> ads;
};

TEST_F(DesktopMediationTest, InitializeAndLoadsAnswerFromLaterFramesAfterAboutAThirdOfASecond) {
    Make();
    int initialized = 0;
    eng::LogCapture log;
    ads->Initialize("the-key", "user-1", [&] { ++initialized; });
    // The capture was started before Initialize, so this covers what the call itself logs.
    EXPECT_EQ(log.Count("the-key"), 0u);
    EXPECT_EQ(initialized, 0);
    EXPECT_FALSE(ads->IsInitialized());
    h.Step(1);
    EXPECT_EQ(initialized, 1);
    EXPECT_TRUE(ads->IsInitialized());

    h.Rt().SetTimeScale(0.0f);  // real time counts
    const double start = h.Now();
    const uint64_t frame = h.Rt().GetTime().frameCount;
    ads->LoadRewarded("r");
    EXPECT_FALSE(ads->IsRewardedReady("r"));
    ASSERT_TRUE(h.StepUntil([&] { return !events.lines.empty(); }, 1.0));
    EXPECT_EQ(events.lines, Lines{"loaded Rewarded r"});
    // A later frame number, and not just a later time, shows that the answer did not come in the
    // frame of the call.
    EXPECT_GT(events.frames[0], frame);
    EXPECT_NEAR(h.Now() - start, 0.3, 0.02);
    h.StepSeconds(5);
    EXPECT_TRUE(ads->IsRewardedReady("r")) << "ready until shown";
    // Readiness belongs to a kind and unit together; the rewarded load says nothing about
    // interstitials.
    EXPECT_FALSE(ads->IsInterstitialReady("r"));
}

TEST_F(DesktopMediationTest, FillDecidesLoadsAndFailingFirstCountsEveryUnit) {
    {
        DesktopAdOptions never;
        never.fill = AdFill::Never;
        Make(never);
        EXPECT_EQ(LoadAndWait(AdKind::Rewarded, "r"), Lines{"load failed Rewarded r: no fill"});
        EXPECT_EQ(LoadAndWait(AdKind::Interstitial, "i"), Lines{"load failed Interstitial i: no fill"});
        EXPECT_FALSE(ads->IsRewardedReady("r"));
        EXPECT_FALSE(ads->IsInterstitialReady("i"));
    }
    DesktopAdOptions failTwo;
    failTwo.fill = AdFill::FailFirst;
    // The count is shared by all units of one mediation: r fails as load 1, i as load 2, then i
    // loads as 3 and r as 4. Were it kept per unit, the second load of i would fail too. The two
    // loads under Never do not count, as Make built a new mediation.
    failTwo.failFirst = 2;
    Make(failTwo);
    EXPECT_EQ(LoadAndWait(AdKind::Rewarded, "r"), Lines{"load failed Rewarded r: no fill"});
    EXPECT_EQ(LoadAndWait(AdKind::Interstitial, "i"), Lines{"load failed Interstitial i: no fill"});
    EXPECT_FALSE(ads->IsInterstitialReady("i"));
    EXPECT_EQ(LoadAndWait(AdKind::Interstitial, "i"), Lines{"loaded Interstitial i"});
    EXPECT_EQ(LoadAndWait(AdKind::Rewarded, "r"), Lines{"loaded Rewarded r"});
    EXPECT_TRUE(ads->IsRewardedReady("r"));
    EXPECT_TRUE(ads->IsInterstitialReady("i"));
}

TEST_F(DesktopMediationTest, ARewardedVideoWatchedToItsEndRewardsThenHides) {
    DesktopAdOptions o;
    // Two seconds give round numbers: after one second the bar is at 0.5 and the countdown reads 1
    // s.
    o.videoSeconds = 2;
    Make(o);
    LoadAndWait(AdKind::Rewarded, "r");
    h.Rt().SetTimeScale(0.0f);  // a paused game still plays the video

    ads->ShowRewarded("r");
    // The page is up as soon as the call returns, while the displayed event waits for the next
    // step.
    EXPECT_TRUE(ads->OverlayShown());
    EXPECT_TRUE(events.lines.empty());
    EXPECT_FALSE(ads->IsRewardedReady("r")) << "a shown ad is used up";
    ASSERT_TRUE(TextAt("AdOverlay/Panel/Title"));
    EXPECT_EQ(TextAt("AdOverlay/Panel/Title")->GetText(), "Rewarded video");
    ASSERT_TRUE(h.Rt().FindPath("AdOverlay/Panel/Progress/Fill"));
    h.Step(1);
    EXPECT_EQ(events.lines, Lines{"displayed Rewarded r"});

    h.StepSeconds(1);
    EXPECT_NEAR(ads->OverlayProgress(), 0.5, 0.02);
    EXPECT_EQ(TextAt("AdOverlay/Panel/Seconds")->GetText(), "1 s");
    // 2.1 seconds in all, past the end of the 2 second video, so progress must stop at exactly 1
    // and the countdown at 0.
    h.StepSeconds(1.1);
    EXPECT_EQ(ads->OverlayProgress(), 1.0f);
    EXPECT_EQ(TextAt("AdOverlay/Panel/Seconds")->GetText(), "0 s");
    EXPECT_EQ(events.lines.size(), 1u) << "nothing more until closed";

    // Reaching the end does not pay by itself. The close is what brings the reward, and the reward
    // must come before hidden.
    ASSERT_TRUE(h.Tap("AdOverlay/Panel/CloseBtn"));
    h.Step(1);
    EXPECT_EQ(events.lines,
              (Lines{"displayed Rewarded r", "reward 1 reward Rewarded r", "hidden Rewarded r"}));
    EXPECT_FALSE(ads->OverlayShown());
    EXPECT_EQ(h.Rt().FindRoot("AdOverlay"), nullptr);

    events.Clear();
    // No load came in between, so the same unit must be refused.
    ads->ShowRewarded("r");
    h.Step(1);
    EXPECT_EQ(events.lines, Lines{"display failed Rewarded r: no ad is ready"});
}

TEST_F(DesktopMediationTest, AVideoClosedEarlyOnlyHides) {
    Make();
    LoadAndWait(AdKind::Rewarded, "r");
    ads->ShowRewarded("r");
    h.StepSeconds(1);
    // One second of the default three.
    EXPECT_NEAR(ads->OverlayProgress(), 1.0 / 3.0, 0.02);
    ads->CloseOverlay();
    EXPECT_FALSE(ads->OverlayShown());
    EXPECT_EQ(events.lines, Lines{"displayed Rewarded r"}) << "nothing inside the close call";
    h.Step(1);
    EXPECT_EQ(events.lines, (Lines{"displayed Rewarded r", "hidden Rewarded r"}));
    // The count is checked two frames later, so a second hidden line queued by this call would
    // show up.
    ads->CloseOverlay();  // nothing is up
    h.Step(2);
    EXPECT_EQ(events.lines.size(), 2u);
}

TEST_F(DesktopMediationTest, InterstitialsAndShowsOfNothingReady) {
    Make();
    ads->ShowInterstitial("i");
    EXPECT_FALSE(ads->OverlayShown());
    // A refused show must not even build the page's objects.
    EXPECT_EQ(h.Rt().FindRoot("AdOverlay"), nullptr);
    EXPECT_TRUE(events.lines.empty());
    h.Step(1);
    EXPECT_EQ(events.lines, Lines{"display failed Interstitial i: no ad is ready"});

    LoadAndWait(AdKind::Interstitial, "i");
    // Both ads are ready, so the refusal below can only come from the page already being up.
    LoadAndWait(AdKind::Rewarded, "r");
    ads->ShowInterstitial("i");
    EXPECT_EQ(TextAt("AdOverlay/Panel/Title")->GetText(), "Advertisement");
    ads->ShowRewarded("r");  // one page at a time
    h.StepSeconds(3.1);
    ASSERT_TRUE(h.Tap("AdOverlay/Panel/CloseBtn"));
    h.Step(1);
    // The refusal takes its place between the other two events. The interstitial ran past its end
    // and still brings no reward line.
    EXPECT_EQ(events.lines,
              (Lines{"displayed Interstitial i", "display failed Rewarded r: another ad is showing",
                     "hidden Interstitial i"}));
    EXPECT_TRUE(ads->IsRewardedReady("r")) << "the refused show did not use it up";
}

TEST_F(DesktopMediationTest, ThePageKeptAcrossSceneLoadsAndTakenByAClearCountsAsClosedEarly) {
    h.Rt().RegisterScene("Other", [](eng::Runtime&) { eng::GameObject::Create("Thing"); });
    Make();
    LoadAndWait(AdKind::Rewarded, "r");
    ads->ShowRewarded("r");
    h.Step(1);
    // The world changes under the open page, which has to survive with its close button.
    h.Rt().LoadScene("Other");
    h.Step(1);
    EXPECT_TRUE(ads->OverlayShown());
    EXPECT_TRUE(h.Rt().FindPath("AdOverlay/Panel/CloseBtn"));

    h.StepSeconds(3.1);  // watched, but not closed
    // Clear destroys the page's objects without a tap on the close button. The mediation must
    // notice that and report hidden, with no reward although the video had ended.
    h.Rt().Clear();
    h.Step(2);
    EXPECT_FALSE(ads->OverlayShown());
    EXPECT_EQ(events.lines, (Lines{"displayed Rewarded r", "hidden Rewarded r"}));

    // The same road with no listener at all, then the mediation destroyed with its page up.
    ads->SetListener(nullptr);
    ads->LoadRewarded("r");
    // Longer than the 0.3 seconds a load takes; with no listener there is no event to wait for.
    h.StepSeconds(0.5);
    ads->ShowRewarded("r");
    // Refused because the page is up. With the tap below, this takes the displayed, refused,
    // reward and hidden reports through a null listener.
    ads->ShowRewarded("r");
    h.StepSeconds(3.1);
    ASSERT_TRUE(h.Tap("AdOverlay/Panel/CloseBtn"));
    ads->LoadRewarded("r");
    h.StepSeconds(0.5);
    ads->ShowRewarded("r");
    ASSERT_TRUE(ads->OverlayShown());
    // Destroyed while its page is still in the world. The tap that follows lands in the middle of
    // the screen, where the panel was, and must not reach the dead mediation.
    ads.reset();
    h.Tap(360, 640);
    h.Step(1);
    EXPECT_EQ(h.Rt().FindRoot("AdOverlay"), nullptr);
}

TEST_F(DesktopMediationTest, ThePageSortsAboveEveryCanvasAndTakesTheTapsBelowIt) {
    Make();
    LoadAndWait(AdKind::Rewarded, "r");
    ads->ShowRewarded("r");
    int clicks = 0;
    GameButton(clicks);  // made after the page, at the highest order

    auto sorted = h.Ui().SortedCanvases();
    ASSERT_FALSE(sorted.empty());
    // The last canvas in the list is the topmost. The game's canvas has the largest int as its
    // order and is newer, so neither a higher number nor a later creation can explain the page's
    // place.
    EXPECT_EQ(&sorted.back()->GetGameObject(), h.Rt().FindRoot("AdOverlay"));
    h.Tap(360, 640);  // the panel
    h.Tap(20, 20);    // the dim backdrop
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(ads->OverlayShown());

    ASSERT_TRUE(h.Tap("AdOverlay/Panel/CloseBtn"));
    // The same point as the first tap above, which the panel swallowed.
    h.Tap(360, 640);
    EXPECT_EQ(clicks, 1) << "the game takes taps again once the page is closed";
}

TEST_F(DesktopMediationTest, ThePageIsDrawnOverTheGame) {
    Make();
    int clicks = 0;
    GameButton(clicks);  // a red screen
    LoadAndWait(AdKind::Rewarded, "r");
    ads->ShowRewarded("r");
    h.StepSeconds(1.5);  // half the bar

    eng::frontend::OffscreenView& view = h.View();
    ASSERT_TRUE(view.Ok());
    view.Render(h.Rt());
    const glm::u8vec4 dimmed = view.Pixel(10, 10);
    // 51 is a fifth of 255, so the backdrop hides four fifths of the red. Changing its opacity
    // changes this number.
    EXPECT_NEAR(dimmed.r, 51, 4) << "the red of the game behind a dim backdrop";
    EXPECT_LE(dimmed.g, 4);

    const eng::Rect2D bar = h.Ui().ScreenRectOf(h.Rt().FindPath("AdOverlay/Panel/Progress"));
    const int y = int(bar.y + bar.h / 2);
    // The bar is half full, so a quarter of the way along is filled and three quarters is empty.
    const glm::u8vec4 filled = view.Pixel(int(bar.x + bar.w * 0.25f), y);
    const glm::u8vec4 empty = view.Pixel(int(bar.x + bar.w * 0.75f), y);
    EXPECT_GT(filled.g, 150);
    EXPECT_LT(filled.r, 120);
    EXPECT_LT(empty.g, 120);

    // The title's letters: light pixels in its rect on the dark panel.
    const eng::Rect2D title = h.Ui().ScreenRectOf(h.Rt().FindPath("AdOverlay/Panel/Title"));
    int light = 0;
    for (int py = int(title.y); py < int(title.y + title.h); ++py)
        for (int px = int(title.x); px < int(title.x + title.w); ++px)
            if (view.Pixel(px, py).r > 200 && view.Pixel(px, py).b > 200) ++light;
    // Counting pixels that are bright in both red and blue keeps the check free of the exact glyph
    // shapes.
    EXPECT_GT(light, 100);

    ads->CloseOverlay();
    h.Step(1);
    view.Render(h.Rt());
    EXPECT_EQ(view.Pixel(10, 10), glm::u8vec4(255, 0, 0, 255)) << "gone once closed";
}

TEST_F(DesktopMediationTest, BannersKeepTheirStateAndArePlaceholdersOnlyWhenAskedFor) {
    Make();
    ads->CreateBanner("b", AdPosition::BottomCenter, 0xFFFFFFFFu);
    ads->ShowBanner("b");
    ads->CreateMRec("m", AdPosition::Centered);
    ads->ShowMRec("m");
    ads->ShowBanner("never-made");
    h.Step(1);
    EXPECT_TRUE(ads->IsShown(AdKind::Banner, "b"));
    EXPECT_TRUE(ads->IsShown(AdKind::MRec, "m"));
    // Showing a banner that was never created must not create it.
    EXPECT_FALSE(ads->IsShown(AdKind::Banner, "never-made"));
    EXPECT_EQ(h.Rt().FindRoot("AdPlaceholders"), nullptr) << "nothing drawn by default";

    DesktopAdOptions o;
    o.showPlaceholders = true;
    // A new mediation in the same world; the banners of the first one are not carried over, so
    // they are created again.
    Make(o);
    int clicks = 0;
    GameButton(clicks);
    ads->CreateBanner("b", AdPosition::BottomCenter, 0x202020FFu);
    ads->ShowBanner("b");
    ads->CreateMRec("m", AdPosition::Centered);
    EXPECT_EQ(h.Rt().FindPath("AdPlaceholders/MRec m"), nullptr) << "made but not shown";
    ads->ShowMRec("m");
    eng::GameObject* banner = h.Rt().FindPath("AdPlaceholders/Banner b");
    eng::GameObject* mrec = h.Rt().FindPath("AdPlaceholders/MRec m");
    ASSERT_TRUE(banner && mrec);
    EXPECT_EQ(TextAt("AdPlaceholders/Banner b/Label")->GetText(), "Banner ad");
    EXPECT_EQ(TextAt("AdPlaceholders/MRec m/Label")->GetText(), "MREC ad");
    eng::Rect2D r = h.Ui().ScreenRectOf(banner);
    // The screen is 720 by 1280: bottom centre means a lower edge at 1280 and a middle at 360.
    EXPECT_NEAR(r.y + r.h, 1280, 1);
    EXPECT_NEAR(r.x + r.w / 2, 360, 1);
    r = h.Ui().ScreenRectOf(mrec);
    EXPECT_NEAR(r.y + r.h / 2, 640, 1);
    ads->UpdateMRecPosition("m", AdPosition::TopCenter);
    // Measured on the object found earlier, so the move has to reposition it and not build
    // another.
    EXPECT_NEAR(h.Ui().ScreenRectOf(mrec).y, 0, 1);

    h.Tap(360, 1250);  // on the banner: the game below takes it
    EXPECT_EQ(clicks, 1);

    ads->HideBanner("b");
    EXPECT_FALSE(ads->IsShown(AdKind::Banner, "b"));
    // Hiding switches the object off and keeps it.
    EXPECT_FALSE(banner->ActiveSelf());
    // The banner and mrec pointers are dead after this, so the checks below look the paths up
    // again. Only the MRec was still shown, so only it may come back.
    h.Rt().Clear();  // the world goes; the shown rectangle is drawn again
    h.Step(1);
    EXPECT_TRUE(h.Rt().FindPath("AdPlaceholders/MRec m"));
    EXPECT_EQ(h.Rt().FindPath("AdPlaceholders/Banner b"), nullptr);
}

}  // namespace
}  // namespace plat
