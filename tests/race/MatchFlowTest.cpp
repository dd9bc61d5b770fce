// How a match race is decided: the player first over the line wins after the victory
// sequence, a player behind an AI car takes the loss road 3.4 s after crossing the line, and a
// player car that dies loses at once without a revive offer; every end clears the AI cars.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include "data/ConfKey.h"
#include "engine/store/Prefs.h"
#include "race/car/CarControl.h"
#include "tests/race/MatchRaceFixture.h"

namespace {

class MatchFlowTest : public MatchRaceTest {
protected:
    // Steers the player to the line; the frame count of the drive.
    int DriveToTheLine(CarControl* player) {
        int frames = 0;
        for (; frames < 60 * 120 && !player->isFinish() && !player->isDie(); ++frames) {
            SteerPlayer();
            game->Step(1);
        }
        return frames;
    }
    // Seconds from now until the match end page opens (at most `limit`).
    double UntilEndPage(double limit) {
        double t = 0;
        while (Shown(RacePages::UIMacthEndFight) == 0 && t < limit) {
            game->Step(1);
            t += kDt;
        }
        return t;
    }
    bool EndPageSaid(bool won) const {
        for (const auto& p : pages)
            if (p.first == RacePages::UIMacthEndFight) return std::any_cast<bool>(p.second) == won;
        return false;
    }
    bool AllAICarsFree() {
        for (auto& a : RaceCarMgr::Instance().AIList())
            if (a && !a->isInvailAI()) return false;
        return true;
    }
};

TEST_F(MatchFlowTest, APlayerBehindAnAICarLosesThreePointFourSecondsAfterCrossingTheLine) {
    CarControl* player = Start(2, 4);
    ASSERT_NE(player, nullptr);
    FasterAICars(2);
    DriveToTheLine(player);
    ASSERT_TRUE(player->isFinish());
    int aheadOfPlayer = 0;
    for (CarAIControl* a : AICars()) aheadOfPlayer += a->isFinish() ? 1 : 0;
    ASSERT_GT(aheadOfPlayer, 0);
    const int fails = PlayerDataHolder::Get().MultiMapFailCount;
    const double t = UntilEndPage(6);
    EXPECT_NEAR(t, CarControl::kVictoryWait + CarControl::kVictoryShowWait, 0.05);
    EXPECT_TRUE(EndPageSaid(false));
    EXPECT_EQ(Shown(RacePages::UIPlayEffect), 0);
    EXPECT_EQ(PlayerDataHolder::Get().MultiMapFailCount, fails + 1);
    EXPECT_FALSE(race->IsPlaying);
    EXPECT_TRUE(AllAICarsFree());
}

// Inside the adaptive speed's range of levels the line reports a win, and the loss road a loss
// after it.
TEST_F(MatchFlowTest, TheAdaptiveSpeedHearsTheWinAtTheLineThenTheLoss) {
    const int level = 6;  // inside "trends_scope"
    PlayerData& pd = PlayerDataHolder::Get();
    CarControl* player = Start(level, 8);
    ASSERT_NE(player, nullptr);
    FasterAICars(2);
    const float atStart = pd.fLastSpeed;
    ASSERT_GT(atStart, 0);
    DriveToTheLine(player);
    ASSERT_TRUE(player->isFinish());
    const float afterWin =
        std::min(atStart + ConfKey::GetFloat("speed_increase"), ConfKey::GetFloat("max_speed"));
    EXPECT_FLOAT_EQ(pd.fLastSpeed, afterWin);
    UntilEndPage(6);
    ASSERT_TRUE(EndPageSaid(false));
    EXPECT_FLOAT_EQ(pd.fLastSpeed,
                    std::max(ConfKey::GetFloat("min_speed"), afterWin - ConfKey::GetFloat("speed_descend")));
}

TEST_F(MatchFlowTest, APlayerFirstOverTheLineWinsAfterTheVictorySequence) {
    SetConf("AICarNum", "1,1,1");
    CarControl* player = Start(1, 4);
    ASSERT_NE(player, nullptr);
    // The one AI car leaves the race at once: the player is first.
    AICars().front()->LeaveRace();
    DriveToTheLine(player);
    ASSERT_TRUE(player->isFinish());
    eng::Prefs::Instance().SetInt("AIMode", 0);
    const double t = UntilEndPage(6);
    EXPECT_NEAR(t, CarControl::kVictoryWait + CarControl::kVictoryShowWait, 0.05);
    EXPECT_TRUE(EndPageSaid(true));
    EXPECT_EQ(Shown(RacePages::UIPlayEffect), 1);
    EXPECT_EQ(PlayerDataHolder::Get().MultiMapFailCount, 0);
    EXPECT_EQ(eng::Prefs::Instance().GetInt("AIMode", 0), 1);
    EXPECT_FALSE(race->IsPlaying);
}

TEST_F(MatchFlowTest, APlayerCarThatDiesLosesAtOnceWithoutARevive) {
    CarControl* player = Start(1, 4);
    ASSERT_NE(player, nullptr);
    for (int i = 0; i < 60 * 30 && Shown(RacePages::UIMacthEndFight) == 0; ++i) game->Step(1);
    EXPECT_EQ(player->LastState(), CarState::Die);
    EXPECT_TRUE(EndPageSaid(false));
    EXPECT_EQ(Shown(RacePages::UIResurgence), 0);
    EXPECT_EQ(PlayerDataHolder::Get().MultiMapFailCount, 1);
    EXPECT_EQ(PlayerDataHolder::Get().MapFailCount, 0);
    EXPECT_TRUE(AllAICarsFree());
}

}  // namespace
