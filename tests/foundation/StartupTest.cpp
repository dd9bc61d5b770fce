// Start-up on the real packaged data: the loading chain and its bar, the one scene load whether
// the chain or the time-out comes first, the start events, the tutorial restart and the game
// scene driver's timers and saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "../ui/UiTestFixture.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameInit.h"
#include "game/SceneMgr.h"
#include "game/UILoading.h"
#include "garage/main/UIGameMain.h"

namespace {

// Every test gets its own temporary data folder and a freshly built game. The harness in game owns
// the runtime and rt only points into it, so rt is cleared wherever game is reset.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/drift-startup-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_dir = tmpl;
        // The data folder and the asset store are set before the harness is built. NewRuntime
        // touches neither, so a second game in the same test finds the saves of the first.
        eng::DataFolder::SetOverride(m_dir);
        eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
        NewRuntime();
    }
    void TearDown() override {
        rt = nullptr;
        game.reset();
        std::filesystem::remove_all(m_dir);
    }
    // A fresh game (the previous one, if any, torn down first).
    void NewRuntime() {
        rt = nullptr;
        // The old harness is destroyed before the new one is made. Assigning make_unique straight
        // away would build the new game while the old one is still alive.
        game.reset();
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
    }
    // With usedData false the start ignores any save in the folder, so a test that depends on an
    // earlier run has to pass true.
    void Start(bool usedData = false) {
        StartupSwitches s;
        s.isUsedData = usedData;
        StartGame(*rt, s);
    }
    // Checks the condition before each frame of 1/60 s, so one that already holds costs no game
    // time. The limit is game time, not wall time: 20.0 allows 1200 frames, and the result after
    // the last of them still counts.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60); ++i) {
            if (done()) return true;
            rt->Step(1.0f / 60.0f);
        }
        return done();
    }
    // A page that has not been created yet counts as not shown. Being static, the function can be
    // handed to StepUntil as it is.
    static bool MainShown() {
        UIPage* p = UIPageMgr::Find("UIGameMain");
        return p && p->IsShowing();
    }
    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
    std::string m_dir;
};

TEST_F(StartupTest, LoadingChainFillsTheBarToOneStepShortAndOpensTheMainPage) {
    eng::LogCapture log;
    Start();
    ASSERT_NE(LoadingMgr::Inst(), nullptr);
    rt->Step(1.0f / 60.0f);  // the loading page opens when the start-up component begins running
    auto* loading = UIPageMgr::Get<UILoading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->m_Slider);
    EXPECT_EQ(loading->TableCount, 30);
    EXPECT_EQ(loading->m_MaxCount, 88);

    float maxBar = 0;
    std::string lastText;
    // The condition doubles as a sampler: it runs before every frame and records the bar and its
    // text before it looks for the main page, so the last values seen before the change are kept.
    ASSERT_TRUE(StepUntil(
        [&] {
            if (loading->m_Slider) maxBar = std::max(maxBar, loading->m_Slider->Value());
            if (loading->m_ValueText) lastText = loading->m_ValueText->GetText();
            return MainShown();
        },
        20.0));
    // The bar stops one step short of m_MaxCount: 87 / 88 is 0.98863..., which the text shows as
    // 98.86%.
    EXPECT_NEAR(maxBar, 87.0f / 88.0f, 1e-6);
    EXPECT_EQ(lastText, "98.86%");
    EXPECT_FALSE(loading->IsShowing());
    RecordProperty("gameSecondsToMainPage", std::to_string(rt->GetTime().time));
    std::printf("main page shown after %.2f s of game time\n", rt->GetTime().time);

    const char* chain[] = {"m_MaxCount=88",
                           "加载数据表。。。",
                           "加载声音。。。",
                           "加载特效。。。",
                           "加载路贴图。。。",
                           "加载完毕。。。",
                           " LoadScene IsLoadCompleteScene=False",
                           "加载场景完毕。。。"};
    auto lines = log.Lines();
    size_t at = 0;
    // Each search starts at the line the previous one matched, so the texts have to appear in this
    // order, while other log lines may lie between them.
    for (const char* want : chain) {
        auto it = std::find_if(lines.begin() + long(at), lines.end(),
                               [&](const std::string& l) { return l.find(want) != std::string::npos; });
        ASSERT_NE(it, lines.end()) << "missing or out of order: " << want;
        at = size_t(it - lines.begin());
    }
    // The ordered search would accept repeated lines, so the final load message and the page
    // opening are counted as well.
    EXPECT_EQ(log.Count("加载场景完毕。。。"), 1u);
    EXPECT_EQ(log.Count("Show page, UIGameMain"), 1u);
    EXPECT_EQ(rt->ActiveSceneName(), "Scene01");
    ASSERT_NE(GameInit::g_Init(), nullptr);
    EXPECT_NE(rt->FindRoot("RaceMgr"), nullptr);
    // The start-up object and the UI root survived the scene load.
    EXPECT_NE(rt->FindRoot("LoadingMgr"), nullptr);
    EXPECT_NE(rt->FindRoot("UIRoot"), nullptr);
}

