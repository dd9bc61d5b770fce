// Pickups along the track over the packaged tables and templates: where a group's pickups are
// placed, the pooling, when they show, what a passing car collects, and the collect effects.
#include <gtest/gtest.h>

#include <set>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/physics/BoxCollider.h"
#include "race/modes/RaceMgr.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjEffect.h"
#include "race/world/SceneObjMgr.h"
#include "tests/race/RaceWorldFixture.h"

// Runs the pickup code in two ways: the pure rules are called directly on literal values, and the
// fixture's tests run a stepped race world. There, a test spawns pickup groups through the shared
// SceneObjMgr, moves a bare car object by hand, steps the game, and then reads back states, gains
// and effect pools. A pickup goes from Init (laid out, waiting) through Prepare and Working to
// Invail (back in the pool), so most checks ask which state a step has led to. Order matters:
// groups spawned as not running need StartAll before they can work.
TEST(PickupRules, CoinRewardsAndPadParameters) {
    // A negative first argument means the reward is the product of the other two, 10 * 250 = 2500.
    // Otherwise the first argument is itself the reward, so 7 stays 7.
    EXPECT_EQ(SceneObjCoin::CoinReward(-1, Decimal(10), Decimal(250)), Decimal(2500));
    EXPECT_EQ(SceneObjCoin::CoinReward(7, Decimal(10), Decimal(250)), Decimal(7));
    struct Case {
        const char* text;
        int read;
        float speed, time, keep;
    };
    // The result counts the values read, and text with fewer than three parts is refused whole:
    // "5|0.3" reads 0 and leaves all outputs at zero. With enough parts, reading stops at the
    // first one that is not a number, so "5|x|1" reads 1 and keeps only the speed. A fourth part
    // is ignored.
    for (const Case& c : {Case{"5|0.3|1.5", 3, 5, 0.3f, 1.5f}, Case{"-4|0.3|1|9", 3, -4, 0.3f, 1},
                          Case{"5|x|1", 1, 5, 0, 0}, Case{"5|0.3", 0, 0, 0, 0}, Case{"", 0, 0, 0, 0}}) {
        SCOPED_TRACE(c.text);
        float s = 0, t = 0, k = 0;
        EXPECT_EQ(SceneObjCoin::ParsePadParams(c.text, s, t, k), c.read);
        EXPECT_FLOAT_EQ(s, c.speed);
        EXPECT_FLOAT_EQ(t, c.time);
        EXPECT_FLOAT_EQ(k, c.keep);
    }
}

// Replaces the real player car with an empty object that the tests place by hand, so distances to
// a pickup are exact and no driving physics takes part.
class PickupTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        mgr = &SceneObjMgr::Instance();
        car = eng::GameObject::Create("PlayerCar");
        car->GetTransform().SetEulerAngles({0, 180, 0});  // facing -Z
        // Both hooks read the fixture's members at the moment they are called, so a test can flip
        // the playing flag halfway and the manager sees it on the next step.
        mgr->playerCar = [this] { return car; };
        mgr->isPlaying = [this] { return playing; };
    }
    // Entries of the list can be empty, hence the null check. The pointers returned are plain
    // views of the manager's objects, and a pooled object may change state after the call.
    std::vector<SceneObjCoin*> InState(SceneObjState s) {
        std::vector<SceneObjCoin*> out;
        for (const auto& c : mgr->List())
            if (c && c->State() == s) out.push_back(c.Get());
        return out;
    }
    // Drives the car along x = `x` from z0 to z1 (toward -Z) one unit per frame.
    void Drive(float x, float z0, float z1) {
        // Both ends are included, and z0 must not be below z1 or no frame runs. Stepping after
        // each single unit matters: one long jump would skip the positions where the car is near
        // an item.
        for (float z = z0; z >= z1; z -= 1) {
            car->GetTransform().SetPosition({x, 0, z});
            game->Step(1);
        }
    }

    SceneObjMgr* mgr = nullptr;
    eng::GameObject* car = nullptr;
    bool playing = true;
};

