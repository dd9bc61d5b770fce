// The endless race over the real race flow, its pages and the player car: ten minutes driven
// through the turns (the road ahead, the live pieces, the pickups and the pools stay bounded;
// regions bring their looks, fades and headlights), and the one revive of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "platform/ScriptedMediation.h"
#include "race/car/RaceCarEffects.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/EndlessRaceMode.h"
#include "race/pages/UICountDown.h"
#include "race/pages/UIProgress.h"
#include "race/pages/UIResurgence.h"
#include "race/world/RacePages.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjMgr.h"
#include "services/AdSdks.h"
#include "services/AdsManager.h"
#include "tests/common/EndlessAutoDrive.h"
#include "tests/race/RaceWorldFixture.h"
#include "ui/UIPage.h"
#include "ui/UIPageMgr.h"

namespace {

// The endless end page is not here: a stand-in that counts its shows.
class EndPageProbe : public UIPage {
public:
    explicit EndPageProbe(int* shows)
        : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None), m_shows(shows) {}
    void Active() override {
        UIPage::Active();
        ++*m_shows;
    }

private:
    int* m_shows;
};

CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

bool Shows(UIPage* p) {
    return p && p->IsShowing();
}

class EndlessRaceTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->SetIMapLevel(5);
        game->UsePlayer(state);
        game->AddTimerHost();
        RacePages::Register(RacePages::UIEndlessEndFight,
                            [this] { return std::make_unique<EndPageProbe>(&endPages); });
        race = RaceMgr::Inst();
        mode = race->EndlessMode();
    }

    // An endless race with the random source seeded, through the countdown until the car runs.
    void StartRun(std::uint64_t seed) {
        rt->Random().Seed(seed);
        race->StartEndless();
        autoDrive.Reset();
        ASSERT_TRUE(game->StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 3));
    }
    // One frame, the drift button first when a turn is due and `steer` is on.
    void Frame(bool steer = true) {
        if (steer && Car() && race->RoadGrids())
            if (const auto press = autoDrive.Due(*Car(), *race->RoadGrids())) {
                if (*press)
                    RaceCarMgr::Instance().OnPress();
                else
                    RaceCarMgr::Instance().OnRelease();
            }
        game->Step(1);
    }
    // Frames without steering until the car falls off at the next turn and dies.
    bool DieAtTheNextTurn() {
        for (int f = 0; f < 60 * 30; ++f) {
            if (!Car() || Car()->isDie() || Car()->State() == CarState::Invalid) return true;
            Frame(false);
        }
        return false;
    }
    // Steered frames until the run distance passes `distance`.
    bool DriveTo(float distance) {
        for (int f = 0; f < 60 * 120; ++f) {
            if (RaceCarMgr::Instance().GetRunDistance() > distance) return true;
            if (!Car() || !Car()->isCanMove()) return false;
            Frame();
        }
        return false;
    }
    // A rewarded video always ready, so that a death may show the revive offer.
    void VideosReady() {
        auto mediation = std::make_shared<plat::ScriptedMediation>();
        AdSdks::Get().mediation = mediation;
        eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        game->Step(1);
        ASSERT_NE(AdsManager::Instance(), nullptr);
        mediation->SetReady(plat::AdKind::Rewarded, AdsManager::Instance()->adUnitId, true);
        ASSERT_TRUE(AdsManager::Instance()->IsReady());
    }
    static int LivePieces(const GridBuffer& pool) {
        return int(std::count_if(pool.DataList().begin(), pool.DataList().end(),
                                 [](const auto& p) { return p && p->ActiveSelf(); }));
    }
    // Pickup objects of a type: all made so far, and those not back in the pool.
    static std::pair<int, int> Pickups(SceneObjType type) {
        int made = 0, out = 0;
        for (const auto& ref : SceneObjMgr::Instance().List())
            if (const SceneObjCoin* c = ref.Get(); c && c->Type() == type) {
                ++made;
                out += c->State() != SceneObjState::Invail ? 1 : 0;
            }
        return {made, out};
    }
    static bool HeadlightsOn() {
        auto* fx = Car() ? Car()->GetGameObject().GetComponent<RaceCarEffects>() : nullptr;
        return fx && !fx->Lights().empty() && fx->Lights()[0].light &&
               fx->Lights()[0].light->Intensity() == CarLightItem::kOnIntensity;
    }

    RaceMgr* race = nullptr;
    EndlessRaceMode* mode = nullptr;
    EndlessAutoDrive autoDrive;
    int endPages = 0;
};

}  // namespace