TEST_F(StartupTest, SceneLoadsOnceWhetherTheTimeOutOrTheChainComesFirst) {
    eng::LogCapture log;
    Start();
    // The time-out fires while the chain is still preloading sounds.
    ASSERT_TRUE(StepUntil([&] { return log.Contains("加载声音。。。"); }, 10.0));
    // The time left is cut to 0.01 s, less than one frame of about 0.0167 s, so the time-out runs
    // out in the very next step, in the middle of the chain.
    LoadingMgr::Inst()->m_CurTimeOut = 0.01f;
    rt->Step(1.0f / 60.0f);
    EXPECT_EQ(log.Count("m_CurTimeOut"), 1u);
    ASSERT_TRUE(StepUntil(MainShown, 20.0));
    // The end of the chain arriving later (here at once: the main page's own effects are already
    // cached, so the effect preload may never finish) does not load the scene again.
    UIPageMgr::Get<UILoading>()->LoadScene();
    // One more second of frames gives a second load or a second time-out the chance to show up in
    // the log before the counts are taken.
    for (int i = 0; i < 60; ++i) rt->Step(1.0f / 60.0f);
    // Each request to load logs whether the scene was already loaded. One False and one True mean
    // that the first request did the load and the second one found it done.
    EXPECT_EQ(log.Count(" LoadScene IsLoadCompleteScene=False"), 1u);
    EXPECT_EQ(log.Count(" LoadScene IsLoadCompleteScene=True"), 1u);
    EXPECT_EQ(log.Count("加载场景完毕。。。"), 1u);
    EXPECT_EQ(log.Count("Show page, UIGameMain"), 1u);
    // The time-out fires at most once.
    EXPECT_EQ(log.Count("m_CurTimeOut"), 1u);
}

TEST_F(StartupTest, ChainFirstThenTheTimeOutPassingLoadsNothingAgain) {
    eng::LogCapture log;
    Start();
    ASSERT_TRUE(StepUntil(MainShown, 20.0));
    // Were the page to appear only after 30 s, the time-out could have opened it, and the test
    // would no longer cover the chain coming first.
    ASSERT_LT(rt->GetTime().time, 30.0);
    // The condition never holds, so the whole span is stepped. If the page came up at 12 s, this
    // runs 19 s, or 1140 frames, to end at about 31 s.
    StepUntil([] { return false; }, 31.0 - rt->GetTime().time);  // past the 30 s time-out
    EXPECT_EQ(log.Count(" LoadScene IsLoadCompleteScene=False"), 1u);
    // The passing time-out may or may not ask for the scene again. Either is accepted, as long as
    // such a request finds the scene loaded.
    EXPECT_LE(log.Count(" LoadScene IsLoadCompleteScene=True"), 1u);
    EXPECT_EQ(log.Count("加载场景完毕。。。"), 1u);
    EXPECT_EQ(log.Count("Show page, UIGameMain"), 1u);
    EXPECT_TRUE(MainShown());
}

