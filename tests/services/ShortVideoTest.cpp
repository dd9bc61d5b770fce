// Screen recording and short-video sharing: the bridge's record state machine, the SDK's answer
// texts and how they are split, the share calls, the bridge without an SDK, the desktop
// stand-in (cannot record, every request fails clearly) and the game's manager that starts a
// recording and shares the last one with the keys of the settings.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "platform/ShortVideoSdk.h"
#include "services/AdSdks.h"
#include "services/ScreenRecordMgr.h"
#include "services/ThirdPartAds.h"
#include "services/ThirdPartDouYinShare.h"
#include "tests/common/GameHarness.h"

namespace {

// Drives the recording and sharing bridge with a scripted SDK that notes each call and sends back
// answers on demand. Requests reach the SDK at once, while its answers wait for the next game
// step, so the tests send an answer, step the game and then look at the callbacks, the log and the
// record state. The bridge refuses a request that does not fit its state without asking the SDK.
// The manager sits on top: it starts recordings through the bridge, remembers whether the last one
// succeeded and shares that one with keys read from the settings.
struct Failure {
    int code = 0;
    std::string message;
    bool operator==(const Failure&) const = default;
};

// The fixture shares ownership of the scripted SDK, so a test can take it out of AdSdks and still
// read what was called on it.
class ShortVideoTest : public ::testing::Test {
protected:
    GameHarness game;
    std::shared_ptr<plat::ScriptedShortVideo> sdk = std::make_shared<plat::ScriptedShortVideo>();
    ThirdPartDouYinShare* bridge = nullptr;
    std::vector<Failure> fails;
    std::vector<std::string> finished;

    void SetUp() override {
        // A space, a slash, an ampersand and a letter outside ASCII each need escaping in the
        // share link that is checked further down.
        game.Rt().Device().uniqueId = "dev 7/&ü";
        AdSdks::Get().shortVideo = sdk;
        bridge = ThirdPartDouYinShare::GetInstance();
        ASSERT_NE(bridge, nullptr);
    }
    // Adds to a list instead of keeping the last value, so the tests also notice a failure that is
    // reported twice or out of order.
    ThirdPartDouYinShare::FailAction Fail() {
        return [this](int code, const std::string& message) { fails.push_back({code, message}); };
    }
    ThirdPartDouYinShare::PathAction Finish() {
        return [this](const std::string& path) { finished.push_back(path); };
    }
};

}  // namespace

TEST_F(ShortVideoTest, RecordFollowsTheStateTableAndRefusesTheRest) {
    using S = RecordState;
    using T = RecordType;
    // In a refused row `to` equals `from` and `call` is empty. A paused recording cannot be
    // finished directly: it has to be resumed first.
    struct Case {
        S from;
        T type;
        bool allowed;
        S to;
        const char* call;
    } cases[] = {
        {S::Invail, T::Start, true, S::Running, "StartRecord"},
        {S::Finish, T::Start, true, S::Running, "StartRecord"},
        {S::Running, T::Pause, true, S::Pause, "PauseRecord"},
        {S::Running, T::Finish, true, S::Finish, "StopRecord"},
        {S::Pause, T::Resume, true, S::Running, "ResumeRecord"},
        {S::Running, T::Start, false, S::Running, ""},
        {S::Running, T::Resume, false, S::Running, ""},
        {S::Pause, T::Pause, false, S::Pause, ""},
        {S::Pause, T::Finish, false, S::Pause, ""},
        {S::Pause, T::Start, false, S::Pause, ""},
        {S::Invail, T::Pause, false, S::Invail, ""},
        {S::Invail, T::Resume, false, S::Invail, ""},
        {S::Invail, T::Finish, false, S::Invail, ""},
        {S::Finish, T::Finish, false, S::Finish, ""},
        {S::Finish, T::Pause, false, S::Finish, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " + " << int(c.type));
        sdk->calls.clear();
        fails.clear();
        // The state is forced, so a row does not depend on the rows before it or on a way to reach
        // that state.
        bridge->m_RecordState = c.from;
        bridge->Record(c.type, {}, Fail());
        // The state changes with the request itself; no frame has run and the SDK has answered
        // nothing yet.
        EXPECT_EQ(bridge->m_RecordState, c.to);
        if (c.allowed) {
            EXPECT_EQ(sdk->calls, std::vector<std::string>{c.call});
            EXPECT_TRUE(fails.empty());
        } else {
            EXPECT_TRUE(sdk->calls.empty());
            // The bridge's own refusal is reported inside the call, unlike an answer of the SDK,
            // which needs a frame.
            EXPECT_EQ(fails, (std::vector<Failure>{{-1, "RecordType Invail"}}));
        }
    }
    // A refused request without a fail callback is only refused.
    bridge->m_RecordState = S::Invail;
    // Both callbacks are left out, so the refusal has nobody to report to and must not call an
    // empty function.
    bridge->Record(T::Pause);
    EXPECT_EQ(bridge->m_RecordState, S::Invail);
}

