// The endless road: the group picker's weights, sides and off-group rule, and the builder over
// many minutes of a stand-in car driving along the road (the road ahead never runs out, the live
// pieces and the pool stay bounded, regions change), its revive and its guards against tables
// that would never end a loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "TrackFixture.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "race/track/EndlessMapCreator.h"
#include "race/track/EndlessRandom.h"

namespace {

// A stand-in for the player car: a run length moved along by a speed, and the frame count the
// builder reads.
struct StandIn {
    float run = 0;
    uint64_t frame = 0;
};

void Wire(EndlessMapCreator& map, StandIn& car) {
    map.SetRunLength([&car] { return car.run; });
    map.SetRunDistance([&car] { return car.run; });  // a straight drive: both alike
    map.SetFrameCount([&car] { return car.frame; });
}

size_t ActivePieces(const GridBuffer& pool) {
    return size_t(std::count_if(pool.DataList().begin(), pool.DataList().end(),
                                [](const auto& p) { return p && p->ActiveSelf(); }));
}

class EndlessTest : public TrackTest {
protected:
    void SetUp() override {
        TrackTest::SetUp();
        EndlessRandom::OffGroupIDList().clear();
        EndlessRandom::bInOffDate() = false;
        EndlessRandom::nMaxCount() = -1;
        EndlessRandom::SetCardCount({});
    }
};

}  // namespace

TEST_F(EndlessTest, WeightsListsAndOffGroupsDecideTheCandidate) {
    const auto list = RegionDesc::ParseGroupList("1-3,10;5,30;4-2,50", "endless", 0, "groupLeft");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].datas, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(list[2].datas.empty());
    EXPECT_TRUE(RegionDesc::ParseGroupList(";;;", "endless", 0, "groupLeft").empty());

    std::vector<const WeightCandidate*> set{&list[0], &list[1], &list[2]};
    EXPECT_EQ(EndlessRandom::TotalWeight(set), 40);  // the id-less 4-2 takes no share
    const struct {
        long long r;
        int pick;
    } draws[] = {{0, 0}, {9, 0}, {10, 1}, {39, 1}, {40, 1}};
    for (const auto& d : draws)
        EXPECT_EQ(EndlessRandom::ChooseByWeight(set, d.r), &list[size_t(d.pick)]) << d.r;

    // Zero weights or no ids at all: a fallback, never a hang or a crash.
    WeightCandidate zero(7, 7, 0);
    EXPECT_EQ(EndlessRandom::PickByWeight({&zero}), &zero);
    EXPECT_EQ(EndlessRandom::PickByWeight({&list[2]}), nullptr);
    EndlessRandom random;
    EXPECT_EQ(random.PickGroupId({}), -1);

    // Off-group 5: barred outside the date window and once the cards reached the cap.
    EndlessRandom::OffGroupIDList() = {5};
    EndlessRandom::nMaxCount() = 10;
    int cards = 0;
    EndlessRandom::SetCardCount([&cards] { return cards; });
    const struct {
        bool inDate;
        int cards;
        bool offAllowed;
    } rules[] = {{false, 0, false}, {true, 10, false}, {true, 9, true}};
    for (const auto& rule : rules) {
        EndlessRandom::bInOffDate() = rule.inDate;
        cards = rule.cards;
        std::set<int> picked;
        for (int i = 0; i < 200; ++i) picked.insert(random.PickGroupId(list));
        EXPECT_EQ(picked.count(5) > 0, rule.offAllowed) << rule.inDate << " " << rule.cards;
    }
    // Every candidate an off-group while they are barred: picked among them all.
    EndlessRandom::bInOffDate() = false;
    EXPECT_EQ(random.PickGroupId({WeightCandidate(5, 5, 10)}), 5);
}

TEST_F(EndlessTest, TheOffDateWindowReadsTheLocalClock) {
    game->Clock().Set(eng::DateTime(2026, 6, 15, 12, 0, 0));
    const struct {
        const char* text;
        bool ok;
        eng::DateTime at;
    } dates[] = {
        {"1.1.00:00:00", true, eng::DateTime(2026, 1, 1)},
        {"12.31.23:59:59", true, eng::DateTime(2026, 12, 31, 23, 59, 59)},
        {"2.30.00:00:00", false, eng::DateTime(2026, 6, 15, 12)},
        {"1.1", false, eng::DateTime(2026, 6, 15, 12)},
        {"a.1.00:00:00", false, eng::DateTime(2026, 6, 15, 12)},
        {"1.1.25:00:00", false, eng::DateTime(2026, 6, 15, 12)},
    };
    for (const auto& d : dates) {
        eng::DateTime out;
        EXPECT_EQ(EndlessRandom::ParseOffDate(d.text, out), d.ok) << d.text;
        EXPECT_EQ(out, d.at) << d.text;
    }
    EndlessRandom::LoadOffGroupConfig();  // packaged: the whole year, cap 10, groups 17 and 18
    EXPECT_EQ(EndlessRandom::OffGroupIDList(), (std::vector<int>{17, 18}));
    EndlessRandom::RefreshOffDate();
    EXPECT_TRUE(EndlessRandom::bInOffDate());
    EndlessRandom::OffGroupEndTime() = eng::DateTime(2026, 6, 1);
    EndlessRandom::RefreshOffDate();
    EXPECT_FALSE(EndlessRandom::bInOffDate());
}

