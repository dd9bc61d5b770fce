// The idle garage without its page: the settlement of an absence, a resume during a race, the
// frame's countdowns, the one-key payment and its interstitial cadence, the player-state rules the
// page shows, and the car preview's light phases.
#include "foundation/PlayEffect.h"
#include "tests/garage/GarageFixture.h"

namespace {

// These tests build IdleGarage and CarPreview objects directly, without opening the main page.
// Their countdowns therefore move only when a test calls Tick, while the player state and the
// tables come from the fixture's world.
class IdleGarageTest : public GarageTest {
protected:
    // Moves the saved leaving time back and leaves the clock alone, so the absence ends at the
    // present moment and no countdown runs meanwhile.
    void Away(double seconds) { Player().SetLastOffLineTime(clock->Now().AddSeconds(-seconds)); }
    // Adding 0.5 before the cut rounds to the nearest frame, so 29.5 s gives 1770 ticks even if
    // the product falls slightly short. Only the idle object is ticked, not the runtime.
    void Run(IdleGarage& idle, double seconds) {
        for (int f = 0; f < int(seconds * 60.0 + 0.5); ++f) idle.Tick(kDt);
    }
};

TEST_F(IdleGarageTest, AnAbsenceIsSettledAfterTheTutorialAndOffersFromTwoMinutes) {
    struct Case {
        GuideId step;
        int seconds;
        bool settled;
        bool offered;
    };
    // 119 and 120 seconds sit on either side of the offer's limit. The shorter absence is still
    // settled, with its drops and cooldowns, but its offer is zero.
    for (Case c : {Case{GuideId::Guide01, 600, false, false}, Case{GuideId::Complete, 119, true, false},
                   Case{GuideId::Complete, 120, true, true}, Case{GuideId::Complete, 3600, true, true}}) {
        SCOPED_TRACE(c.seconds);
        TearDown();  // a fresh world: a span of time is settled once
        SetUp();
        Player().iGuideId = c.step;
        Player().SetiPlayerLv(5);  // above "open_airDrop_level" 4
        Player().FreeBonusTime = 0;
        // Less than the shortest settled absence of 119 s, so each settled case uses it up, and a
        // value still at 100 shows that nothing was settled.
        Player().fFreeGetCarTime = 100;
        Away(c.seconds);
        IdleGarage idle;
        // The earning rate is set by hand, and the expected offer below is computed from the same
        // 5 per second.
        idle.moneySpeed = Decimal(5);
        const std::optional<IdleGarage::Settlement> s = idle.SettleAbsence();
        ASSERT_EQ(s.has_value(), c.settled);
        EXPECT_EQ(idle.isShowOffLineMoney, c.offered);
        // During the tutorial there is no settlement to read, so the case ends here after checking
        // that the free car's countdown was not touched.
        if (!s) {
            EXPECT_EQ(Player().fFreeGetCarTime, 100);
            continue;
        }
        EXPECT_EQ(s->seconds, c.seconds);
        // Only whole intervals count, and at most six drops are given: an interval of 300 s would
        // turn 3600 s into 12, cut to 6.
        EXPECT_EQ(s->drops, std::min(c.seconds / ConfKey::GetInt(ConfKey::freeCarsTime), 6));
        EXPECT_TRUE(s->airDropCooldown);
        EXPECT_EQ(Player().FreeBonusTime, float(ConfKey::GetInt(ConfKey::FreeBonusTime)));
        EXPECT_TRUE(s->freeCarReady);
        EXPECT_EQ(Player().fFreeGetCarTime, 0);
        const Decimal amount =
            c.offered ? EarningsMgr::GetOfflineEarnings(c.seconds, Decimal(5)) : Decimal(0);
        EXPECT_EQ(s->offer, amount);
        if (c.offered) {
            EXPECT_GT(amount, Decimal(0));
            EXPECT_EQ(idle.m_OffLineMoney, amount);
        }
    }
}

TEST_F(IdleGarageTest, AResumeDuringARaceKeepsTheAbsenceForTheNextShowOnce) {
    IdleGarage idle;
    const int threshold = ConfKey::GetInt(ConfKey::offline_time);
    // One second below the threshold does nothing, and exactly the threshold settles. That path
    // stores nothing for later, so the pending time is still 0.
    Away(threshold - 1);
    EXPECT_EQ(idle.OnResume(false), IdleGarage::Resume::Nothing);
    Away(threshold);
    EXPECT_EQ(idle.OnResume(false), IdleGarage::Resume::Settle);
    EXPECT_EQ(idle.TakePendingOffline(), 0);

    Away(600);
    EXPECT_EQ(idle.OnResume(true), IdleGarage::Resume::Stored);
    EXPECT_EQ(idle.m_OffLineTime, 600);
    Away(10);  // a short pause keeps what the long one left
    EXPECT_EQ(idle.OnResume(true), IdleGarage::Resume::Stored);
    // The result is 600, not 10 or 610: the second pause neither replaces nor adds to the stored
    // time. Taking it empties the store, which then holds -1 and reads as 0.
    EXPECT_EQ(idle.TakePendingOffline(), 600);
    EXPECT_EQ(idle.TakePendingOffline(), 0);
    EXPECT_EQ(idle.m_OffLineTime, -1);
}

TEST_F(IdleGarageTest, TheTimedDropCountsDownOnlyAfterTheTutorialAndPlacementRunsEverySecond) {
    // Must come before Start, which fills the countdown from this value.
    SetConf("freeCarsTime", "30");
    IdleGarage idle;
    idle.Start();
    EXPECT_FLOAT_EQ(idle.m_CurDropCarTime, 30);
    Player().iGuideId = GuideId::Guide04;
    Run(idle, 10);
    EXPECT_FLOAT_EQ(idle.m_CurDropCarTime, 30);
    Player().iGuideId = GuideId::Complete;
    Run(idle, 29.5);
    EXPECT_NEAR(idle.m_CurDropCarTime, 0.5, 0.05);
    // The remaining half second runs out, the countdown returns to 30, and the other half second
    // brings it to 29.5. The tolerance of three frames absorbs float drift and the frame of the
    // reset.
    Run(idle, 1);
    EXPECT_NEAR(idle.m_CurDropCarTime, 29.5, 0.05);  // reset to "freeCarsTime" when it ran out

    // The placement timer has stood at 0 through all the ticks so far, because it runs only while
    // this flag is set.
    EXPECT_FALSE(idle.IsCanRefreshCacheData);
    EXPECT_FLOAT_EQ(idle.m_CurCacheDataCarTime, 0);
    idle.IsCanRefreshCacheData = true;
    Run(idle, 0.5);
    EXPECT_NEAR(idle.m_CurCacheDataCarTime, 0.5, 0.02);
    // 0.5 s plus 0.55 s passes the one-second mark, so the timer has started again and shows about
    // 0.05.
    Run(idle, 0.55);
    EXPECT_NEAR(idle.m_CurCacheDataCarTime, 0.05, 0.02);

    // An interval of 0 switches the drop off: the countdown stays at 0. A new object is needed
    // because the interval is loaded in Start.
    SetConf("freeCarsTime", "0");
    IdleGarage never;
    never.Start();
    Run(never, 5);
    EXPECT_FLOAT_EQ(never.m_CurDropCarTime, 0);
}

TEST_F(IdleGarageTest, EveryFiftiethPurchaseAboveLevelNineAsksForAnInterstitial) {
    // Both levels share one world, so money and the car's purchase count are reset by hand; the
    // cadence counter starts afresh with each new IdleGarage.
    for (const int level : {9, 10}) {
        SCOPED_TRACE(level);
        Player().SetiPlayerLv(level);
        Player().nOwnMoney = Decimal(100000);
        Player().buyCarsNum[0] = 0;
        IdleGarage idle;
        std::vector<int> asked;
        for (int i = 1; i <= 100; ++i)
            if (idle.PayForCar(1, Decimal(10))) asked.push_back(i);
        // The counter runs on to 100 instead of restarting at 50, and it also counts at level 9,
        // where no request is made.
        EXPECT_EQ(asked, level > 9 ? (std::vector<int>{50, 100}) : std::vector<int>{});
        EXPECT_EQ(Player().nOwnMoney, Decimal(99000));
        EXPECT_EQ(Player().buyCarsNum[0], 100);
        EXPECT_EQ(idle._buyCarCount, 100);
    }
}

TEST_F(IdleGarageTest, SpinsAirdropAndTheDailyRefill) {
    const int max = ConfKey::GetInt(ConfKey::SPIN_MaxTimes);
    // Starting two below the maximum, the first recovery restarts the cooldown, the second fills
    // the spins, and the third must neither exceed the maximum nor leave a cooldown running.
    Player().SpinRewardNum = max - 2;
    IdleGarage::RecoverSpin();
    EXPECT_EQ(Player().SpinRewardNum, max - 1);
    EXPECT_EQ(Player().SpinFreeTime, float(ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes)));
    IdleGarage::RecoverSpin();
    IdleGarage::RecoverSpin();
    EXPECT_EQ(Player().SpinRewardNum, max);
    EXPECT_EQ(Player().SpinFreeTime, 0);