TEST_F(ShortVideoTest, TheStartKeepsTheCallbacksThatTheSdkAnswersReach) {
    eng::LogCapture log;
    bridge->Record(RecordType::Start, Finish(), Fail());
    // Later requests do not replace the start's callbacks.
    bridge->Record(
        RecordType::Pause, [](const std::string&) { FAIL(); }, [](int, const std::string&) { FAIL(); });
    bridge->Record(RecordType::Resume);
    bridge->Record(RecordType::Finish);
    sdk->SendRecordFinish("/sdcard/ShortVideo/1.mp4");
    EXPECT_TRUE(finished.empty());  // handed out by the next frame
    game.Step();
    EXPECT_EQ(finished, std::vector<std::string>{"/sdcard/ShortVideo/1.mp4"});
    EXPECT_TRUE(log.Contains("RecordFinish:/sdcard/ShortVideo/1.mp4"));
    EXPECT_EQ(bridge->m_RecordState, RecordState::Finish);

    // A finished recording may be followed by a new one; a failure the SDK reports ends it.
    bridge->Record(RecordType::Start, Finish(), Fail());
    sdk->SendRecordFail("7|disk full");
    game.Step();
    // Exactly one entry: the first recording, which went well, reported no failure.
    EXPECT_EQ(fails, (std::vector<Failure>{{7, "disk full"}}));
    EXPECT_TRUE(log.Contains("RecordFail:7,disk full"));
    // A failure leads to Invail, not to Finish. The state table allows a Start from either, which
    // the next request relies on.
    EXPECT_EQ(bridge->m_RecordState, RecordState::Invail);
    bridge->Record(RecordType::Start, Finish(), Fail());
    EXPECT_EQ(bridge->m_RecordState, RecordState::Running);

    // A recording the SDK ends by itself is finished.
    sdk->SendRecordFinish("/sdcard/ShortVideo/2.mp4");
    game.Step();
    EXPECT_EQ(bridge->m_RecordState, RecordState::Finish);
    EXPECT_EQ(finished.back(), "/sdcard/ShortVideo/2.mp4");
}

TEST_F(ShortVideoTest, AnswerTextsAreSplitAtTheSplitSignal) {
    // The part before the first bar must be a whole int. "-3|a|b" gives -3 and "a|b", since later
    // bars belong to the message. If the part is no int, the code is -1 and the message is the
    // entire text, bar included: "7 |m" fails on its space, and 99999999999 is beyond the
    // 2147483647 that a 32-bit int can hold.
    const std::pair<std::string, Failure> cases[] = {
        {"7|disk full", {7, "disk full"}},
        {"-3|a|b", {-3, "a|b"}},
        {"0|", {0, ""}},
        {"x|y", {-1, "x|y"}},
        {"no code", {-1, "no code"}},
        {"|message", {-1, "|message"}},
        {"7 |m", {-1, "7 |m"}},
        {"99999999999|too big", {-1, "99999999999|too big"}},
        {"", {-1, ""}},
    };
    for (const auto& [text, want] : cases) {
        const auto [code, message] = ThirdPartDouYinShare::SplitFailure(text);
        EXPECT_EQ((Failure{code, message}), want) << text;
    }

    std::vector<bool> answers;
    eng::LogCapture log;
    bridge->ShareVideoToDouYin(
        "/v.mp4", [&](bool stayed) { answers.push_back(stayed); }, Fail(), "n", "", "id", "url");
    // Six answers to a single share. "true", "false" and "True" are understood; "yes", "1" and the
    // empty text reach no callback and are logged instead, which makes the 3 log lines counted
    // below.
    for (const char* text : {"true", "false", "True", "yes", "1", ""}) sdk->SendShareSuccess(text);
    game.Step();
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(log.Count("ShareSuccess: not a true/false answer"), 3u);
}