// Works out from the tables which pickups should lie where, then compares that with what the
// manager really placed, and finally checks that a second start takes its objects from the pool.
TEST_F(PickupTest, AStageTrackPlacesEachGroupsPickupsAtItsFirstGridAndReusesThem) {
    PlayerDataHolder::Get().iMapLevel = 1;
    RaceMgr* race = RaceMgr::Inst();
    race->StartNormal();
    std::set<std::pair<int, int>> expected;  // (row id, group's first grid) pairs
    const RoadCfg level = race->GetRoadDesc(1);
    for (const auto& g : *race->RoadGrids()) {
        // A group covers several grids but is placed once, so its later grids must not add pairs
        // of their own.
        if (g->groupInnerIndex != 0) continue;
        for (int id : ConfigMgr::GetInstance().GetGridGroup(g->groupId).SceneObjIDs) {
            const SceneObjCfg row = ConfigMgr::GetInstance().GetSceneObj(id);
            // Rows of type 2 depend on the style: one is expected only when its Param equals the
            // level's style.
            if (row.Type == 2 && row.Param != level.style) continue;
            expected.insert({id, g->index});
        }
    }
    std::set<std::pair<int, int>> placed;
    for (const auto& c : mgr->List()) {
        if (!c || c->State() == SceneObjState::Invail) continue;
        // The pickup is matched to its grid by comparing base positions, which also proves that
        // the base is the group's first grid and not a later one.
        for (const auto& g : *race->RoadGrids())
            if (g->groupInnerIndex == 0 && Near(g->_position, c->BasePos()))
                placed.insert({c->Desc().ID, g->index});
        EXPECT_TRUE(Near(c->GetGameObject().GetTransform().Position(), c->BasePos() + c->Desc().RelativePos));
        // Scenery shows at once; the rest waits for the countdown.
        EXPECT_EQ(c->State(),
                  c->Type() == SceneObjType::Style ? SceneObjState::Prepare : SceneObjState::Init);
    }
    EXPECT_FALSE(expected.empty());
    EXPECT_EQ(placed, expected);

    mgr->StartAll();
    EXPECT_TRUE(InState(SceneObjState::Init).empty());
    // The list's size covers used and pooled objects alike. After the stop all of them must be
    // Invail, and the second start of the same level must leave the size unchanged, or objects
    // would pile up with each race.
    const size_t pooled = mgr->List().size();
    race->Stop();
    EXPECT_EQ(InState(SceneObjState::Invail).size(), pooled);
    race->StartNormal();
    EXPECT_EQ(mgr->List().size(), pooled);
}

TEST_F(PickupTest, AnItemIsCollectedOnlyOnceTheCarHasPassedTheAnchor) {
    mgr->ResetGain();
    mgr->SpawnGroupObjs(17, {0, 0, 0}, false, false, 0);  // a card and scenery of no style
    auto cards = InState(SceneObjState::Init);
    ASSERT_EQ(cards.size(), 1u);
    SceneObjCoin* card = cards[0];
    ASSERT_EQ(card->Type(), SceneObjType::Card);
    mgr->StartAll();
    const glm::vec3 item = card->Items()[0].vPos;
    // On the card but facing back toward the anchor: the anchor is ahead, nothing is taken.
    car->GetTransform().SetPosition({item.x, 0, item.z});
    // Yaw 0 faces +Z, so the anchor at the origin lies in front of the car although the car stands
    // right on the card.
    car->GetTransform().SetEulerAngles({0, 0, 0});
    game->Step(2);
    EXPECT_EQ(card->State(), SceneObjState::Working);
    EXPECT_EQ(mgr->GetGain().AdCoin, 0);
    // Facing on down the track the anchor is behind: the card is taken.
    car->GetTransform().SetEulerAngles({0, 180, 0});
    game->Step(1);
    EXPECT_EQ(mgr->GetGain().AdCoin, ConfigMgr::GetInstance().GetSceneObj(5).Param);
    // No collecting while the race is not playing.
    playing = false;
    // A second copy is laid 100 units further on and driven over with the playing flag off. A
    // collect here would double the gain, so the unchanged amount shows that the flag is
    // respected.
    mgr->SpawnGroupObjs(17, {0, 0, -100}, true, false, 0);
    Drive(item.x, -100 + 4, -100 + item.z - 3);
    EXPECT_EQ(mgr->GetGain().AdCoin, ConfigMgr::GetInstance().GetSceneObj(5).Param);
}

TEST_F(PickupTest, AGroupPassedOutOfReachStaysAndHidesTwentyUnitsOnFromItsLastItem) {
    mgr->ResetGain();
    mgr->SpawnGroupObjs(17, {0, 0, 0}, true, false, 0);
    game->Step(1);
    auto working = InState(SceneObjState::Working);
    ASSERT_EQ(working.size(), 1u);
    SceneObjCoin* card = working[0];
    const glm::vec3 item = card->Items()[0].vPos;
    // Three units to the side is out of reach, while the drive still passes both the anchor and
    // the card.
    Drive(item.x + 3, 4, item.z - 5);  // a lane beside the card
    EXPECT_EQ(mgr->GetGain().AdCoin, 0);
    // Scale 1 marks an item that is still there; a collected one is shrunk to 0, as the next test
    // checks.
    EXPECT_EQ(card->Items()[0].Trans->GetTransform().LocalScale().x, 1.0f);
    EXPECT_EQ(card->State(), SceneObjState::Working);
    // Goes on where the first drive ended. At five units past the item the group was still
    // working, at twenty-one it must be hidden.
    Drive(item.x + 3, item.z - 6, item.z - 21);
    EXPECT_EQ(card->State(), SceneObjState::Invail);
}