    // The airdrop cycle starts at "open_airDrop_level"; elsewhere it shows only when its
    // cooldown is exactly over.
    const int l = ConfKey::GetInt(ConfKey::open_airDrop_level);
    struct Case {
        int level;
        float freeBonusTime;
        bool shown;
    };
    for (Case c : {Case{l, -1, true}, Case{l, 5, false}, Case{l + 1, 0, true}, Case{l + 1, -1, false},
                   Case{l - 1, 3, false}}) {
        SCOPED_TRACE(c.level);
        Player().SetiPlayerLv(c.level);
        Player().FreeBonusTime = c.freeBonusTime;
        // Cleared for each case, since a shown airdrop fills it and a hidden one must leave it at
        // 0.
        Player().ShowFreeBonusTime = 0;
        EXPECT_EQ(IdleGarage::AirDropShown(), c.shown);
        EXPECT_EQ(Player().ShowFreeBonusTime,
                  c.shown ? float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime)) : 0.0f);
    }

    Player().iCurEndlessNum = 0;
    Player().SetLastOffLineTime(clock->Now());
    // The time is passed in and the clock stays put. This case needs the harness clock to stand
    // more than an hour before midnight.
    IdleGarage::DailyReset(clock->Now().AddSeconds(3600));
    EXPECT_EQ(Player().iCurEndlessNum, 0);  // same day
    IdleGarage::DailyReset(clock->Now().AddSeconds(24 * 3600));
    EXPECT_EQ(Player().iCurEndlessNum, ConfKey::GetInt(ConfKey::endlessNums));
    EXPECT_EQ(Player().LastOffLineTime().Ticks(), clock->Now().AddSeconds(24 * 3600).Ticks());
}