TEST_F(ShortVideoTest, SharesHandTheSdkTheirPathsAndAppAndReportEveryAnswer) {
    eng::LogCapture log;
    int successes = 0;
    bridge->SharePicToDouYin(
        {"/a.png", "/b.png"}, [&](bool) { ++successes; }, Fail(), "Game", "desc", "app-id", "link://x");
    // No step is needed before this check: the share is handed to the SDK within the call. The
    // ASSERT guards the indexing that follows.
    ASSERT_EQ(sdk->shares.size(), 1u);
    EXPECT_FALSE(sdk->shares[0].video);
    EXPECT_EQ(sdk->shares[0].paths, (std::vector<std::string>{"/a.png", "/b.png"}));
    EXPECT_EQ(sdk->shares[0].app.name, "Game");
    EXPECT_EQ(sdk->shares[0].app.description, "desc");
    EXPECT_EQ(sdk->shares[0].app.id, "app-id");
    EXPECT_EQ(sdk->shares[0].app.url, "link://x");
    sdk->SendShareFail("12|user cancelled");
    // A saved video has no callback of its own; its path is logged and added to m_VideoSavePaths.
    sdk->SendVideoSave("/sdcard/ShortVideo/3.mp4");
    game.Step();
    EXPECT_EQ(fails, (std::vector<Failure>{{12, "user cancelled"}}));
    EXPECT_TRUE(log.Contains("ShareFail:12,user cancelled"));
    EXPECT_TRUE(log.Contains("VideoSave:/sdcard/ShortVideo/3.mp4"));
    EXPECT_EQ(bridge->m_VideoSavePaths, std::vector<std::string>{"/sdcard/ShortVideo/3.mp4"});

    // A later share's callbacks replace the earlier ones.
    bridge->ShareVideoToDouYin(
        "/v.mp4", [&](bool) { successes += 10; }, Fail(), "Game", "", "app-id", "link://y");
    ASSERT_EQ(sdk->shares.size(), 2u);
    EXPECT_TRUE(sdk->shares[1].video);
    EXPECT_EQ(sdk->shares[1].paths, std::vector<std::string>{"/v.mp4"});
    sdk->SendShareSuccess("true");
    game.Step();
    // The first callback adds 1 and the second 10, so the sum tells which ones ran: 11 would mean
    // that the replaced callback was still reached.
    EXPECT_EQ(successes, 10);
    EXPECT_TRUE(bridge->IsCanRecord());
    EXPECT_EQ(bridge->GetDouYinShareDir(), "/sdcard/ShortVideo");
}

TEST_F(ShortVideoTest, WithoutAnSdkEveryCallIsANoOpThatReportsFailure) {
    // Removed after the bridge was made, so this works only if the bridge looks the SDK up when it
    // is called instead of keeping its own pointer.
    AdSdks::Get().shortVideo.reset();
    bridge->Record(RecordType::Start, Finish(), Fail());
    EXPECT_EQ(bridge->m_RecordState, RecordState::Invail);
    bridge->SharePicToDouYin({"/a.png"}, {}, Fail(), "n", "", "id", "url");
    bridge->ShareVideoToDouYin("/v.mp4", {}, Fail(), "n", "", "id", "url");
    const Failure none{ThirdPartDouYinShare::kNoSdk, ThirdPartDouYinShare::kNoSdkMessage};
    // All three failures are already there without a step, as no SDK exists to answer later.
    EXPECT_EQ(fails, (std::vector<Failure>{none, none, none}));
    EXPECT_FALSE(bridge->IsCanRecord());
    EXPECT_EQ(bridge->GetDouYinShareDir(), "");
    game.Step();
    EXPECT_TRUE(sdk->calls.empty());
}

