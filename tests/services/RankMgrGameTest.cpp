// The leaderboards in the real game against the stand-in game server on loopback: both boards
// with the player's own place, a second ask within the refresh delay served from the cache, a
// quick switch handing each reply to its own board, a dead server leaving the cached list, and
// malformed replies that call back once and cache nothing.
#include <gtest/gtest.h>

#include <string>

#include "data/PlayerDataHolder.h"
#include "services/RankMgr.h"
#include "services/ServerMgr.h"
#include "services/ServerSettings.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/services/LoopbackServer.h"

namespace {

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

class RankMgrGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    static void Boot(GameHarness& game) {
        game.SavePlayerPastTutorial([](PlayerData& p) { p.sPlayerName = "RankTester"; });
        ASSERT_TRUE(game.BootToMainPage());
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20)) << "no login reply";
    }
    // Asks for a board and waits for its one callback; returns how often it ran.
    static int Ask(GameHarness& game, RankType type) {
        auto calls = std::make_shared<int>(0);
        RankMgr::GetInstance().RequestRank(type, [calls] { ++*calls; });
        game.StepUntil([calls] { return *calls > 0; }, 20);
        game.StepSeconds(0.1);
        return *calls;
    }
};

}  // namespace

TEST_F(RankMgrGameTest, BothBoardsCarryThePlayersPlaceAndASecondAskIsServedFromTheCache) {
    GameHarness game;
    Boot(game);
    RankMgr& mgr = RankMgr::GetInstance();
    for (RankType type : {RankType::EndLess, RankType::MapLevel}) {
        SCOPED_TRACE(static_cast<int>(type));
        const int sent = mgr.requestsSent;
        EXPECT_EQ(Ask(game, type), 1);
        EXPECT_EQ(mgr.requestsSent, sent + 1);
        const RankServerData* data = mgr.Cached(type);
        ASSERT_NE(data, nullptr);
        EXPECT_GE(data->result.ranks.size(), 2u);  // the fixture board and the known player
        EXPECT_EQ(data->result.type, static_cast<int>(type));
        ASSERT_GE(data->result.mySort, 0);
        auto mine = mgr.GetMyRankScore(type);
        ASSERT_TRUE(mine.has_value());
        EXPECT_EQ(mine->sort, data->result.mySort);
        EXPECT_GT(mgr.RefreshDelay(type), 0.0f);  // the server's refreshRemainTime
        // Within the delay: answered at once from the cache, nothing sent.
        int again = 0;
        mgr.RequestRank(type, [&again] { ++again; });
        EXPECT_EQ(again, 1);
        EXPECT_EQ(mgr.requestsSent, sent + 1);
    }
}

TEST_F(RankMgrGameTest, AQuickSwitchHandsEachReplyToItsOwnBoardAndADeadServerKeepsTheCache) {
    GameHarness game;
    Boot(game);
    RankMgr& mgr = RankMgr::GetInstance();
    int endless = 0, stage = 0;
    mgr.RequestRank(RankType::EndLess, [&] { ++endless; });
    mgr.RequestRank(RankType::MapLevel, [&] { ++stage; });  // before the first reply
    ASSERT_TRUE(game.StepUntil([&] { return endless > 0 && stage > 0; }, 20));
    game.StepSeconds(0.2);
    EXPECT_EQ(endless, 1);
    EXPECT_EQ(stage, 1);
    ASSERT_NE(mgr.Cached(RankType::EndLess), nullptr);
    ASSERT_NE(mgr.Cached(RankType::MapLevel), nullptr);
    const RankServerData cached = *mgr.Cached(RankType::EndLess);

    // The delay runs out with the frames; the server is gone: one callback, the cache stays.
    game.StepSeconds(mgr.RefreshEndLessRankTime + 1.0);
    EXPECT_EQ(mgr.RefreshEndLessRankTime, 0.0f);
    services_test::RefusedPort dead;
    services_test::SendRequestsTo(dead);
    EXPECT_EQ(Ask(game, RankType::EndLess), 1);
    ASSERT_NE(mgr.Cached(RankType::EndLess), nullptr);
    EXPECT_EQ(*mgr.Cached(RankType::EndLess), cached);
}

TEST_F(RankMgrGameTest, MalformedRepliesCallBackOnceAndCacheNothing) {
    GameHarness game;
    Boot(game);
    RankMgr& mgr = RankMgr::GetInstance();
    // The replies are handed in by the test; the requests sent meanwhile go nowhere.
    services_test::RefusedPort dead;
    services_test::SendRequestsTo(dead);
    struct Case {
        const char* reply;
        bool cached;
    };
    const Case cases[] = {
        {"not json", false},
        {R"({"result":{"STATE":"success","ranks":[],"mySort":-1}})", false},             // no type
        {R"({"result":{"STATE":"success","type":3,"ranks":[],"mySort":-1}})", false},    // no board
        {R"({"result":{"STATE":"success","type":"1","ranks":[],"mySort":-1}})", false},  // text type
        {R"({"result":{"STATE":"success","type":1,"ranks":[{"name":"a","score":"9","sort":0}],"mySort":0}})",
         false},
        {R"({"result":{"STATE":"success","type":1,"ranks":[{"name":"a","score":5,"sort":0.5}],"mySort":0}})",
         false},
        {R"({"result":{"STATE":"success","type":1,"ranks":[{"name":"a","score":5,"sort":0}]}})", false},
        {R"({"result":{"STATE":"fail","type":1,"refreshRemainTime":600}})", false},
        // Any JSON number is a score, a whole one included.
        {R"({"result":{"STATE":"success","type":1,"ranks":[{"name":"a","score":5,"sort":0}],"mySort":0}})",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        PlayerDataHolder::Get().RankDataDic().clear();
        int calls = 0;
        mgr.RequestRank(RankType::EndLess, [&calls] { ++calls; });
        mgr.OnRankBack(RankType::EndLess, c.reply);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(mgr.Cached(RankType::EndLess) != nullptr, c.cached);
        game.StepSeconds(0.5);  // the request's own failure finds no callback waiting
        EXPECT_EQ(calls, 1);
    }
    // A refused reply's refreshRemainTime still holds the board back.
    EXPECT_GT(mgr.RefreshEndLessRankTime, 0.0f);
    auto mine = mgr.GetMyRankScore(RankType::EndLess);
    ASSERT_TRUE(mine.has_value());
    EXPECT_DOUBLE_EQ(mine->score, 5.0);
}
