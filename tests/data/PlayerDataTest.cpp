/*
 * Tests PlayerData by itself: its defaults, its changes to money, counts and levels, and the steps
 * that follow a load. Listeners on the message bus write each message into g_sent as a key and a
 * text, and the tests compare that list to see what was announced, with which numbers and in what
 * order. SetUp empties the list and registers the listeners before each test. Time comes from the
 * fixture's clock, which the tests move by hand, so waiting periods can be checked to the second.
 */
#include <limits>
#include <string>
#include <vector>

#include "../foundation/FoundationFixture.h"
#include "data/PlayerData.h"
#include "engine/log/Log.h"

namespace {

// Payloads are kept as text so that messages with different argument types fit in one list. The
// defaulted comparison lets whole lists be compared at once.
struct Sent {
    std::string key;
    std::string values;
    bool operator==(const Sent&) const = default;
};
// Global because the listeners are plain functions and have no object to write to. A test that
// runs several cases has to clear it between them.
std::vector<Sent> g_sent;

// The first number is the balance before the change, the second the signed change, negative for
// spending.
void OnMoney(Decimal before, Decimal change) {
    g_sent.push_back({"money", before.ToString() + "," + change.ToString()});
}
void OnDiamond(int before, int change) {
    g_sent.push_back({"diamond", std::to_string(before) + "," + std::to_string(change)});
}
void OnAdCoin() {
    g_sent.push_back({"adcoin", ""});
}
void OnLevel() {
    g_sent.push_back({"level", ""});
}
void OnMatchLevel() {
    g_sent.push_back({"match", ""});
}
void OnSpeedUp() {
    g_sent.push_back({"speedup", ""});
}

class PlayerDataTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        g_sent.clear();
        MessageMgr::AddListener(MessageKeys::RefreshOwnMoneyText, &OnMoney);
        MessageMgr::AddListener(MessageKeys::RefreshDiamondText, &OnDiamond);
        MessageMgr::AddListener(MessageKeys::RefreshAdCoinText, &OnAdCoin);
        MessageMgr::AddListener(MessageKeys::ChangeLevel, &OnLevel);
        MessageMgr::AddListener(MessageKeys::ChangeMatchMapLevel, &OnMatchLevel);
        MessageMgr::AddListener(MessageKeys::StartSpeedUp, &OnSpeedUp);
    }
};

// The timestamps can be compared exactly because the clock does not move between construction and
// the checks. Slots start at 0, not at the -1 that marks a slot emptied later.
TEST_F(PlayerDataTest, ANewStateHasTheNewGameDefaults) {
    PlayerData p;
    EXPECT_EQ(p.nOwnMoney, Decimal(20000));
    EXPECT_EQ(p.m_iPlayerLv, 1);
    EXPECT_EQ(p.IMapLevel(), 1);
    EXPECT_EQ(p.IMatchMapLevel(), 1);
    EXPECT_EQ(p.SpinRewardNum, 3);
    EXPECT_EQ(p.iCurEndlessNum, 3);
    EXPECT_TRUE(p.PlaySound());
    EXPECT_TRUE(p.IsShake());
    EXPECT_FALSE(p.FirstStartLoadingOpen() || p.FirstEnterGameOpen() || p.IsShowAds() || p.NewBag());
    EXPECT_EQ(p.sPlayerName, "---");
    EXPECT_EQ(p.sPlayerID, "---");
    EXPECT_EQ(p.FreeBonusTime, -1.0f);
    EXPECT_EQ(p.iGuideId, GuideId::Guide01);
    ASSERT_TRUE(p.speedUp.has_value());
    EXPECT_EQ(*p.speedUp, SpeedUp(1, 0));
    EXPECT_FALSE(p.CacheCarDataList || p.m_RankDataDic || p.m_CarModelDataDic);
    EXPECT_EQ(p.LastOffLineTime(), clock->Now());
    EXPECT_EQ(p._RankScoreTime, clock->Now().Ticks());
    EXPECT_EQ(p.curItemCarId, (std::array<int32_t, 12>{}));
}

TEST_F(PlayerDataTest, SettingFlagsAreBitsOfOneByte) {
    PlayerData p;
    p.SetPlaySound(false);
    p.SetNewBag(true);
    p.SetFirstStartLoadingOpen(true);
    // Sound and shake are on by default. Turning sound off and the two others on leaves three
    // bits, 49 in all, so the untouched shake bit must have survived the setters.
    EXPECT_EQ(p.SettingFlag, 16 + 32 + 1);
    EXPECT_FALSE(p.PlaySound());
    EXPECT_TRUE(p.NewBag());
}

