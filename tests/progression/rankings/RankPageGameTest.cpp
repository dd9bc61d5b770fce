// The rank page in the real game against the stand-in game server on loopback, opened by the main
// page's rank button: both boards with the player's own line, a second open within the refresh
// delay drawn from the cache, a quick switch giving each board its own reply, a dead server
// leaving the cached list and closing the mask, offline showing "NotNetwork" and sending nothing;
// the drawing rules of the entries; and a picture at 540x960.
#include <gtest/gtest.h>

#include <string>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/rankings/RankListView.h"
#include "progression/rankings/RankRules.h"
#include "progression/rankings/UIRank.h"
#include "services/RankMgr.h"
#include "services/ServerMgr.h"
#include "services/ServerSettings.h"
#include "tests/common/GameHarness.h"
#include "tests/common/TempDataFolder.h"
#include "tests/common/TestOutput.h"
#include "tests/services/LoopbackServer.h"
#include "ui/UIMask.h"
#include "ui/UIPageMgr.h"
#include "ui/VerticalScrollMove.h"

namespace {

constexpr const char* kRankBtn = "*/rightTopNode/RankBtn";
constexpr const char* kStageTab = "*/UIRank/Content/Toggles/Toggle1/Background";
constexpr const char* kEndlessTab = "*/UIRank/Content/Toggles/Toggle/Background";

bool LoggedIn() {
    return ServerMgr::GetInstance().LoginData.has_value();
}

bool MaskShown() {
    UIMask* m = UIMask::inst();
    return m && m->isActived;
}

std::string TextOf(const eng::Ref<eng::Text>& t) {
    return t ? t->GetText() : std::string("<none>");
}

class RankPageGameTest : public ::testing::Test {
protected:
    TempDataFolder folder;

    static void Boot(GameHarness& game) {
        game.SavePlayerPastTutorial();
        ASSERT_TRUE(game.BootToMainPage());
        ASSERT_TRUE(game.StepUntil(LoggedIn, 20)) << "no login reply";
    }
    static UIRank* Open(GameHarness& game) {
        EXPECT_TRUE(game.Drive().Tap(kRankBtn));
        game.StepSeconds(0.4);
        UIRank* page = UIPageMgr::Get<UIRank>();
        EXPECT_TRUE(page && page->IsShowing());
        return page;
    }
    static void WaitLoaded(GameHarness& game) {
        EXPECT_TRUE(game.StepUntil([] { return !MaskShown(); }, 20)) << "the mask stuck";
        game.StepSeconds(0.3);
    }
};

}  // namespace

TEST(RankRulesTest, EntriesDrawTheirPlaceScoreAndScrollRow) {
    EXPECT_EQ(RankRules::ScoreText(RankType::EndLess, 1234.9), "1234m");
    EXPECT_EQ(RankRules::ScoreText(RankType::EndLess, 0.0), "0m");
    struct Place {
        int place;
        const char* icon;
        const char* bg;
    };
    for (const Place& p :
         {Place{1, "UIAtlas/Rank/rank1", "UIAtlas/Rank/rankbg"},
          Place{3, "UIAtlas/Rank/rank3", "UIAtlas/Rank/rankbg"}, Place{4, "", "UIAtlas/Rank/rankbg"},
          Place{10, "", "UIAtlas/Rank/rankbg"}, Place{11, "", "UIAtlas/Common/tyt"}}) {
        EXPECT_EQ(RankRules::IconSprite(p.place), p.icon) << p.place;
        EXPECT_EQ(RankRules::BackgroundSprite(p.place), p.bg) << p.place;
    }
    for (auto [index, row] : {std::pair{0, 0}, {7, 0}, {8, 0}, {9, 2}, {20, 13}})
        EXPECT_EQ(RankRules::ScrollRow(index), row) << index;
}