TEST_F(IdleGarageTest, ThePreviewTurnsOnceIn15sAndPlaysEachLightPhaseOnceAsItComes) {
    struct Case {
        float yaw;
        CarLightState phase;
    };
    // The yaw falls from 270, and each limit still belongs to the phase that is ending: 246 is
    // LightStart, 245.9 is LightLoop. The back loop spans the wrap, so 0 and 360 give the same
    // phase.
    for (Case c : {Case{270, CarLightState::LightStart}, Case{246, CarLightState::LightStart},
                   Case{245.9f, CarLightState::LightLoop}, Case{114, CarLightState::LightLoop},
                   Case{113.9f, CarLightState::LightEnd}, Case{90, CarLightState::LightEnd},
                   Case{89.9f, CarLightState::LightBackStart}, Case{66, CarLightState::LightBackStart},
                   Case{65.9f, CarLightState::LightBackLoop}, Case{0, CarLightState::LightBackLoop},
                   Case{360, CarLightState::LightBackLoop}, Case{294, CarLightState::LightBackLoop},
                   Case{293.9f, CarLightState::LightBackEnd}, Case{270.1f, CarLightState::LightBackEnd}})
        EXPECT_EQ(CarPreview::LightPhase(c.yaw), c.phase) << c.yaw;

    CarPreview preview;
    preview.Load(1);
    ASSERT_TRUE(preview.m_CarModel);
    EXPECT_EQ(preview.m_CarModel->Parent(), preview.m_CarRoot.Get());
    std::vector<CarLightState> seen;
    // 900 frames make one full turn, 0.4 degrees per frame. Only changes of phase are noted, so
    // LightStart appears again at the end, when the yaw is back at 270.
    for (int f = 0; f < 15 * 60; ++f) {
        preview.Tick(kDt);
        if (seen.empty() || seen.back() != preview.m_CurLightState) seen.push_back(preview.m_CurLightState);
    }
    EXPECT_EQ(seen, (std::vector<CarLightState>{CarLightState::LightStart, CarLightState::LightLoop,
                                                CarLightState::LightEnd, CarLightState::LightBackStart,
                                                CarLightState::LightBackLoop, CarLightState::LightBackEnd,
                                                CarLightState::LightStart}));
    // Adding 360 before the remainder brings a negative angle into the range 0 to 360. The
    // tolerance is just over one frame of turning.
    EXPECT_NEAR(std::fmod(preview.m_CarModel->GetTransform().LocalEulerAngles().y + 360.0f, 360.0f), 270,
                0.5);
}

// The light effects of a turn are kept and played again on the next one: the same objects under
// the lamps, switched on again for their phase.
TEST_F(IdleGarageTest, TheNextTurnPlaysTheLightEffectsOfTheFirstAgain) {
    CarPreview preview;
    preview.Load(1);
    ASSERT_TRUE(preview.Light_R);
    eng::GameObject* lamp = preview.Light_R.Get();
    auto effects = [lamp](bool activeOnly) {
        int n = 0;
        for (const auto& child : lamp->Children())
            if (child->GetComponent<PlayEffect>() && (!activeOnly || child->ActiveSelf())) ++n;
        return n;
    };
    // Unlike Run, this also steps the game world, so time passes for the effect objects as well as
    // for the preview.
    auto run = [&](double seconds) {
        for (int f = 0; f < int(seconds * 60.0 + 0.5); ++f) {
            preview.Tick(kDt);
            game->Step();
        }
    };
    run(15);  // one turn: start, loop and end played on the front lamps
    const int kept = effects(false);
    EXPECT_GE(kept, 2);
    // At 24 degrees per second, 3.75 s turns the car by 90 degrees to a yaw of 180, halfway
    // between 246 and 114. Only the loop effect may be active there.
    run(3.75);  // the middle of the second turn's loop phase
    EXPECT_EQ(preview.m_CurLightState, CarLightState::LightLoop);
    EXPECT_EQ(effects(true), 1);
    // Completes the second turn, 3.75 + 11.25 = 15 s. An unchanged count shows that no new effects
    // were created.
    run(11.25);
    EXPECT_EQ(effects(false), kept);
}

}  // namespace