TEST_F(EndlessRaceTest, TenMinutesThroughTheTurnsKeepTheRoadAheadAndEveryPoolBounded) {
    PlayerDataHolder::Get().SetiMaxEndlessDistance(200);
    StartRun(11);
    EXPECT_TRUE(race->isEndless);
    EXPECT_EQ(race->CurRaceMode(), mode);
    EndlessMapCreator& road = mode->Endless();
    // The first region's speed; a fresh run has its revive.
    EXPECT_FLOAT_EQ(RaceCarMgr::Instance().PlayerCarMaxSpeed(), ConfigMgr::GetInstance().GetEndless(1).speed);
    EXPECT_EQ(mode->ReviveCount(), 1);
    EXPECT_GE(mode->ColorCache().r, 0.0f);  // no ground plane: the region's ground colour waits
    auto* progress = UIPageMgr::Get<UIProgress>();
    ASSERT_TRUE(Shows(progress));

    const int kFrames = 10 * 60 * 60;
    const int kHalf = kFrames / 2;
    float smallestLead = 1e9f, firstRecordAt = -1;
    int maxPieces = 0, maxPads = 0, maxPadsOut = 0, maxTurnPoints = 0, maxGrids = 0;
    size_t piecePool = 0, pickupPool = 0;
    std::set<int> regions;
    int lastWeather = WeatherMgr::Instance().CurWeather().ID;
    int fadeStart = -1, fades = 0, nights = 0;
    float fadeFrom = 0, fadeTarget = 0;
    bool lightsBefore = false;
    for (int f = 1; f <= kFrames; ++f) {
        Frame();
        ASSERT_TRUE(Car() && Car()->isCanMove()) << "the car left the road at frame " << f << ", "
                                                 << RaceCarMgr::Instance().GetRunDistance() << " m";
        smallestLead = std::min(smallestLead, road.GetRemainLength());
        maxPieces = std::max(maxPieces, LivePieces(race->gridBuffer()));
        const auto [pads, padsOut] = Pickups(SceneObjType::SpeedPad);
        maxPads = std::max(maxPads, pads);
        maxPadsOut = std::max(maxPadsOut, padsOut);
        maxTurnPoints = std::max(maxTurnPoints, road.GetAutoPointCount());
        maxGrids = std::max(maxGrids, int(race->RoadGrids()->size()));
        regions.insert(road.CurEndlessIndex());
        // Each group came from the other side list than the one before it.
        ASSERT_EQ(road.Random().LastDir(), road.GroupCount() % 2 ? GridDir::Forward : GridDir::Right);
        if (f == kHalf) {
            piecePool = race->gridBuffer().DataList().size();
            pickupPool = SceneObjMgr::Instance().List().size();
        }

        // A region's look fades in over 3 s (unless its light already stands at the row's
        // intensity); the headlights follow the light once it has faded.
        const WeatherMgr& weather = WeatherMgr::Instance();
        if (weather.CurWeather().ID != lastWeather) {
            lastWeather = weather.CurWeather().ID;
            fadeStart = f;
            fadeFrom = weather.Lightintensity;
            fadeTarget = weather.CurWeather().intensity;
            lightsBefore = HeadlightsOn();
        }
        const bool fading = std::fabs(fadeFrom - fadeTarget) > WeatherMgr::kIntensityTolerance + 0.01f;
        if (fadeStart > 0 && f == fadeStart + 90 && fading) {
            EXPECT_NEAR(weather.Lightintensity, (fadeFrom + fadeTarget) / 2, 0.02f) << lastWeather;
            EXPECT_EQ(HeadlightsOn(), lightsBefore) << lastWeather;
        }
        if (fadeStart > 0 && f == fadeStart + 200) {
            EXPECT_NEAR(weather.Lightintensity, fadeTarget, 0.06f) << lastWeather;
            EXPECT_EQ(HeadlightsOn(), fadeTarget <= WeatherMgr::kCarLightIntensity) << lastWeather;
            fades += fading ? 1 : 0;
            nights += fadeTarget <= WeatherMgr::kCarLightIntensity ? 1 : 0;
            fadeStart = -1;
        }

        if (firstRecordAt < 0 && progress->m_newRecordText->GetGameObject().ActiveSelf())
            firstRecordAt = RaceCarMgr::Instance().GetRunDistance();
    }
    const float run = RaceCarMgr::Instance().GetRunDistance();
    std::printf(
        "endless race, 10 min: %.0f m, %zu turns, smallest lead %.1f, max live pieces %d (pool %zu), "
        "max grids %d, groups %d, pads made %d (max out %d), max turn points kept %d (first %d), "
        "regions %zu, fades %d, nights %d, pickup pool %zu (at 5 min %zu)\n",
        run, autoDrive.Started(), smallestLead, maxPieces, race->gridBuffer().DataList().size(), maxGrids,
        road.GroupCount(), maxPads, maxPadsOut, maxTurnPoints, road.FirstAutoPoint(), regions.size(), fades,
        nights, SceneObjMgr::Instance().List().size(), pickupPool);

    EXPECT_GT(run, 10000.0f);
    EXPECT_GT(smallestLead, 50.0f);
    EXPECT_LT(maxGrids, 60);
    EXPECT_LT(maxPieces, 60);
    // Two of each pad row made up front; without going back to the pool every pad group of the
    // run would make one more.
    EXPECT_LE(maxPads, 12);
    EXPECT_LT(maxTurnPoints, 30);
    EXPECT_GT(road.FirstAutoPoint(), 100);  // the numbers go on past the dropped ones
    // The pools reuse what the road and the pickups leave behind: in the second five minutes
    // they grow by a piece at most where a rare run of one template stands at once.
    EXPECT_LE(race->gridBuffer().DataList().size(), piecePool + 2);
    EXPECT_LE(SceneObjMgr::Instance().List().size(), pickupPool + 2);
    EXPECT_EQ(regions.size(), ConfigMgr::GetInstance().GetEndlessList().size());
    EXPECT_GE(fades, 10);
    EXPECT_GE(nights, 3);
    // The metres, and the record text once past the best distance.
    const std::string shown = progress->m_ProgressText->GetText();
    EXPECT_EQ(shown.back(), 'm');
    EXPECT_NEAR(std::stof(shown), run, 30.0f);
    EXPECT_GT(firstRecordAt, 200.0f);
    EXPECT_LT(firstRecordAt, 220.0f);
    race->Stop();
}