TEST_F(ShortVideoTest, TheDesktopStandInCannotRecordAndFailsEveryRequestClearly) {
    AdSdks::Get().shortVideo = std::make_shared<plat::DesktopShortVideo>();
    eng::LogCapture log;
    // The manager finds out that recording is impossible before it requests anything, so it
    // returns false and the bridge's state stays untouched.
    EXPECT_FALSE(ScreenRecordMgr::Instance().StartRecord());
    EXPECT_TRUE(log.Contains("无法录屏，当前设备不支持"));
    EXPECT_EQ(bridge->m_RecordState, RecordState::Invail);
    EXPECT_EQ(bridge->GetDouYinShareDir(), "");

    // Asked directly, the stand-in reports the failure in the next frame.
    bridge->Record(RecordType::Start, Finish(), Fail());
    bridge->ShareVideoToDouYin("/v.mp4", {}, Fail(), "n", "", "id", "url");
    EXPECT_TRUE(fails.empty());
    game.Step();
    constexpr int kCode = plat::DesktopShortVideo::kUnsupported;
    EXPECT_EQ(fails, (std::vector<Failure>{{kCode, plat::DesktopShortVideo::kRecordMessage},
                                           {kCode, plat::DesktopShortVideo::kShareMessage}}));
    // The failed start leaves the bridge in a state from which a new Start is allowed.
    EXPECT_EQ(bridge->m_RecordState, RecordState::Invail);
}

TEST_F(ShortVideoTest, TheManagerRecordsAndSharesTheLastVideoWithTheSettingsKeys) {
    ScreenRecordMgr& mgr = ScreenRecordMgr::Instance();
    std::string error;
    ASSERT_TRUE(mgr.ReadShareSettings(
        nlohmann::json{
            {"shortVideo", {{"clientKey", "ck0123456789abcdef"}, {"platformKey", "PK0123456789ABCDEF"}}}},
        error))
        << error;
    eng::LogCapture log;
    // Nothing has been recorded yet, so this only logs and the SDK sees no share.
    mgr.ShareLastVideo();
    EXPECT_TRUE(log.Contains("录制失败，无法分享！"));
    EXPECT_TRUE(sdk->shares.empty());

    sdk->canRecord = false;
    // Refused ahead of the bridge: the list of SDK calls stays empty.
    EXPECT_FALSE(mgr.StartRecord());
    EXPECT_TRUE(sdk->calls.empty());
    sdk->canRecord = true;
    EXPECT_TRUE(mgr.StartRecord());
    EXPECT_EQ(sdk->calls, std::vector<std::string>{"StartRecord"});
    sdk->SendRecordFinish("/sdcard/ShortVideo/9.mp4");
    game.Step();
    EXPECT_TRUE(mgr.m_IsRecordSucceed);
    EXPECT_EQ(mgr.m_LastPath, "/sdcard/ShortVideo/9.mp4");
    EXPECT_TRUE(log.Contains("FinishCallBack path=/sdcard/ShortVideo/9.mp4"));

    mgr.ShareLastVideo();
    ASSERT_EQ(sdk->shares.size(), 1u);
    const auto& share = sdk->shares[0];
    EXPECT_TRUE(share.video);
    EXPECT_EQ(share.paths, std::vector<std::string>{"/sdcard/ShortVideo/9.mp4"});
    EXPECT_EQ(share.app.name, "Tarrowmark游戏站");
    EXPECT_EQ(share.app.description, "");
    EXPECT_EQ(share.app.id, "ck0123456789abcdef");
    // The device id is escaped byte by byte in UTF-8: the space becomes %20, the slash %2F, the
    // ampersand %26 and ü the two bytes %C3%BC. A bare ampersand would end the device_id parameter
    // early.
    EXPECT_EQ(share.app.url,
              "minigame://launch?client_key=ck0123456789abcdef&platform_key=PK0123456789ABCDEF"
              "&device_id=dev%207%2F%26%C3%BC");
    // Both kinds of answer to the one share are sent here; the manager's callbacks are checked
    // through the lines they log.
    sdk->SendShareSuccess("false");
    sdk->SendShareFail("-5|network");
    game.Step();
    EXPECT_TRUE(log.Contains("ShareSucceedCallback isSucceed=False"));
    EXPECT_TRUE(log.Contains("ShareFailCallBack code=-5,msg=network"));

    // A failed recording leaves nothing to share.
    EXPECT_TRUE(mgr.StartRecord());
    sdk->SendRecordFail("3|interrupted");
    game.Step();
    // The flag from the earlier good recording must be cleared, or the next call would share 9.mp4
    // again; the count of shares stays at 1.
    EXPECT_FALSE(mgr.m_IsRecordSucceed);
    EXPECT_TRUE(log.Contains("FailCallBack code=3,msg=interrupted"));
    mgr.ShareLastVideo();
    EXPECT_EQ(sdk->shares.size(), 1u);

    // Neither the device id, raw or escaped, nor the platform key may reach the log, although both
    // are part of the link that was just shared.
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("dev 7"), std::string::npos) << line;
        EXPECT_EQ(line.find("dev%207"), std::string::npos) << line;
        EXPECT_EQ(line.find("PK0123456789ABCDEF"), std::string::npos) << line;
    }
}