TEST_F(RankPageGameTest, BothBoardsShowThePlayersLineAndASecondOpenIsDrawnFromTheCache) {
    GameHarness game;
    Boot(game);
    RankMgr& mgr = RankMgr::GetInstance();
    UIRank* page = Open(game);
    ASSERT_NE(page, nullptr);
    WaitLoaded(game);
    EXPECT_EQ(mgr.requestsSent, 1);
    const std::string me = ServerMgr::GetInstance().LoginData->result.playerName;
    const RankServerData* endless = mgr.Cached(RankType::EndLess);
    ASSERT_NE(endless, nullptr);
    ASSERT_GE(endless->result.mySort, 0);
    EXPECT_EQ(TextOf(page->myRank), std::to_string(endless->result.mySort + 1));
    EXPECT_EQ(TextOf(page->myName), me);
    EXPECT_FALSE(page->myName->RichText());
    EXPECT_NE(TextOf(page->refreshTime).find("10:00"), std::string::npos) << TextOf(page->refreshTime);
    // The list scrolled to the player: the first entry drawn is the one 7 rows above it, its
    // name as plain text, without a medal beyond the third place.
    ASSERT_TRUE(page->endlessView && page->endlessView->m_List);
    const int row = RankRules::ScrollRow(RankRules::MyIndex(*endless));
    EXPECT_EQ(page->endlessView->scrolledToRow, row);
    RankItem* item = nullptr;
    for (int r = 0; r < page->endlessView->m_List->CreatedEntries() && !item; ++r)
        for (UIListItem* e : page->endlessView->m_List->RowAt(r))
            if (e && e->CurIndex == row) item = dynamic_cast<RankItem*>(e);
    ASSERT_NE(item, nullptr);
    const RankScoreData& shown = endless->result.ranks[static_cast<std::size_t>(row)];
    EXPECT_EQ(TextOf(item->rankTxt), std::to_string(shown.sort + 1));
    EXPECT_EQ(TextOf(item->nameTxt), shown.name);
    EXPECT_FALSE(item->nameTxt->RichText());
    EXPECT_EQ(item->rankIcon->GetGameObject().ActiveSelf(), shown.sort < 3);

    ASSERT_TRUE(game.Drive().Tap(kStageTab));
    WaitLoaded(game);
    EXPECT_EQ(mgr.requestsSent, 2);
    const RankServerData* stage = mgr.Cached(RankType::MapLevel);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(TextOf(page->myRank), std::to_string(stage->result.mySort + 1));
    EXPECT_FALSE(page->endlessView->Owner()->ActiveSelf());
    EXPECT_TRUE(page->stageView->Owner()->ActiveSelf());

    // Closed and opened again within the delay: no request, the same lines.
    UIPageMgr::ClosePage<UIRank>();
    game.StepSeconds(0.5);
    page = Open(game);
    WaitLoaded(game);
    ASSERT_TRUE(game.Drive().Tap(kEndlessTab));
    WaitLoaded(game);
    EXPECT_EQ(mgr.requestsSent, 2);
    EXPECT_EQ(TextOf(page->myRank), std::to_string(endless->result.mySort + 1));
}

TEST_F(RankPageGameTest, AQuickSwitchGivesEachBoardItsReplyAndADeadServerLeavesTheCachedList) {
    GameHarness game;
    Boot(game);
    RankMgr& mgr = RankMgr::GetInstance();
    UIRank* page = Open(game);
    ASSERT_NE(page, nullptr);
    // The stage tab before the endless reply is in: both replies land on their own boards.
    ASSERT_TRUE(game.Drive().Tap(kStageTab));
    WaitLoaded(game);
    game.StepSeconds(0.5);
    ASSERT_NE(mgr.Cached(RankType::EndLess), nullptr);
    ASSERT_NE(mgr.Cached(RankType::MapLevel), nullptr);
    EXPECT_EQ(mgr.Cached(RankType::EndLess)->result.type, 1);
    EXPECT_EQ(mgr.Cached(RankType::MapLevel)->result.type, 2);
    EXPECT_FALSE(MaskShown());

    // Stale and the server gone: the mask closes and the cached list stays on show.
    const RankServerData cached = *mgr.Cached(RankType::EndLess);
    mgr.RefreshEndLessRankTime = 0;
    services_test::RefusedPort dead;
    services_test::SendRequestsTo(dead);
    ASSERT_TRUE(game.Drive().Tap(kEndlessTab));
    EXPECT_TRUE(MaskShown());
    WaitLoaded(game);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(*mgr.Cached(RankType::EndLess), cached);
    EXPECT_EQ(TextOf(page->myRank), std::to_string(cached.result.mySort + 1));
}

TEST_F(RankPageGameTest, OfflineShowsNotNetworkAndSendsNothing) {
    GameHarness game;
    Boot(game);
    GameConst::SetReachabilitySource([] { return NetworkReachability::NotReachable; });
    UIRank* page = Open(game);
    ASSERT_NE(page, nullptr);
    game.StepSeconds(0.5);
    EXPECT_EQ(RankMgr::GetInstance().requestsSent, 0);
    EXPECT_FALSE(MaskShown());
    EXPECT_EQ(TextOf(page->endlessView->m_NetText), "Network unavailable, please check your connection");
    EXPECT_FALSE(page->endlessView->m_List->GetGameObject().ActiveSelf());
    EXPECT_EQ(TextOf(page->myRank), "---");
    EXPECT_EQ(TextOf(page->myName), "---");
    GameConst::SetReachabilitySource({});
}

TEST_F(RankPageGameTest, ThePageReadsWellAt540x960) {
    GameHarness game(eng::DateTime(2026, 3, 1, 10, 0, 0), 540, 960);
    Boot(game);
    ASSERT_NE(Open(game), nullptr);
    WaitLoaded(game);
    EXPECT_TRUE(game.Drive().Screenshot((TestOutputDir("rank_shots") / "rank_endless.png").string()));
    ASSERT_TRUE(game.Drive().Tap(kStageTab));
    WaitLoaded(game);
    EXPECT_TRUE(game.Drive().Screenshot((TestOutputDir("rank_shots") / "rank_stage.png").string()));
}