TEST_F(EndlessRaceTest, ARegionsLookWaitsForTheRunDistanceWhichFallsBehindTheRunLengthOnTurns) {
    StartRun(11);
    EndlessMapCreator& road = mode->Endless();
    // The run distance after every frame; the road works on every 100th.
    std::vector<float> distances;
    float applied = road.LastChangeWeatherMiles(), mostAhead = 0;
    int looks = 0;
    for (int f = 0; f < 60 * 240 && looks < 4; ++f) {
        Frame();
        ASSERT_TRUE(Car() && Car()->isCanMove()) << "the car left the road at frame " << f;
        const float distance = RaceCarMgr::Instance().GetRunDistance();
        distances.push_back(distance);
        if (road.LastChangeWeatherMiles() == applied) continue;
        const float start = road.LastChangeWeatherMiles();
        applied = start;
        ++looks;
        // On the first working frame after the distance passed the region's start: past it now,
        // not yet on the working frame before (one frame of driving aside).
        EXPECT_GT(distance, start) << "region " << looks + 1;
        ASSERT_GT(distances.size(), 101u);
        EXPECT_LE(distances[distances.size() - 101], start + 1.1f) << "region " << looks + 1;
        EXPECT_FLOAT_EQ(RaceCarMgr::Instance().PlayerCarMaxSpeed(),
                        ConfigMgr::GetInstance().GetEndless(looks + 1).speed);
        mostAhead = std::max(mostAhead, RaceCarMgr::Instance().GetRunLength() - start);
    }
    EXPECT_EQ(looks, 4);
    // The turns put the run length well past each start before the distance got there.
    EXPECT_GT(mostAhead, 30.0f);
    std::printf("region looks: run length at most %.1f past the start when the distance reached it\n",
                mostAhead);
    race->Stop();
}