TEST_F(ShortVideoTest, ShareKeysAreReadFromTheSettingsAndBadOnesNamedWithoutTheirValue) {
    ScreenRecordMgr& mgr = ScreenRecordMgr::Instance();
    std::string error;
    const nlohmann::json good = {{"clientKey", "ck0123456789abcdef"}, {"platformKey", "PK0123456789ABCDEF"}};
    // A valid key here has 18 characters. The rows try a missing key, one of 17 characters, a
    // punctuation mark, a number instead of text, and a key that is 18 bytes long only because ü
    // takes two, so a check of the byte length alone would let it through. With both keys missing,
    // the client key is the one named.
    const std::pair<nlohmann::json, const char*> bad[] = {
        {nlohmann::json::object(), "shortVideo.clientKey"},
        {{{"clientKey", "ck0123456789abcde"}, {"platformKey", "PK0123456789ABCDEF"}}, "shortVideo.clientKey"},
        {{{"clientKey", "ck0123456789abcdef"}, {"platformKey", "PK0123456789ABCDE!"}},
         "shortVideo.platformKey"},
        {{{"clientKey", "ck0123456789abcdef"}, {"platformKey", 12}}, "shortVideo.platformKey"},
        {{{"clientKey", "ck012345678ü9abcd"}, {"platformKey", "PK0123456789ABCDEF"}}, "shortVideo.clientKey"},
    };
    // Good keys are loaded first, so the loop can show that a refused section leaves the client
    // key as it was.
    ASSERT_TRUE(mgr.ReadShareSettings({{"shortVideo", good}}, error));
    for (const auto& [section, key] : bad) {
        error.clear();
        EXPECT_FALSE(mgr.ReadShareSettings({{"shortVideo", section}}, error)) << section.dump();
        // rfind with position 0 matches only at the start, so the message has to begin with the
        // name of the bad setting.
        EXPECT_EQ(error.rfind(key, 0), 0u) << error;
        EXPECT_EQ(error.find("PK0123"), std::string::npos) << error;
        EXPECT_EQ(mgr.clientKey, "ck0123456789abcdef");  // left as it was
    }
    mgr.clientKey.clear();
    eng::LogCapture log;
    // Forced to true so that the empty client key is the only reason left for not sharing.
    mgr.m_IsRecordSucceed = true;
    mgr.ShareLastVideo();
    EXPECT_TRUE(sdk->shares.empty());
    EXPECT_TRUE(log.Contains("no share keys"));
}

// The start-up makes the bridge on the desktop stand-in (kept across scene loads) and nothing
// records, shares or starts the older ad facade.
TEST(ShortVideoGameTest, TheStartUpMakesTheBridgeAndTheRoadStaysIdle) {
    GameHarness game;
    ASSERT_TRUE(game.BootToMainPage());
    ThirdPartDouYinShare* bridge = ThirdPartDouYinShare::GetInstance();
    ASSERT_NE(bridge, nullptr);
    EXPECT_TRUE(bridge->Owner()->SurvivesSceneLoad());
    EXPECT_EQ(bridge->Owner()->Name(), "ThirdPartDouYinShare");
    EXPECT_EQ(bridge->m_RecordState, RecordState::Invail);
    // The cast gives null both for another SDK type and for an empty pointer, so this one check
    // covers the two.
    EXPECT_NE(dynamic_cast<plat::DesktopShortVideo*>(AdSdks::Get().shortVideo.get()), nullptr);
    EXPECT_FALSE(ThirdPartAds::g_Instance());
    std::string error;
    // Runs the game's own settings through the same key checks as above, so a malformed key in
    // them fails here.
    EXPECT_TRUE(ScreenRecordMgr::Instance().ReadShareSettings(game.Settings(), error)) << error;
    EXPECT_EQ(ScreenRecordMgr::Instance().clientKey.size(), 18u);
    EXPECT_FALSE(ScreenRecordMgr::Instance().StartRecord());
}