// Two games run one after the other on the same data folder: the first finds no save, the second
// finds the one written on quit.
TEST_F(StartupTest, FirstStartEventOnceThenStartLoadingAndGuide02RestartsAtGuide01) {
    Start(true);
    ASSERT_FALSE(StatEvent::SentEvents().empty());
    EXPECT_EQ(StatEvent::SentEvents().front(), "first_start_loading");
    ASSERT_TRUE(StepUntil(MainShown, 20.0));
    PlayerDataHolder::Get().iGuideId = GuideId::Guide02;
    rt->SendQuit();  // the game scene saves on quit
    // The second game reads the file this save writes, so the write has to be finished before the
    // first game is torn down.
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());

    NewRuntime();
    Start(true);
    ASSERT_FALSE(StatEvent::SentEvents().empty());
    // The front entry is the first event of the new game, which relies on the list of sent events
    // starting afresh with the new harness.
    EXPECT_EQ(StatEvent::SentEvents().front(), "Start_Loading");
    // Guide02 was saved but Guide01 comes back: a player who left during that step begins the
    // tutorial again.
    EXPECT_EQ(PlayerDataHolder::Get().iGuideId, GuideId::Guide01);
}

TEST_F(StartupTest, WithoutUsedDataEveryStartIsANewGame) {
    Start(true);
    PlayerDataHolder::Get().nOwnMoney = Decimal(777);
    PlayerDataHolder::Get().Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    NewRuntime();
    Start(false);
    EXPECT_EQ(StatEvent::SentEvents().front(), "first_start_loading");
    // The expected value comes from a default PlayerData and not from a number, so the test holds
    // when the starting money changes. The saved 777 must not appear.
    EXPECT_EQ(PlayerDataHolder::Get().nOwnMoney, PlayerData().nOwnMoney);
}

// Drives CountDownTimers directly on a fresh record, without starting the game, so that only the
// elapsed times passed here move the timers.
TEST_F(StartupTest, GameInitTimersSendTheirKeysInOrderOnce) {
    PlayerDataHolder::Refresh(std::make_shared<PlayerData>());
    PlayerData& p = PlayerDataHolder::Get();
    // Five timers hold 0.01 s and run out in the first call of 0.02 s. SpinFreeTime starts at 0.5,
    // has 0.46 left after two such calls and runs out in the third, which takes 0.5.
    p.fFreeGetCarTime = 0.01f;
    p.FreeBonusTime = 0.01f;
    p.Money5Time = 0.01f;
    p.ShowFreeBonusTime = 0.01f;
    p.speedUp->durationTime = 0.01f;
    p.SpinFreeTime = 0.5f;
    std::vector<std::string> sent;
    for (const char* key :
         {MessageKeys::RefreshShopRedPoint, MessageKeys::FreeBonusTime, MessageKeys::Refresh_5_SpeedUp,
          MessageKeys::ShowFreeBonusTime, MessageKeys::StopSpeedUp, MessageKeys::SpinTimeComplete}) {
        std::string k = key;
        // The key is captured by value because k ends with each turn of the loop, while the
        // listener is called later.
        MessageMgr::AddListener(key, &sent, k, [&sent, k]() { sent.push_back(k); });
    }
    GameInit::CountDownTimers(0.02f);
    EXPECT_EQ(sent, (std::vector<std::string>{"RefreshShopRedPoint", "FreeBonusTime", "Refresh_5_SpeedUp",
                                              "ShowFreeBonusTime", "StopSpeedUp"}));
    EXPECT_EQ(p.fFreeGetCarTime, 0.0f);
    // Timers that already stand at zero are passed over, so a second call sends none of the five
    // keys again.
    GameInit::CountDownTimers(0.02f);
    EXPECT_EQ(sent.size(), 5u);
    GameInit::CountDownTimers(0.5f);
    EXPECT_EQ(sent.back(), "SpinTimeComplete");
    // The last call takes off more than was left (0.46 - 0.5), and the timer stops at zero instead
    // of going negative.
    EXPECT_EQ(p.SpinFreeTime, 0.0f);
    // Without a speed-up record the step is skipped.
    p.speedUp.reset();
    GameInit::CountDownTimers(1.0f);
    EXPECT_EQ(sent.size(), 6u);
}