TEST_F(PlayerDataTest, MoneyGainsAreAnnouncedAtMostOncePerThreeSeconds) {
    PlayerData p;
    // A new state counts its three seconds from its creation, so without this step the first gain
    // would be added but not announced.
    clock->Advance(5);
    p.AddMoney(Decimal(100));
    clock->Advance(2);
    p.AddMoney(Decimal(50));
    EXPECT_EQ(p.nOwnMoney, Decimal(20150));  // both added
    EXPECT_EQ(g_sent, (std::vector<Sent>{{"money", "20000,100"}}));
    clock->Advance(1);  // 3 s after the message
    p.AddMoney(Decimal(1));
    // The message carries the real balance: 20150 already includes the 50 that was added without
    // one.
    EXPECT_EQ(g_sent.back(), (Sent{"money", "20150,1"}));
    EXPECT_EQ(g_sent.size(), 2u);
}

TEST_F(PlayerDataTest, AClockThatWentBackCountsAsElapsed) {
    PlayerData p;
    // An hour back gives a negative elapsed time. If that counted as "not yet", gains would stay
    // silent until the clock caught up, so the message is sent and _RankScoreTime moves to the new
    // now.
    clock->Advance(-3600);
    p.AddMoney(Decimal(10));
    EXPECT_EQ(g_sent.size(), 1u);
    EXPECT_EQ(p._RankScoreTime, clock->Now().Ticks());
}

TEST_F(PlayerDataTest, AddMoneySaturatesAtTheLargestAmount) {
    PlayerData p;
    p.nOwnMoney = Decimal::Max() - Decimal(10);
    clock->Advance(5);
    p.AddMoney(Decimal(50));
    EXPECT_EQ(p.nOwnMoney, Decimal::Max());
    // Only 10 of the 50 fit below the maximum, and the message reports those 10, so before plus
    // change still equals the new balance.
    EXPECT_EQ(g_sent, (std::vector<Sent>{{"money", (Decimal::Max() - Decimal(10)).ToString() + ",10"}}));
    clock->Advance(5);
    p.AddMoney(Decimal(1));  // already full: nothing changes, nothing is sent
    EXPECT_EQ(g_sent.size(), 1u);
}

TEST_F(PlayerDataTest, SpendingClampsAtZeroAndReportsTheWholeAmount) {
    PlayerData p;
    p.nOwnMoney = Decimal(300);
    EXPECT_FALSE(p.HasMoney(Decimal(500)));
    p.ConsumeMoney(Decimal(500));
    EXPECT_EQ(p.nOwnMoney, Decimal(0));
    p.iOwnDiamond = 5;
    p.ConsumeDiamond(8);
    p.AddDiamond(std::numeric_limits<int32_t>::max());
    p.AddDiamond(3);
    EXPECT_EQ(p.iOwnDiamond, std::numeric_limits<int32_t>::max());  // saturates
    p.iAdCoin = 2;
    p.ConsumeAdCoin(5);
    EXPECT_EQ(p.iAdCoin, 0);
    p.AddAdCoin(4);
    EXPECT_EQ(p.iAdCoin, 4);
    const std::string max = std::to_string(std::numeric_limits<int32_t>::max());
    // Unlike money gains, these messages carry the requested amount: 5 diamonds with -8 leaves 0,
    // and a full count with 3 stays full. A receiver cannot get the new balance by adding the two
    // numbers.
    EXPECT_EQ(g_sent, (std::vector<Sent>{{"money", "300,-500"},
                                         {"diamond", "5,-8"},
                                         {"diamond", "0," + max},
                                         {"diamond", max + ",3"},
                                         {"adcoin", ""},
                                         {"adcoin", ""}}));
    // The capture starts before HasAdCoin because that query itself writes the line with the count
    // and the amount asked for.
    eng::LogCapture log;
    p.AddMoney(Decimal(-5));  // refused
    EXPECT_EQ(p.nOwnMoney, Decimal(0));
    EXPECT_TRUE(p.HasAdCoin(3));
    EXPECT_TRUE(log.Contains("AdCoin=4--consumeDB=3"));
    p.iOwnDaiBi = Decimal(7);
    p.ConsumeDaiBi(Decimal(10));
    EXPECT_EQ(p.iOwnDaiBi, Decimal(0));
}