TEST_F(EndlessTest, TheSidesAlternateFromTheLeftListAndRegionsFollowTheRanges) {
    UseTable("endless",
             "id\trange\tgroupLeft\tgroupRight\tspeed\taddSpeed\tweather\tsceneColor\n"
             "1\t100\t1,10\t10,10\t18\t0.5\t1\t1\n"
             "2\t0\t2,10\t12,10\t20\t0.5\t2\t12\n"
             "3\t50\t4,10\t14,10\t22\t0.5\t3\t4\n");
    ConfigMgr::ResetForTests();
    EndlessRandom random;
    random.ResetRandom();
    const struct {
        float length;
        int group, region;
    } steps[] = {{0, 1, 1}, {50, 10, 1}, {99, 1, 1}, {100, 14, 3}, {149, 4, 3}, {150, 10, 1}};
    for (const auto& s : steps) {
        EXPECT_EQ(random.NextGroupId(s.length), s.group) << s.length;
        EXPECT_EQ(random.GetRegionId(), s.region) << s.length;
    }
    EXPECT_FLOAT_EQ(random.GetRegionStartLength(), 150);

    // No row with a positive range: the region is kept and the loop ends.
    UseTable("endless",
             "id\trange\tgroupLeft\tgroupRight\tspeed\taddSpeed\tweather\tsceneColor\n"
             "1\t0\t1,10\t10,10\t18\t0.5\t1\t1\n");
    ConfigMgr::ResetForTests();
    EndlessRandom stuck;
    stuck.ResetRandom();
    EXPECT_EQ(stuck.NextGroupId(0), 1);
    EXPECT_EQ(stuck.NextGroupId(1e6f), 10);
}

