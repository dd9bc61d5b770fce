// Every packaged stage and match level built and revived: one connected road, its turn points,
// start, lengths and finish; the revive layouts; the pool reused across builds; and the levels
// the tables do not describe well.
#include <map>
#include <set>
#include <vector>

#include "TrackFixture.h"
#include "data/ConfigMgr.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "race/track/RoadItem.h"

namespace {

struct Level {
    bool match;
    int id;
    std::string Name() const { return (match ? "match " : "stage ") + std::to_string(id); }
};

std::vector<Level> PackagedLevels() {
    std::vector<Level> out;
    for (const RoadCfg& r : ConfigMgr::GetInstance().GetRoadList()) out.push_back({false, r.ID});
    for (const RoadCfg& r : ConfigMgr::GetInstance().GetMatchRoadList()) out.push_back({true, r.ID});
    return out;
}

StageMapCreator::LevelSource SourceOf(const Level& l) {
    return l.match ? StageMapCreator::MatchLevel(l.id) : StageMapCreator::StageLevel(l.id);
}

// The grids laid out now, in order (the final grid apart).
std::vector<const MapGrid*> Laid(StageMapCreator& b) {
    std::vector<const MapGrid*> out;
    const MapGridList& grids = *b.GetMapGrids();
    for (size_t i = 0; i + 1 < grids.size(); ++i)
        if (grids[i]->groupIndex >= b.StartGroup()) out.push_back(grids[i].get());
    return out;
}

// Each grid begins where the one before it ends (straight on, with the edges its alignment names
// in line; or, on a turn, beside the far end of the one before), and no two grids overlap.
void ExpectOneRoad(const std::vector<const MapGrid*>& laid) {
    for (size_t i = 1; i < laid.size(); ++i) {
        const MapGrid& a = *laid[i - 1];
        const MapGrid& b = *laid[i];
        SCOPED_TRACE("grid " + std::to_string(b.index) + " after " + std::to_string(a.index));
        const Rect ra = RectOf(a), rb = RectOf(b);
        if (a.dir == GridDir::Forward && b.dir == GridDir::Forward) {
            EXPECT_TRUE(Near(rb.z1, ra.z0));
            EXPECT_TRUE(b.aligne == GridAlign::Left ? Near(rb.x1, ra.x1) : Near(rb.x0, ra.x0));
        } else if (a.dir == GridDir::Right && b.dir == GridDir::Right) {
            EXPECT_TRUE(Near(rb.x1, ra.x0));
            EXPECT_TRUE(b.aligne == GridAlign::Left ? Near(rb.z0, ra.z0) : Near(rb.z1, ra.z1));
        } else if (a.dir == GridDir::Forward) {
            EXPECT_TRUE(Near(rb.x1, ra.x0) && Near(rb.z0, ra.z0) && Near(rb.z1, ra.z0 + b.width));
        } else {
            EXPECT_TRUE(Near(rb.z1, ra.z0) && Near(rb.x0, ra.x0) && Near(rb.x1, ra.x0 + b.width));
        }
    }
    for (size_t i = 0; i < laid.size(); ++i)
        for (size_t j = i + 1; j < laid.size(); ++j) {
            const Rect a = RectOf(*laid[i]), b = RectOf(*laid[j]);
            const float w = std::min(a.x1, b.x1) - std::max(a.x0, b.x0);
            const float d = std::min(a.z1, b.z1) - std::max(a.z0, b.z0);
            EXPECT_FALSE(w > 1e-3f && d > 1e-3f) << "grids " << laid[i]->index << " and " << laid[j]->index;
        }
}

// The length from the start to the middle of the last grid's far end, in axis length.
float EndLength(const MapGrid& last, const glm::vec3& start) {
    const Rect r = RectOf(last);
    const glm::vec2 end = last.dir == GridDir::Forward ? glm::vec2((r.x0 + r.x1) / 2, r.z0)
                                                       : glm::vec2(r.x0, (r.z0 + r.z1) / 2);
    return std::fabs(end.x) + std::fabs(end.y) - (std::fabs(start.x) + std::fabs(start.z));
}

// Turn points, lengths, pieces and the finish of the layout now.
void ExpectLaidTrack(StageMapCreator& b, float amountBefore) {
    const std::vector<const MapGrid*> laid = Laid(b);
    ASSERT_FALSE(laid.empty());
    ExpectOneRoad(laid);

    std::vector<glm::vec3> turns;
    for (size_t i = 1; i < laid.size(); ++i)
        if (laid[i]->dir != laid[i - 1]->dir) {
            // Where the middles of the two grids meet.
            const MapGrid& a = *laid[i - 1];
            const MapGrid& g = *laid[i];
            turns.push_back(
                g.dir == GridDir::Right
                    ? glm::vec3(a._position.x - a.width / 2, g.height, g._position.z - g.width / 2)
                    : glm::vec3(g._position.x - g.width / 2, g.height, a._position.z - a.width / 2));
        }
    ASSERT_EQ(b.GetAutoPointCount(), int(turns.size()));
    for (size_t i = 0; i < turns.size(); ++i) EXPECT_EQ(b.GetAutoPoint(int(i)), turns[i]);
    EXPECT_EQ(b.GetAutoPoint(int(turns.size())), glm::vec3(0));

    const MapGrid& last = *laid.back();
    const float cur = EndLength(last, b.GetStartPos());
    EXPECT_NEAR(b.GetCurTotalLength(), cur, 1e-3);
    EXPECT_NEAR(b.GetAmountTotalLength(), std::max(amountBefore, cur), 1e-3);
    EXPECT_NEAR(b.GetDefaultFinishLength(), b.GetAmountTotalLength() - cur, 1e-3);

    const int road = MapCreator::RoadLayer();
    std::set<eng::GameObject*> pieces;
    for (const MapGrid* g : laid) {
        eng::GameObject* piece = g->roadTrans.Get();
        ASSERT_NE(piece, nullptr) << "grid " << g->index;
        EXPECT_TRUE(piece->ActiveSelf());
        EXPECT_EQ(piece->Name(), std::to_string(g->index));
        EXPECT_EQ(piece->Layer(), road);
        EXPECT_EQ(piece->GetComponent<RoadItem>()->type, g->name);
        EXPECT_EQ(piece->GetTransform().Position(), g->_position);
        pieces.insert(piece);
    }
    EXPECT_EQ(pieces.size(), laid.size());  // one piece per grid

    // A car finds the road by casting down against the layer "Road": at the start it finds the
    // first laid grid, and over the middle of every grid that grid's piece.
    eng::PhysicsWorld* physics = eng::PhysicsWorld::Current();
    ASSERT_NE(physics, nullptr);
    const eng::LayerMask roadMask = eng::LayerMask::Of(road);
    auto pieceBelow = [&](float x, float z) -> eng::GameObject* {
        eng::RaycastHit hit;
        return physics->Raycast({x, 5, z}, {0, -1, 0}, 10, roadMask, &hit) ? hit.object.Get() : nullptr;
    };
    EXPECT_EQ(pieceBelow(b.GetStartPos().x, b.GetStartPos().z), laid.front()->roadTrans.Get());
    for (const MapGrid* g : laid) {
        const Rect r = RectOf(*g);
        EXPECT_EQ(pieceBelow((r.x0 + r.x1) / 2, (r.z0 + r.z1) / 2), g->roadTrans.Get())
            << "grid " << g->index;
    }

    // The finish: 20 x 20 beyond the last grid's far end, across its middle, at its lift height.
    const MapGrid& final = *b.GetMapGrids()->back();
    EXPECT_EQ(final.groupIndex, StageMapCreator::kFinalGroupIndex);
    EXPECT_EQ(final.dir, last.dir);
    eng::GameObject* finish = final.roadTrans.Get();
    ASSERT_NE(finish, nullptr);
    EXPECT_TRUE(finish->ActiveSelf());
    EXPECT_NE(finish->GetComponent<RoadFinish>(), nullptr);
    const glm::vec3 p = last._position;
    const float H = (last.width - 20) / 2;
    const glm::vec3 at = finish->GetTransform().Position();
    const float yaw = finish->GetTransform().EulerAngles().y;
    if (last.dir == GridDir::Right) {
        EXPECT_TRUE(Near(at.x, p.x - last.length) && Near(at.z, p.z - H)) << at.x << "," << at.z;
        EXPECT_TRUE(Near(yaw, 90));
    } else {
        EXPECT_TRUE(Near(at.x, p.x - H - 20) && Near(at.z, p.z - last.length)) << at.x << "," << at.z;
        EXPECT_TRUE(Near(yaw, 0) || Near(yaw, 360));
    }
    EXPECT_FLOAT_EQ(at.y, last.liftHeight);
    const Rect lastRect = RectOf(last);
    const glm::vec3 beyond = last.dir == GridDir::Right
                                 ? glm::vec3(lastRect.x0 - 10, 5, (lastRect.z0 + lastRect.z1) / 2)
                                 : glm::vec3((lastRect.x0 + lastRect.x1) / 2, 5, lastRect.z0 - 10);
    eng::RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(beyond, {0, -1, 0}, 10, eng::LayerMask::Of(10), &hit));
    EXPECT_EQ(hit.object.Get(), finish);

