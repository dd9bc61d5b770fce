// The analytics log's events (keys, order, numbers against texts, the level) and the counter
// events (names, parameters, the two sinks, the log line).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "services/AppLog.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"

namespace {

// Sends events through AppLogEvent and StatEvent and checks what comes out at the other end. An
// AppLogEvent call writes a "type=... param=..." log line and, once AppLog exists and has a
// bridge, hands the same name and JSON to it. A StatEvent call adds to one or two in-memory sinks,
// depending on whether Init has run, and logs a line for some events. The fixture supplies a
// player at level 17, from which the "lev" key is filled, and captures the log.
class AnalyticsEventsTest : public ::testing::Test {
protected:
    // Declared first so that it is destroyed last, after the runtime and the log capture.
    Context m_ctx;
    eng::Runtime rt;
    eng::LogCapture log;
    void SetUp() override {
        auto p = std::make_shared<PlayerData>();
        p->SetiPlayerLv(17);
        PlayerDataHolder::Refresh(p);
    }
    // Clears the runtime's objects while the context and the log capture still exist.
    void TearDown() override { rt.Clear(); }

    // The one "type=... param=..." line of the event, split into its name and its JSON.
    std::pair<std::string, nlohmann::ordered_json> LastEvent() {
        // The loop keeps the latest match, so a table of events can share one log without being
        // cleared between rows.
        std::string line;
        for (const std::string& l : log.Lines())
            if (l.find("type=gt_") != std::string::npos) line = l;
        // For "type=gt_log_in param={"lev":3}" at the start of a line, `at` is 0 and `sep` is 14.
        // The name is the 9 characters from 5 on, and the JSON begins at 21, past the 7 characters
        // of " param=".
        const auto at = line.find("type=");
        const auto sep = line.find(" param=", at);
        EXPECT_NE(sep, std::string::npos) << line;
        // ordered_json keeps the keys as they were written. Plain nlohmann::json would sort them,
        // and a wrong order would go unseen.
        return {line.substr(at + 5, sep - at - 5), nlohmann::ordered_json::parse(line.substr(sep + 7))};
    }
};

struct Case {
    // Held as a function so that building the table logs nothing; the row's event is sent just
    // before LastEvent looks for it.
    std::function<void()> send;
    std::string event;
    std::string json;  // the exact text: key order, numbers and texts
};

// Most rows expect the 17 of the player state. The log-in event writes the level it is given, 3,
// and the level-up event has "belev" and "aflev" in place of "lev".
TEST_F(AnalyticsEventsTest, EveryOperationWritesItsKeysInOrderWithTheCurrentLevel) {
    const std::vector<Case> cases = {
        {[] { AppLogEvent::SendLogIn(3); }, "gt_log_in", R"({"lev":3})"},
        {[] { AppLogEvent::SendAdRequest("激励视频", "免费加速", "加速界面", 0); }, "gt_ad_request",
         R"({"lev":17,"ad_type":"激励视频","ad_position":"免费加速","ad_reason":"加速界面","ad_reasonid":0})"},
        {[] { AppLogEvent::SendAdSend("激励视频", "关卡结算", "普通模式结算界面", 6); }, "gt_ad_send",
         R"({"lev":17,"ad_type":"激励视频","ad_position":"关卡结算","ad_reason":"普通模式结算界面","ad_reasonid":6})"},
        {[] { AppLogEvent::SendAdShow("激励视频", "签到翻倍", "签到界面", 0); }, "gt_ad_show",
         R"({"lev":17,"ad_type":"激励视频","ad_position":"签到翻倍","ad_reason":"签到界面","ad_reasonid":0})"},
        {[] { AppLogEvent::SendLevelUp(4, 120, "race", 5); }, "gt_levelup",
         R"({"belev":4,"get_exp":120,"method":"race","aflev":5})"},
        {[] { AppLogEvent::SendGuide(2, "购买1级车"); }, "gt_guide",
         R"({"lev":17,"guide_id":2,"guide_name":"购买1级车"})"},
        {[] { AppLogEvent::SendActivity("签到奖励", "钻石翻倍奖励", "第3天签到"); }, "gt_activity",
         R"({"lev":17,"reward_type":"签到奖励","reward_name":"钻石翻倍奖励","method":"第3天签到"})"},
        {[] { AppLogEvent::SendStartPlay("普通模式", 7); }, "gt_start_play",
         R"({"lev":17,"ectype_type":"普通模式","ectype_id":7})"},
        {[] { AppLogEvent::SendEndPlay("对战模式", 4, "fail", 812.5, 37, 0, "no"); }, "gt_end_play",
         R"({"lev":17,"ectype_type":"对战模式","ectype_id":4,"result":"fail","duration":37,"kill_num":0,"passed":"no"})"},
        {[] { AppLogEvent::SendRevive("无尽模式", 0, "观看激励视频"); }, "gt_revive",
         R"({"lev":17,"ectype_type":"无尽模式","ectype_id":0,"method":"观看激励视频"})"},
        {[] { AppLogEvent::SendGetCoins("钻石", "任务奖励", 30, 130); }, "gt_get_coins",
         R"({"lev":17,"coin_type":"钻石","method":"任务奖励","coin_num":30,"coin_left":130})"},
        {[] { AppLogEvent::SendCostCoins("钻石", "升级车", 50, 80); }, "gt_cost_coins",
         R"({"lev":17,"coin_type":"钻石","method":"升级车","coin_num":50,"coin_left":80})"},
        {[] { AppLogEvent::SendShopTrade("shop", "card", "gain", 1, "钻石", "200"); }, "gt_shoptrade",
         R"({"lev":17,"shop_type":"shop","item_type":"card","item_name":"gain","item_num":1,"coin_type":"钻石","coin_num":"200"})"},
        {[] { AppLogEvent::SendGetItem("解锁新车", "12车", "合成解锁", 1); }, "gt_get_item",
         R"({"lev":17,"item_type":"解锁新车","item_name":"12车","method":"合成解锁","item_num":1})"},
    };
    for (const Case& c : cases) {
        c.send();
        const auto [name, json] = LastEvent();
        EXPECT_EQ(name, c.event);
        // dump() writes compact JSON and leaves the Chinese texts unescaped, so it can be compared
        // with the raw strings. It also tells a text from a number: the shop trade's "200" keeps
        // its quotes, the 30 of the coins has none.
        EXPECT_EQ(json.dump(), c.json) << c.event;
    }
    // The loop compares JSON that was parsed and written again, which would hide extra spaces;
    // this checks the line as it was logged.
    EXPECT_TRUE(log.Contains(R"(type=gt_log_in param={"lev":3})"));
}

// Sends the same kind of event in three states: no instance, an instance without a bridge, and
// both.
TEST_F(AnalyticsEventsTest, TheBridgeGetsTheEventOnlyWhenItExists) {
    AppLogEvent::SendGuide(1, "第一关通关");  // no instance yet: nothing to hand to
    AppLogEvent::Init();
    ASSERT_NE(AppLog::Instance(), nullptr);
    AppLog* first = AppLog::Instance();
    AppLogEvent::Init();  // once only
    EXPECT_EQ(AppLog::Instance(), first);
    EXPECT_EQ(first->GetGameObject().Name(), "AppLog");
    EXPECT_TRUE(first->GetGameObject().SurvivesSceneLoad());

    std::vector<std::string> bridged;
    AppLogEvent::SendGuide(1, "第一关通关");  // instance without bridge object: ends there
    first->SetBridge([&](const std::string& method, const std::string& name, const std::string& json) {
        bridged.push_back(method + " " + name + " " + json);
    });
    AppLogEvent::SendGuide(4, "新手引导完成");
    // Just the last event is here, so the two sent earlier were not queued for the bridge.
    EXPECT_EQ(bridged, (std::vector<std::string>{
                           R"(OnAppLogEvent gt_guide {"lev":17,"guide_id":4,"guide_name":"新手引导完成"})"}));
    // Logging does not depend on the bridge: all three calls left their line.
    EXPECT_EQ(log.Count("type=gt_guide"), 3u);
}

TEST_F(AnalyticsEventsTest, CounterEventsNamesParametersSinksAndLogLines) {
    StatEvent::SendStat(StatEventType::first_start_loading);  // before the start-up call
    StatEvent::Init(nullptr);
    EXPECT_TRUE(StatEvent::IsEventInit());
    StatEvent::SendStat(StatEventType::enter_game);
    // The first number is the count of losses and the second the map. 2 gives the parameter
    // LoseCount_2, while 0 counts as a win and gives WinCount; the event name is finish_map_7 both
    // times.
    StatEvent::SendFinishMap(2, 7);
    StatEvent::SendFinishMap(0, 7);
    StatEvent::SendFinishMultiMap(1, 3);
    StatEvent::SendBuyGainCard(2);
    StatEvent::SendBuyDiscountCard(1);
    StatEvent::SendTimeItem(5);
    StatEvent::SendUnlockNewCar(12);
    StatEvent::SendWatchVideoWinCsj();

    const std::vector<StatEvent::Sent>& all = StatEvent::SecondSink();
    // Ten calls, ten entries: the second sink also took the one sent before Init. ASSERT stops the
    // test here, since the checks below index into the list.
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(StatEvent::SentEvents(),
              (std::vector<std::string>{"first_start_loading", "enter_game", "finish_map_7", "finish_map_7",
                                        "finish_multimap_3", "buy_gaincard_2", "buy_discount_card_1",
                                        "TimeItem_5", "unlock_new_car_12", "watch_video_win_csj"}));
    EXPECT_EQ(all[2].params, (StatEvent::Params{{"LoseCount_2", "lose"}}));
    EXPECT_EQ(all[3].params, (StatEvent::Params{{"WinCount", "win"}}));
    EXPECT_EQ(all[4].params, (StatEvent::Params{{"LoseCount_1", "lose"}}));
    EXPECT_TRUE(all[5].params.empty());
    // The first sink takes events only after the start-up call.
    ASSERT_EQ(StatEvent::FirstSink().size(), 9u);
    // The early first_start_loading is not added later by Init, so this sink begins with the next
    // event and holds nine.
    EXPECT_EQ(StatEvent::FirstSink().front().name, "enter_game");
    // Events built from a name log it; those of a type do not.
    EXPECT_EQ(log.Count("SendEvent=finish_map_7"), 2u);
    EXPECT_EQ(log.Count("SendEvent=unlock_new_car_12"), 1u);
    EXPECT_EQ(log.Count("SendEvent=enter_game"), 0u);
}

// A type's name is also the name its event is sent under, as enter_game shows above. The spellings
// are therefore compared letter for letter, odd ones included, and changing one changes what is
// sent.
TEST(StatEventTypeTest, FiftySixNamesInOrder) {
    EXPECT_EQ(kStatEventTypeCount, 56u);
    EXPECT_EQ(ToName(StatEventType::Invail), "Invail");
    EXPECT_EQ(ToName(StatEventType::frist_finish_map), "frist_finish_map");
    EXPECT_EQ(ToName(StatEventType::fourfoldGet_video_csj), "fourfoldGet_video_csj");
    EXPECT_EQ(ToName(StatEventType::CAR_LEVEL), "CAR_LEVEL");
    // Pins the number as well as the name, so a type put in ahead of this one cannot shift it
    // unnoticed.
    EXPECT_EQ(static_cast<int>(StatEventType::enter_endless), 43);
}

}  // namespace