TEST_F(EndlessRaceTest, OneReviveARunOnceTheCarHasDrivenTheReviveLength) {
    VideosReady();
    const float reviveLength = float(ConfKey::GetInt(ConfKey::cfg_EndlessStartReiviveLength));
    ASSERT_GT(reviveLength, 0.0f);

    // Dead before the revive length: no offer, the revive is kept, and the end page is asked for.
    StartRun(3);
    ASSERT_TRUE(DieAtTheNextTurn());
    ASSERT_LT(RaceCarMgr::Instance().GetRunDistance(), reviveLength);
    ASSERT_TRUE(game->StepUntil([this] { return endPages == 1; }, 3));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIResurgence>()));
    EXPECT_EQ(mode->ReviveCount(), 1);
    EXPECT_FALSE(race->IsPlaying);

    // Past it: the offer shows and uses the run's revive.
    StartRun(5);
    ASSERT_TRUE(DriveTo(reviveLength + 10));
    ASSERT_TRUE(DieAtTheNextTurn());
    auto* offer = UIPageMgr::Get<UIResurgence>();
    ASSERT_TRUE(game->StepUntil([&] { return Shows(UIPageMgr::Get<UIResurgence>()); }, 2));
    offer = UIPageMgr::Get<UIResurgence>();
    EXPECT_EQ(mode->ReviveCount(), 0);
    const int death = offer->dieGridIndex;
    const float runAtDeath = RaceCarMgr::Instance().GetRunDistance();
    EndlessMapCreator& road = mode->Endless();
    const int at = road.IndexOfGrid(death + 1);
    ASSERT_GE(at, 0);
    const glm::vec3 deathGrid = race->RoadGrids()->at(size_t(at))->_position;

    // The watched video: the road is laid again from the death grid behind a revive grid.
    ASSERT_TRUE(offer->offer.RequestVideo());
    offer->StopCountDown();
    offer->OnVideoResult(true);
    const MapGrid& front = *race->RoadGrids()->front();
    EXPECT_EQ(front.groupInnerIndex, -1);
    EXPECT_TRUE(Near(front._position, deathGrid));
    EXPECT_TRUE(Near(Car()->GetTransform().Position(), race->GetContinuePos()));
    EXPECT_FLOAT_EQ(RaceCarMgr::Instance().GetRunDistance(), runAtDeath);
    // Coins come back as the revive rows, diamonds not at all.
    std::map<int, int> coinRows;
    for (const auto& ref : SceneObjMgr::Instance().List())
        if (const SceneObjCoin* c = ref.Get(); c && c->State() != SceneObjState::Invail) {
            EXPECT_NE(c->Type(), SceneObjType::Diamond);
            if (c->Type() == SceneObjType::Coin) ++coinRows[c->Desc().ID];
        }
    EXPECT_FALSE(coinRows.empty());
    for (const auto& [row, n] : coinRows) EXPECT_TRUE(row == 7 || row == 9 || row == 15) << row;

    // Through the countdown the car drives on; the second death of the run gets no offer.
    EXPECT_TRUE(Shows(UIPageMgr::Get<UICountDown>()));
    autoDrive.Reset();
    ASSERT_TRUE(game->StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 3));
    ASSERT_TRUE(DriveTo(runAtDeath + 50));
    ASSERT_TRUE(DieAtTheNextTurn());
    ASSERT_TRUE(game->StepUntil([this] { return endPages == 2; }, 3));
    EXPECT_FALSE(Shows(UIPageMgr::Get<UIResurgence>()));
    EXPECT_FALSE(race->IsPlaying);
}