    // Nothing else of the pool shows.
    size_t active = 0;
    for (const auto& ref : b.GetGridBuffer()->DataList()) active += ref->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(active, laid.size() + 1);
}

TEST_F(TrackTest, EveryPackagedLevelIsOneRoadFromTheStartToTheFinish) {
    GridBuffer pool;
    StageMapCreator b(&pool);
    const std::vector<Level> levels = PackagedLevels();
    ASSERT_EQ(levels.size(), 50u);
    for (const Level& level : levels) {
        SCOPED_TRACE(level.Name());
        b.SetLevelSource(SourceOf(level));
        b.ClearMap();
        b.InitMap();
        const RoadCfg& cfg = b.LevelCfg();
        EXPECT_EQ(cfg.ID, level.id);
        EXPECT_FLOAT_EQ(b.GetMaxSpeed(), cfg.speedmax);
        EXPECT_EQ(b.StartGroup(), 0);

        // The groups' grids in order, numbered from 1, then the final grid.
        const MapGridList& grids = *b.GetMapGrids();
        size_t n = 0;
        for (size_t gi = 0; gi < cfg.blocks.size(); ++gi) {
            const GridGroupCfg group = ConfigMgr::GetInstance().GetGridGroup(cfg.blocks[gi]);
            for (size_t k = 0; k < group.blocks.size(); ++k, ++n) {
                ASSERT_LT(n + 1, grids.size());
                const MapGrid& g = *grids[n];
                EXPECT_EQ(g.index, int(n) + 1);
                EXPECT_EQ(g.gridId, group.blocks[k]);
                EXPECT_EQ(g.groupId, cfg.blocks[gi]);
                EXPECT_EQ(g.groupIndex, int(gi));
                EXPECT_EQ(g.groupInnerIndex, int(k));
                EXPECT_TRUE(g.RoadTexture.empty());
            }
        }
        ASSERT_EQ(grids.size(), n + 1);

        // The car starts 14 units into the first grid, across its middle.
        const MapGrid& first = *grids[0];
        EXPECT_EQ(first.dir, GridDir::Forward);
        EXPECT_EQ(first._position, glm::vec3(0));
        EXPECT_EQ(b.GetStartPos(), glm::vec3(-first.width / 2, 0, -14));
        ExpectLaidTrack(b, 0);
        EXPECT_FLOAT_EQ(b.GetDefaultFinishLength(), 0);
    }
}