TEST_F(EndlessTest, TenMinutesOfDrivingNeverRunOutOfRoadAndKeepThePoolBounded) {
    GridBuffer pool;
    EndlessMapCreator map(&pool);
    StandIn car;
    Wire(map, car);
    std::vector<int> transitions;
    map.SetWeatherApply([&](int weather, const glm::vec4&, bool transition) {
        if (transition) transitions.push_back(weather);
    });
    std::vector<float> speeds;
    map.SetSpeedApply([&](float v) { speeds.push_back(v); });
    map.InitMap();
    EXPECT_GT(map.GetRemainLength(), GameConst::Endless_Road_Lenght_Limit);
    EXPECT_EQ(map.StartGroup(), -1);
    EXPECT_GE(map.CurStyle(), 1);
    EXPECT_LE(map.CurStyle(), 3);

    const float speed = 45;  // units per second, at 60 frames a second
    float smallestLead = 1e9f;
    size_t maxLive = 0, maxGrids = 0, poolAfterWarmUp = 0;
    std::set<int> regions;
    bool revived = false;
    for (int f = 1; f <= 10 * 60 * 60; ++f) {
        car.frame = uint64_t(f);
        car.run += speed / 60;
        smallestLead = std::min(smallestLead, map.GetRemainLength());
        map.UpdateMap();
        // Each group came from the side after the last one: an odd count ends on the left.
        EXPECT_EQ(map.Random().LastDir(), map.GroupCount() % 2 ? GridDir::Forward : GridDir::Right);
        regions.insert(map.CurEndlessIndex());
        maxLive = std::max(maxLive, ActivePieces(pool));
        maxGrids = std::max(maxGrids, map.GetMapGrids()->size());
        if (f == 1) poolAfterWarmUp = pool.DataList().size();
        if (f == 5 * 60 * 60 && !revived) {
            // A death half way: the race flow hides every piece, the road is laid again from the
            // grid the car left, and driving goes on from the continue position.
            const MapGrid& left = *map.GetMapGrids()->at(map.GetMapGrids()->size() / 2);
            map.ClearMap();
            map.ReviveMap(left.index - 1);
            revived = true;
            car.run =
                MapCreator::AxisLength(map.GetContinuePos().x, map.GetContinuePos().z) - map.GetStartLength();
            EXPECT_EQ(map.GetMapGrids()->front()->groupInnerIndex, -1);
        }
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_GT(smallestLead, 0.0f);
    EXPECT_LT(maxGrids, 60u);
    EXPECT_LT(maxLive, 60u);
    // The pool only grows when more pieces of one template stand at once than it holds: never
    // past the preload plus what is live at once (recycled pieces are reused).
    EXPECT_LE(pool.DataList().size(), poolAfterWarmUp + maxLive);
    EXPECT_GE(regions.size(), 3u);
    EXPECT_GE(transitions.size(), 2u);
    EXPECT_EQ(speeds.size(), transitions.size());
    std::printf(
        "endless 10 min: smallest lead %.1f, max live pieces %zu, max grids %zu, pool %zu, "
        "regions %zu, region looks %zu\n",
        smallestLead, maxLive, maxGrids, pool.DataList().size(), regions.size(), transitions.size());
}

TEST_F(EndlessTest, TrimmingRecyclesTheGridsOwnPieceAndEveryPassedGrid) {
    GridBuffer pool;
    EndlessMapCreator map(&pool);
    StandIn car;
    Wire(map, car);
    map.InitMap();
    MapGridList before = *map.GetMapGrids();
    ASSERT_GE(before.size(), 3u);
    // A hidden stale piece named like the first grid (as a hidden piece keeps its name).
    eng::GameObject* stale = pool.GetRoad(before[0]->name);
    pool.RecycleRoad(stale);
    stale->SetName(std::to_string(before[0]->index));
    eng::GameObject* live0 = before[0]->roadTrans.Get();
    eng::GameObject* live1 = before[1]->roadTrans.Get();
    ASSERT_TRUE(live0 && live1);

    // Far enough past the second grid that both first grids go in the one call.
    car.run = EndlessMapCreator::GetGridFarLength(*before[1]) + 101;
    map.RemovePassedGrid();
    EXPECT_FALSE(before[0]->roadTrans.Get());
    EXPECT_FALSE(before[1]->roadTrans.Get());
    EXPECT_NE(map.GetMapGrids()->front().get(), before[0].get());
    EXPECT_NE(map.GetMapGrids()->front().get(), before[1].get());
    EXPECT_FALSE(live0->ActiveSelf());
    EXPECT_FALSE(live1->ActiveSelf());

    // A death grid already trimmed: the revive starts from the oldest live grid.
    const MapGrid* oldest = map.GetMapGrids()->front().get();
    const int oldestGroup = oldest->groupIndex;
    map.ClearMap();
    map.ReviveMap(before[0]->index - 1);
    const MapGridList& after = *map.GetMapGrids();
    EXPECT_EQ(after.front()->groupInnerIndex, -1);
    EXPECT_EQ(after.front()->groupIndex, oldestGroup);
    EXPECT_TRUE(after.front()->roadTrans.Get());
}

TEST_F(EndlessTest, TablesThatWouldNeverEndALoopAreLoggedAndFallBack) {
    const struct {
        const char* name;
        const char* endless;
    } tables[] = {
        {"empty side lists",
         "id\trange\tgroupLeft\tgroupRight\tspeed\taddSpeed\tweather\tsceneColor\n1\t300\t\t\t18\t0."
         "5\t1\t1\n"},
        {"zero weights and no ids",
         "id\trange\tgroupLeft\tgroupRight\tspeed\taddSpeed\tweather\tsceneColor\n1\t300\t4-2,10\t3-1,"
         "0\t18\t0.5\t1\t1\n"},
        {"a group without grids",
         "id\trange\tgroupLeft\tgroupRight\tspeed\taddSpeed\tweather\tsceneColor\n"
         "1\t300\t1,10\t1,10\t18\t0.5\t1\t1\n"},
    };
    for (const auto& t : tables) {
        UseTable("endless", t.endless);
        UseTable("gridgroup", "id\tdesc\tshowInEditor\tblock1\tblock2\tsceneObjID\n1\tnone\t1\t\t\t1\n");
        ConfigMgr::ResetForTests();
        GridBuffer pool;
        EndlessMapCreator map(&pool);
        StandIn car;
        Wire(map, car);
        map.InitMap();  // returns: no endless loop
        car.frame = 100;
        map.UpdateMap();
        EXPECT_LE(map.GetRemainLength(), GameConst::Endless_Road_Lenght_Limit) << t.name;
    }
    UseTable("conf", "key\tvalue\nEndlessMaxStyleNum\t0\n");
    GridBuffer pool;
    EndlessMapCreator map(&pool);
    map.InitMap();
    EXPECT_EQ(map.CurStyle(), 1);
}