TEST_F(StartupTest, FocusLossAndPauseBothSaveAndResumeAsksForTheLineReward) {
    Start(true);
    ASSERT_TRUE(StepUntil(MainShown, 20.0));
    int lineRewards = 0;
    // The listener is added once the main page is up, so whatever start-up itself sends is not
    // counted.
    MessageMgr::AddListener(MessageKeys::RefreshLineReward, &lineRewards, "count",
                            [&lineRewards]() { ++lineRewards; });
    PlayerDataHolder::Get().nOwnMoney = Decimal(4242);
    rt->SendFocus(false);
    rt->SendPause(true);
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    rt->SendPause(false);
    // Of the three calls above, focus loss, pause and resume, one alone sends the message.
    EXPECT_EQ(lineRewards, 1);
    PlayerData loaded;
    ASSERT_EQ(SaveTool::Load(loaded).status, SaveTool::LoadStatus::Loaded);
    EXPECT_EQ(loaded.nOwnMoney, Decimal(4242));
    // The time on disk equals the one in memory, so the last change to it was also written.
    EXPECT_EQ(loaded.LastOffLineTime(), PlayerDataHolder::Get().LastOffLineTime());
}

}  // namespace

namespace {

// Fields are judged one by one: a missing or mistyped one falls back to its default while its
// neighbours are still read. In the fourth row the number 0 is not a boolean, so isUsedData stays
// true.
TEST(StartupSwitchesTest, SettingsSectionWithDefaultsForWhatIsMissingOrMistyped) {
    struct Case {
        const char* json;
        bool usedData, debug, test;
    } cases[] = {
        {R"({})", true, false, false},
        {R"({"startup": {"isDebug": true}})", true, true, false},
        {R"({"startup": {"isUsedData": false, "isTest": true}})", false, false, true},
        {R"({"startup": {"isDebug": "yes", "isUsedData": 0}})", true, false, false},
        {R"({"startup": []})", true, false, false},
    };
    for (const Case& c : cases) {
        StartupSwitches s = ReadStartupSwitches(nlohmann::json::parse(c.json));
        EXPECT_EQ(s.isUsedData, c.usedData) << c.json;
        EXPECT_EQ(s.isDebug, c.debug) << c.json;
        EXPECT_EQ(s.isTest, c.test) << c.json;
    }
}

TEST(SceneMgrTest, ReportsProgressUntilDoneAndCompletesOnce) {
    // The context is declared outside the block so that it outlives the runtime, which is
    // destroyed at the inner brace.
    Context ctx;
    {
        eng::Runtime rt;
        rt.RegisterScene("Next", [](eng::Runtime&) { eng::GameObject::Create("NextRoot"); });
        eng::GameObject* host = eng::GameObject::Create("LoadingMgr");
        host->AddComponent<LoadingMgr>();
        // The host has to outlast the change to "Next", which would otherwise take it away with
        // the old scene.
        host->SetSurvivesSceneLoad(true);
        SceneMgr* sm = SceneMgr::Inst();
        ASSERT_NE(sm, nullptr);
        EXPECT_EQ(SceneMgr::Inst(), sm);
        int progressCalls = 0, completions = 0;
        // Both callbacks capture locals by reference, so the load has to finish within the frames
        // stepped below.
        sm->LoadSceneAsync(
            "Next", [&] { ++completions; },
            [&](float p) {
                EXPECT_GE(p, 0.0f);
                EXPECT_LE(p, 1.0f);
                ++progressCalls;
            });
        for (int i = 0; i < 10; ++i) rt.Step(1.0f / 60.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_GT(progressCalls, 0);
        EXPECT_EQ(sm->CurAcitveSceneName(), "Next");
        EXPECT_NE(rt.FindRoot("NextRoot"), nullptr);
    }
}

}  // namespace