TEST_F(TrackTest, ABuildPastTheTableTakesItsFirstRow) {
    StageMapCreator b;
    b.SetLevelSource(StageMapCreator::StageLevel(999));
    b.InitMap();
    EXPECT_EQ(b.LevelCfg().ID, 1);
    const std::vector<int> blocks = b.LevelCfg().blocks;
    EXPECT_EQ(blocks, ConfigMgr::GetInstance().GetRoad(1).blocks);
    b.SetLevelSource(StageMapCreator::MatchLevel(-3));
    b.ClearMap();
    b.InitMap();
    EXPECT_EQ(b.LevelCfg().ID, 1);
    EXPECT_EQ(b.LevelCfg().blocks, ConfigMgr::GetInstance().GetMatchRoad(1).blocks);
}

TEST_F(TrackTest, TheRebuiltTrackOfEveryDeathStartsOnAReviveGridUnderTheKeptStart) {
    GridBuffer pool;
    StageMapCreator b(&pool);
    std::set<int> startGroupIds;  // gridgroup ids that a revive started from
    int revives = 0, wholeAgain = 0;
    for (const Level& level : PackagedLevels()) {
        b.SetLevelSource(SourceOf(level));
        b.ClearMap();
        b.InitMap();
        const int count = int(b.GetMapGrids()->size()) - 1;  // the real grids
        for (int death = 0; death < count; ++death) {
            SCOPED_TRACE(level.Name() + ", death at grid position " + std::to_string(death));
            b.ClearMap();
            b.InitMap();
            const glm::vec3 start = b.GetStartPos();
            const float fresh = b.GetCurTotalLength();
            std::vector<glm::vec3> freshPositions;
            for (const auto& g : *b.GetMapGrids()) freshPositions.push_back(g->_position);
            const int deathGroup = b.GetGroupIndex(death);
            b.ClearMap();  // the race flow hides every piece first
            b.ReviveMap(death);

            const int startGroup = std::max(0, deathGroup - 1);
            ASSERT_EQ(b.StartGroup(), startGroup);
            EXPECT_EQ(b.GetStartPos(), start);
            const MapGridList& grids = *b.GetMapGrids();
            if (startGroup == 0) {
                // The whole track again, as it was.
                ++wholeAgain;
                ASSERT_EQ(int(grids.size()), count + 1);
                for (size_t i = 0; i + 1 < grids.size(); ++i)
                    EXPECT_EQ(grids[i]->_position, freshPositions[i]);
                ExpectLaidTrack(b, fresh);
                continue;
            }
            ++revives;
            ASSERT_EQ(int(grids.size()), count + 2);
            size_t at = 0;
            while (grids[at]->groupIndex < startGroup) {
                EXPECT_FALSE(grids[at]->roadTrans) << "grid " << grids[at]->index;
                ++at;
            }
            const MapGrid& revive = *grids[at];
            const MapGrid& next = *grids[at + 1];
            startGroupIds.insert(next.groupId);
            EXPECT_EQ(next.groupIndex, startGroup);
            EXPECT_EQ(next.groupInnerIndex, 0);
            EXPECT_EQ(revive.index, next.index - 1);
            EXPECT_EQ(revive.groupIndex, startGroup);
            EXPECT_EQ(revive.groupId, next.groupId);
            EXPECT_EQ(revive.groupInnerIndex, -1);
            EXPECT_EQ(revive.dir, GridDir::Forward);
            EXPECT_EQ(revive.aligne, GridAlign::Left);
            EXPECT_EQ(revive.name, "lu01");
            if (next.dir == GridDir::Right) {
                EXPECT_FLOAT_EQ(revive.length, 72);
                EXPECT_FLOAT_EQ(revive.width, std::max(8.0f, next.width));
            } else {
                EXPECT_FLOAT_EQ(revive.length, 36);
                EXPECT_FLOAT_EQ(revive.width, next.width);
            }
            // It begins at the origin and carries the kept start position.
            EXPECT_EQ(revive._position, glm::vec3(0, next.height, 0));
            const Rect r = RectOf(revive);
            EXPECT_TRUE(start.x > r.x0 + 0.5f && start.x < r.x1 - 0.5f && start.z > r.z0 && start.z < r.z1)
                << "start " << start.x << "," << start.z << " on X " << r.x0 << ".." << r.x1;
            ExpectLaidTrack(b, fresh);
        }
    }
    EXPECT_GT(revives, 0);
    EXPECT_GT(wholeAgain, 0);
    // The groups that begin with a grid aligned Right were among the start groups.
    for (int id : {5, 7, 12, 14}) EXPECT_EQ(startGroupIds.count(id), 1u) << "group " << id;
}

