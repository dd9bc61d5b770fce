// The race pages' rules without widgets: the revive offer's whole-tick count and its roads, the
// progress texts and their count-up after the finish, and the stage end page's reward and
// button guard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/modes/RaceProgress.h"
#include "race/modes/ReviveOffer.h"
#include "race/modes/StageEndReward.h"

namespace {

using Outcome = ReviveOffer::Outcome;

TEST(ReviveOfferTest, SixtyTicksShowThreeTwoOneZeroAndEndWithAnEmptyBar) {
    ReviveOffer offer;
    offer.Start();
    std::vector<int> shown;  // the seconds shown after each change
    int ticks = 0;
    ReviveOffer::Tick t;
    while (offer.phase() == ReviveOffer::Phase::Counting && ticks < 100) {
        t = offer.OnTick();
        ++ticks;
        if (t.second) shown.push_back(*t.second);
        if (ticks == 1) {
            EXPECT_FLOAT_EQ(t.fill, 59.0f / 60.0f);
        }
    }
    EXPECT_EQ(ticks, 60);
    EXPECT_EQ(shown, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(t.outcome, Outcome::Lose);
    EXPECT_EQ(t.fill, 0.0f);
    EXPECT_EQ(offer.SecondShown(), 0);
    // The ended offer ignores further ticks and answers.
    EXPECT_EQ(offer.OnTick().outcome, Outcome::None);
    EXPECT_EQ(offer.OnVideoResult(true), Outcome::None);
}

TEST(ReviveOfferTest, TheSecondShownDropsOnTheTickThatCrossesAWholeSecond) {
    ReviveOffer offer;
    offer.Start();
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(offer.OnTick().second);
    EXPECT_EQ(offer.OnTick().second, 2);  // 2.00 s left
    EXPECT_FLOAT_EQ(offer.SecondsLeft(), 2.0f);
}

TEST(ReviveOfferTest, AVideoStopsTheCountAndItsAnswerDecidesOnce) {
    struct Case {
        const char* name;
        bool ended;    // the request ends without a reward
        bool success;  // else: the result's value
        Outcome expected;
    };
    for (const Case& c :
         {Case{"reward", false, true, Outcome::Revive}, Case{"failure", false, false, Outcome::Lose},
          Case{"abandoned", true, false, Outcome::Lose}}) {
        SCOPED_TRACE(c.name);
        ReviveOffer offer;
        offer.Start();
        for (int i = 0; i < 30; ++i) offer.OnTick();
        ASSERT_TRUE(offer.RequestVideo());
        EXPECT_FALSE(offer.RequestVideo());
        // The stopped count does not run out while the video plays.
        for (int i = 0; i < 100; ++i) EXPECT_EQ(offer.OnTick().outcome, Outcome::None);
        EXPECT_EQ(offer.TicksLeft(), 30);
        EXPECT_EQ(c.ended ? offer.OnVideoEnded() : offer.OnVideoResult(c.success), c.expected);
        // A second answer (an end after the result, a late result) changes nothing.
        EXPECT_EQ(offer.OnVideoEnded(), Outcome::None);
        EXPECT_EQ(offer.OnVideoResult(true), Outcome::None);
    }
}

TEST(ReviveOfferTest, NoVideoBeforeTheOfferStartsAndANewOfferCountsAfresh) {
    ReviveOffer offer;
    EXPECT_FALSE(offer.RequestVideo());
    EXPECT_EQ(offer.OnTick().outcome, Outcome::None);
    offer.Start();
    for (int i = 0; i < 60; ++i) offer.OnTick();
    offer.Start();
    EXPECT_EQ(offer.TicksLeft(), 60);
    EXPECT_EQ(offer.SecondShown(), 3);
}

RaceProgress::Tick Stage(int percent, bool finished = false) {
    RaceProgress::Tick t;
    t.percent = percent;
    t.finished = finished;
    return t;
}

RaceProgress::Tick Endless(float distance, float best) {
    RaceProgress::Tick t;
    t.endless = true;
    t.runDistance = distance;
    t.bestDistance = best;
    return t;
}

TEST(RaceProgressTest, StagePercentIsWrittenOnlyWhenItChanges) {
    RaceProgress p;
    p.Reset();
    EXPECT_EQ(p.OnTick(Stage(0)).text, "0%");
    EXPECT_FALSE(p.OnTick(Stage(0)).text);
    EXPECT_EQ(p.OnTick(Stage(42)).text, "42%");
    EXPECT_FALSE(p.OnTick(Stage(42)).text);
}

TEST(RaceProgressTest, AfterTheFinishThePercentCountsUpByOneToAHundred) {
    RaceProgress p;
    p.Reset();
    p.OnTick(Stage(96));
    std::vector<std::string> texts;
    for (int i = 0; i < 6; ++i) texts.push_back(*p.OnTick(Stage(50, true)).text);  // the track's own is lower
    EXPECT_EQ(texts, (std::vector<std::string>{"97%", "98%", "99%", "100%", "100%", "100%"}));
}

TEST(RaceProgressTest, ANewShowingWritesTheFirstPercentEvenWhenTheLastRaceEndedThere) {
    RaceProgress p;
    p.Reset();
    p.OnTick(Stage(30));
    p.Reset();  // a revive shows the page again at the same place
    EXPECT_EQ(p.OnTick(Stage(30)).text, "30%");
}

TEST(RaceProgressTest, EndlessShowsWholeMetresAndTheRecordOncePerShowing) {
    RaceProgress p;
    p.Reset();
    EXPECT_EQ(p.OnTick(Endless(12.9f, 100)).text, "12m");
    EXPECT_FALSE(p.OnTick(Endless(12.2f, 100)).text);
    EXPECT_FALSE(p.OnTick(Endless(100.5f, 100)).showRecord);  // 100 is not above the best
    RaceProgress::Shown s = p.OnTick(Endless(101, 100));
    EXPECT_EQ(s.text, "101m");
    EXPECT_TRUE(s.showRecord);
    EXPECT_FALSE(p.OnTick(Endless(50, 100)).showRecord);
    EXPECT_FALSE(p.OnTick(Endless(150, 100)).showRecord);
    EXPECT_TRUE(p.RecordShown());
    p.Reset();
    EXPECT_FALSE(p.RecordShown());
    EXPECT_TRUE(p.OnTick(Endless(150, 100)).showRecord);
}

TEST(RaceProgressTest, AdaptiveSpeedTextIsKilometresPerHourWithTwoDecimals) {
    EXPECT_EQ(RaceProgress::AdaptiveSpeedText(10), "72.00km/h");
    EXPECT_EQ(RaceProgress::AdaptiveSpeedText(18.5f), "133.20km/h");
    EXPECT_EQ(RaceProgress::SpeedText(18.5f), "18.50km/h");  // a live speed, unscaled
}

TEST(StageEndRewardTest, AWonStagePaysItsDiamondsRaisedByTheBonus) {
    struct Case {
        int diamonds;
        float bonus;
        int pay, videoPay;
        bool badge;
    };
    for (const Case& c :
         {Case{20, 0.5f, 30, 90, true}, Case{20, 0, 20, 60, false}, Case{7, 0.25f, 8, 26, true}}) {
        SCOPED_TRACE(c.diamonds * 100 + int(c.bonus * 100));
        StageEndReward r;
        r.Show(true, c.diamonds, c.bonus);
        EXPECT_EQ(r.ShowBadge(), c.badge);
        StageEndReward video = r;
        std::int32_t pay = -1;
        ASSERT_TRUE(r.TapReward(pay));
        EXPECT_EQ(pay, c.pay);
        ASSERT_TRUE(video.TapVideo());
        EXPECT_TRUE(video.OnVideoResult(true, 3, pay));
        EXPECT_EQ(pay, c.videoPay);
    }
}

TEST(StageEndRewardTest, ButtonsGoOffForTheVideoAndComeBackOnlyWhenItPaidNothing) {
    StageEndReward r;
    r.Show(true, 20, 0);
    std::int32_t pay = -1;
    ASSERT_TRUE(r.TapVideo());
    EXPECT_FALSE(r.ButtonsOn());
    EXPECT_FALSE(r.TapReward(pay));  // no reward while the video runs
    EXPECT_FALSE(r.OnVideoResult(false, 3, pay));
    EXPECT_TRUE(r.ButtonsOn());
    ASSERT_TRUE(r.TapVideo());
    r.OnVideoEnded();
    EXPECT_TRUE(r.ButtonsOn());
    ASSERT_TRUE(r.TapVideo());
    EXPECT_TRUE(r.OnVideoResult(true, 3, pay));
    EXPECT_EQ(pay, 60);
    // After a paid video: no second payment from either button or a late end signal.
    r.OnVideoEnded();
    EXPECT_FALSE(r.ButtonsOn());
    EXPECT_FALSE(r.TapReward(pay));
    EXPECT_EQ(pay, 0);
    EXPECT_FALSE(r.TapVideo());
}

TEST(StageEndRewardTest, ALostStagePaysNothingAndOffersNoVideo) {
    StageEndReward r;
    r.Show(false, 20, 0.5f);
    EXPECT_FALSE(r.ShowBadge());
    EXPECT_FALSE(r.TapVideo());
    std::int32_t pay = -1;
    EXPECT_TRUE(r.TapReward(pay));
    EXPECT_EQ(pay, 0);
    EXPECT_FALSE(r.TapReward(pay));
}

}  // namespace