// A lost race at the largest count keeps it (it would wrap to the smallest); a count below it,
// also a negative one from a hand-edited save, goes up by one.
TEST_F(PlayerDataTest, LostRaceCountsStopAtTheLargestValue) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    // The pairs cover the limit, the last step up to it and a negative start: -3 becomes -2 and is
    // not lifted to 0.
    for (const auto& [before, after] :
         {std::pair{kMax, kMax}, std::pair{kMax - 1, kMax}, std::pair{-3, -2}}) {
        PlayerData p;
        p.MapFailCount = before;
        p.MultiMapFailCount = before;
        p.AddMapFail();
        p.AddMultiMapFail();
        EXPECT_EQ(p.MapFailCount, after) << before;
        EXPECT_EQ(p.MultiMapFailCount, after) << before;
    }
}

TEST_F(PlayerDataTest, LevelSettersStopAtTheNamedLimits) {
    // The limits are read from the "conf" table by key, so it has to be in place before a setter
    // is called. With RoadMax 200, a level of 999 becomes 200.
    TableReader::LoadFromText("key\tvalue\nRoadMax\t200\nmatchRoadMax\t20\n", "conf");
    PlayerData p;
    p.SetIMapLevel(999);
    EXPECT_EQ(p.IMapLevel(), 200);
    p.SetIMatchMapLevel(0);  // no lower limit
    EXPECT_EQ(p.IMatchMapLevel(), 0);
    EXPECT_EQ(g_sent, (std::vector<Sent>{{"level", ""}, {"match", ""}}));
}

TEST_F(PlayerDataTest, SpeedUpAddsToTheRunningOne) {
    PlayerData p;
    // The remaining 30 seconds are kept and the new 60 added, giving 90, while the first number
    // stays 2.
    p.speedUp = SpeedUp(2, 30);
    p.StartSpeedUp(60);
    EXPECT_EQ(*p.speedUp, SpeedUp(2, 90));
    EXPECT_FLOAT_EQ(p.SpeedUpTime(), 90);
    // With no entry the time reads as 0, and the next start creates one with 2 as its first
    // number.
    p.speedUp.reset();
    EXPECT_EQ(p.SpeedUpTime(), 0);
    p.StartSpeedUp(10);
    EXPECT_EQ(*p.speedUp, SpeedUp(2, 10));
    EXPECT_EQ(g_sent.size(), 2u);
}

// The callback runs on all six calls, whether or not the score counts, so a caller may rely on it
// to continue.
TEST_F(PlayerDataTest, AdScoreCountsOnlyFromTheAdLevelOutsideTestMode) {
    PlayerData p;
    int calls = 0;
    auto cb = [&calls] { ++calls; };
    p.AddAdvScore(4, cb);
    EXPECT_EQ(p.AdvScore, 0);  // stage level below 10
    p.iMapLevel = 10;
    p.AddAdvScore(4, cb);
    p.AddAdvScore(4, cb);
    EXPECT_EQ(p.AdvScore, 8);
    // The score goes 4, 8, 12, and 12 is above 9, so it returns to 0 and the excess is dropped.
    p.AddAdvScore(4, cb);  // above 9: back to 0
    EXPECT_EQ(p.AdvScore, 0);
    PlayerData::SetTestMode(true);
    p.AddAdvScore(4, cb);
    // The mode is static and would outlive this state, so it is switched off again before the next
    // check and the next test.
    PlayerData::SetTestMode(false);
    p.SetIsShowAds(true);
    p.AddAdvScore(4, cb);
    EXPECT_EQ(p.AdvScore, 0);
    EXPECT_EQ(calls, 6);
}

TEST_F(PlayerDataTest, AfterLoadPutsCarOneInTheFirstSlotAtTheFirstTutorialStep) {
    PlayerData p;
    p.AfterLoad();
    EXPECT_EQ(p.curItemCarId[0], 1);
    // A slot emptied by the garage (-1) is empty too; a car standing there (merged while the
    // tutorial was at its first step) is kept.
    for (const auto& [slot0, after] : {std::pair{-1, 1}, std::pair{5, 5}}) {
        PlayerData r;
        r.curItemCarId[0] = slot0;
        r.AfterLoad();
        EXPECT_EQ(r.curItemCarId[0], after) << slot0;
    }
    // Past the first step an empty slot stays empty, because the car is a gift of the tutorial's
    // start only.
    PlayerData q;
    q.iGuideId = GuideId::Complete;
    q.AfterLoad();
    EXPECT_EQ(q.curItemCarId[0], 0);
}