TEST_F(TrackTest, ALaterReviveNeverRestartsBeforeAnEarlierOne) {
    StageMapCreator b;
    b.SetLevelSource(StageMapCreator::StageLevel(30));
    b.InitMap();
    const MapGridList& grids = *b.GetMapGrids();
    auto firstOf = [&](int group) {
        for (size_t i = 0; i < grids.size(); ++i)
            if (grids[i]->groupIndex == group) return int(i);
        return -1;
    };
    const float full = b.GetAmountTotalLength();
    b.ClearMap();
    b.ReviveMap(firstOf(5));
    EXPECT_EQ(b.StartGroup(), 4);
    const size_t once = grids.size();
    // A death in group 3: the list positions now count the revive grid, which is group 4's.
    b.ClearMap();
    b.ReviveMap(firstOf(3));
    EXPECT_EQ(b.StartGroup(), 4);
    EXPECT_EQ(grids.size(), once + 1);  // one more revive grid, before the first one
    const int at = firstOf(4);
    EXPECT_EQ(grids[size_t(at)]->groupInnerIndex, -1);
    EXPECT_EQ(grids[size_t(at) + 1]->groupInnerIndex, -1);
    EXPECT_EQ(grids[size_t(at) + 2]->groupInnerIndex, 0);
    EXPECT_FLOAT_EQ(b.GetAmountTotalLength(), std::max(full, b.GetCurTotalLength()));
    ExpectLaidTrack(b, full);

    // A position off the track (or the finish's) keeps the start group and lays out again.
    eng::LogCapture log;
    b.ClearMap();
    b.ReviveMap(int(grids.size()) + 5);
    b.ClearMap();
    b.ReviveMap(int(grids.size()) - 1);
    EXPECT_EQ(log.Count("is not on the track; laid out again from group 4"), 2u);
    EXPECT_EQ(b.StartGroup(), 4);
    ExpectLaidTrack(b, full);
}