TEST_F(PickupTest, CollectedItemsPayOnceAndPlayTheirEffectFromThePool) {
    mgr->ResetGain();
    const SceneObjCfg row = ConfigMgr::GetInstance().GetSceneObj(5);
    mgr->SpawnGroupObjs(17, {0, 0, 0}, true, false, 0);  // running: shown at once
    game->Step(1);
    auto working = InState(SceneObjState::Working);
    ASSERT_EQ(working.size(), 1u);
    const glm::vec3 item = working[0]->Items()[0].vPos;
    Drive(item.x, 4, item.z - 3);
    EXPECT_EQ(mgr->GetGain().AdCoin, row.Param);
    EXPECT_EQ(working[0]->Items()[0].Trans->GetTransform().LocalScale().x, 0.0f);
    // Drives on from the collected card, so the same item is tested in further frames and must not
    // pay again.
    Drive(item.x, item.z - 4, item.z - 8);
    EXPECT_EQ(mgr->GetGain().AdCoin, row.Param);
    // This local counter hides the fixture's flag of the same name, which stays true here.
    int playing = 0;
    for (const auto& fx : mgr->EffectPool(3)) playing += fx && !fx->IsFree() ? 1 : 0;
    EXPECT_EQ(playing, 1);

    // Every card effect busy: the next collect grows the pool, and the effect stays in it.
    const size_t pool = mgr->EffectPool(3).size();
    // One effect is already busy from the collect, so asking for as many as the pool holds runs
    // one short. With a pool of 4, three calls take the free ones and the fourth makes a fifth.
    for (size_t i = 0; i < pool; ++i) mgr->PlayCollectEffect(3, {0, 0, 0}, 5);
    EXPECT_EQ(mgr->EffectPool(3).size(), pool + 1);
    game->StepSeconds(6);
    for (const auto& fx : mgr->EffectPool(3)) EXPECT_TRUE(fx && fx->IsFree());
}

TEST_F(PickupTest, AReviveSpawnsNoDiamondsAndTurnsCoinRowsIntoTheReviveCoinRows) {
    // The fourth argument marks a revive. The spawns lie 100 units apart, and ten coin objects
    // must come out of them, which shows that coin rows are swapped and not dropped.
    for (int i = 0; i < 10; ++i) mgr->SpawnGroupObjs(4, {0, 0, float(-100 * i)}, true, true, 0);
    int coins = 0;
    for (const auto& c : mgr->List()) {
        if (!c || c->State() == SceneObjState::Invail) continue;
        EXPECT_NE(c->Type(), SceneObjType::Diamond);
        if (c->Type() == SceneObjType::Coin) {
            ++coins;
            const int id = c->Desc().ID;
            EXPECT_TRUE(id == 7 || id == 9 || id == 15) << id;
        }
    }
    EXPECT_EQ(coins, 10);
}

TEST_F(PickupTest, StyleObjectsFollowTheRaceStyle) {
    mgr->SpawnGroupObjs(1, {0, 0, 0}, false, false, 2);
    std::vector<int> shown;
    // Style objects are in Prepare straight after the spawn, so no StartAll is needed here. Of the
    // group's scenery only row 13 may appear for style 2.
    for (SceneObjCoin* c : InState(SceneObjState::Prepare)) shown.push_back(c->Desc().ID);
    EXPECT_EQ(shown, std::vector<int>{13});
}

TEST_F(PickupTest, APadGroupIsTheSpeedPadItsTriggerPlateBelongsTo) {
    mgr->SpawnGroupObjs(6, {0, 0, 0}, true, false, 0);  // a speed pad and a coin line
    SceneObjCoin* pad = nullptr;
    for (SceneObjCoin* c : InState(SceneObjState::Prepare))
        if (c->Type() == SceneObjType::SpeedPad) pad = c;
    ASSERT_NE(pad, nullptr);
    // The lookup by type must give the very object the manager lists, so whoever finds a SpeedPad
    // on the game object reads the values of the pooled pickup itself.
    const SpeedPad* read = pad->GetGameObject().GetComponent<SpeedPad>();
    ASSERT_EQ(read, pad);
    EXPECT_FLOAT_EQ(read->AddSpeed(), 5);
    EXPECT_FLOAT_EQ(read->AddTime(), 0.3f);
    EXPECT_FLOAT_EQ(read->KeepTime(), 1.5f);
    int triggers = 0;
    // Looks at direct children only, and a child counts when its box is a trigger and it carries
    // the "Player" tag. A second match would let one pass over the pad fire twice.
    for (const auto& ch : pad->GetGameObject().Children())
        if (auto* box = ch->GetComponent<eng::BoxCollider>())
            triggers += box->IsTrigger() && ch->CompareTag("Player");
    EXPECT_EQ(triggers, 1);
}