TEST_F(PlayerDataTest, AfterLoadRunsItsFourStepsInOrder) {
    TableReader::LoadFromText("key\tvalue\nRoadMax\t200\nmatchRoadMax\t20\n", "conf");
    struct Case {
        const char* name;
        GuideId saved;
        std::int32_t savedMatchLevel;
        GuideId after;
        std::int32_t slot0;
        std::int32_t matchLevel;
        std::vector<Sent> sent;  // the tutorial's start (step, slot 0 at the time), then the bus
    };
    // Guide02 is the only step that is moved, back to Guide01. A match level of 0 becomes 1 and
    // sends a message, and in the cases with both entries the tutorial starts before that message.
    const std::vector<Case> cases = {
        {"first step", GuideId::Guide01, 4, GuideId::Guide01, 7, 4, {{"guide", "1 slot0=7"}}},
        {"left during the first race", GuideId::Guide02, 4, GuideId::Guide01, 7, 4, {{"guide", "1 slot0=7"}}},
        {"buying step", GuideId::Guide03, 4, GuideId::Guide03, 7, 4, {{"guide", "3 slot0=7"}}},
        {"match level 0",
         GuideId::Complete,
         0,
         GuideId::Complete,
         7,
         1,
         {{"guide", "8 slot0=7"}, {"match", ""}}},
        {"both fixed", GuideId::Guide02, 0, GuideId::Guide01, 7, 1, {{"guide", "1 slot0=7"}, {"match", ""}}},
        {"match level above the limit is kept",
         GuideId::None,
         25,
         GuideId::None,
         7,
         25,
         {{"guide", "0 slot0=7"}}},
    };
    for (const auto& c : cases) {
        g_sent.clear();
        PlayerData p;
        p.iGuideId = c.saved;
        p.iMatchMapLevel = c.savedMatchLevel;
        p.curItemCarId[0] = 7;
        PlayerDataHolder holder;
        // The hook notes slot 0 at the moment it runs, not after AfterLoad has returned. It holds
        // p by reference, so p is declared before the holder and outlives it.
        holder.hooks.initGuide = [&p](GuideId step) {
            g_sent.push_back(
                {"guide", std::to_string(int(step)) + " slot0=" + std::to_string(p.curItemCarId[0])});
        };
        p.AfterLoad(holder.hooks);
        EXPECT_EQ(p.iGuideId, c.after) << c.name;
        EXPECT_EQ(p.curItemCarId[0], c.slot0) << c.name;
        EXPECT_EQ(p.IMatchMapLevel(), c.matchLevel) << c.name;
        EXPECT_EQ(g_sent, c.sent) << c.name;
    }

    // Before the tutorial is wired its slot is empty; the other steps still run.
    g_sent.clear();
    // This shows the order of the first two steps: slot 0 is empty and the saved step is Guide02,
    // so car 1 appears only if the step is moved back to Guide01 before the slot is filled.
    PlayerData p;
    p.iGuideId = GuideId::Guide02;
    p.iMatchMapLevel = 0;
    // The temporary holder lives until the end of this statement, long enough for the call to use
    // its hooks.
    p.AfterLoad(PlayerDataHolder().hooks);
    EXPECT_EQ(p.iGuideId, GuideId::Guide01);
    EXPECT_EQ(p.curItemCarId[0], 1);
    EXPECT_EQ(p.IMatchMapLevel(), 1);
    EXPECT_EQ(g_sent, (std::vector<Sent>{{"match", ""}}));
}

TEST_F(PlayerDataTest, MapsAreCreatedOnFirstAccessAndKept) {
    PlayerData p;
    p.RankDataDic()[RankType::EndLess].desc = "d";
    // The result is not needed; the call alone creates the map. The later size of 1 shows that a
    // second access returns the same map and not a new one.
    p.CarModelDataDic();
    EXPECT_TRUE(p.m_RankDataDic && p.m_CarModelDataDic);
    EXPECT_EQ(p.RankDataDic().size(), 1u);
}

TEST_F(PlayerDataTest, TheHolderKeepsTheLiveState) {
    auto state = std::make_shared<PlayerData>();
    state->iOwnDiamond = 42;
    PlayerDataHolder::Refresh(state);
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, 42);
    // Without the reset, the 42 diamonds would stay in the shared holder and show up in later
    // tests.
    PlayerDataHolder::ResetForTests();
    EXPECT_EQ(PlayerDataHolder::Get().iOwnDiamond, 0);  // a fresh one
}

}  // namespace