TEST_F(TrackTest, TheTrackReusesThePooledPiecesBuildAfterBuild) {
    GridBuffer pool;
    StageMapCreator b(&pool);
    const std::vector<Level> levels = PackagedLevels();
    auto buildAll = [&] {
        for (const Level& level : levels) {
            b.SetLevelSource(SourceOf(level));
            b.ClearMap();
            b.InitMap();
            b.ClearMap();
            b.ReviveMap(int(b.GetMapGrids()->size()) / 2);
        }
    };
    // The first round may add pieces where a level needs more of a template than the preload.
    buildAll();
    std::vector<eng::GameObject*> before;
    for (const auto& ref : pool.DataList()) before.push_back(ref.Get());
    EXPECT_LE(before.size(), 81u);
    buildAll();
    ASSERT_EQ(pool.DataList().size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pool.DataList()[i].Get(), before[i]);

    // A level within the preload takes nothing new, from the first build on.
    GridBuffer fresh;
    StageMapCreator c(&fresh);
    c.SetLevelSource(StageMapCreator::StageLevel(30));
    c.InitMap();
    EXPECT_EQ(fresh.DataList().size(), 79u);
}

TEST_F(TrackTest, TheStageTrackCallsItsPickupsAndWeatherHooks) {
    StageMapCreator b;
    b.SetLevelSource(StageMapCreator::StageLevel(7));
    std::vector<std::pair<int, glm::vec3>> spawned;
    b.SetGroupSpawn([&](int groupId, const glm::vec3& pos, bool running, bool revive, int style) {
        EXPECT_FALSE(running);
        EXPECT_FALSE(revive);
        EXPECT_EQ(style, 1);
        spawned.push_back({groupId, pos});
    });
    int weather = -1;
    glm::vec4 sky(-1);
    b.SetWeatherApply([&](int id, const glm::vec4& color) {
        weather = id;
        sky = color;
    });
    b.InitMap();
    const RoadCfg cfg = ConfigMgr::GetInstance().GetRoad(7);
    ASSERT_EQ(spawned.size(), cfg.blocks.size());  // once per group, at its first grid
    for (size_t i = 0; i < spawned.size(); ++i) EXPECT_EQ(spawned[i].first, cfg.blocks[i]);
    for (const auto& g : *b.GetMapGrids()) {
        if (g->groupInnerIndex != 0) continue;
        EXPECT_EQ(spawned[size_t(g->groupIndex)].second, g->_position);
    }

    b.ApplyMapWeather();
    const SceneColorCfg color = ConfigMgr::GetInstance().GetSceneColor(cfg.sceneColor);
    EXPECT_EQ(weather, cfg.weatherID);
    EXPECT_EQ(sky, glm::vec4(color.R / 255.0f, color.G / 255.0f, color.B / 255.0f, 0));
    EXPECT_EQ(b.GetMapInfo()->roadTexture, color.texture);
    EXPECT_EQ(b.GetMapInfo()->finalTexture, "zhongdian");
    EXPECT_EQ(b.GetMapInfo()->weather, 0);
}

TEST_F(TrackTest, ALevelWithoutGridsIsLoggedAndEndsInTheFinishAlone) {
    UseTable("road",
             "ID\treward\tdiamonds\tcarreward\tsceneColor\tspeedmax\tblock1\tblock2\tweather\tstyle\tAISpeedA"
             "ddPercent\n"
             "1\t100\t3\t1\t1\t16\t\t\t1\t1\t1,1\n");
    StageMapCreator b;
    b.SetLevelSource(StageMapCreator::StageLevel(1));
    eng::LogCapture log;
    b.InitMap();
    EXPECT_EQ(log.Count("level 1 has no grid; its track is the finish alone"), 1u);
    ASSERT_EQ(b.GetMapGrids()->size(), 1u);
    const MapGrid& final = *b.GetMapGrids()->front();
    EXPECT_EQ(final.dir, GridDir::Forward);
    ASSERT_TRUE(final.roadTrans);
    EXPECT_FLOAT_EQ(b.GetCurTotalLength(), 0);
    b.ClearMap();
    b.ReviveMap(0);  // nothing to revive on: logged, laid out again
    EXPECT_EQ(b.GetMapGrids()->size(), 1u);
}

}  // namespace
