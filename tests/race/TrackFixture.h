// A fresh track world per test: the game harness (its own game context and world over the
// packaged assets) with every packaged table loaded, the track components registered, and helpers
// that read a placed grid or piece as a rectangle of the X-Z plane.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "data/TableReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/res/Resources.h"
#include "race/modes/TrackComponents.h"
#include "race/track/MapCreator.h"
#include "race/track/StageMapCreator.h"
#include "tests/common/GameHarness.h"

// An axis-aligned rectangle of the X-Z plane (plus the Y range when read from a collider).
struct Rect {
    float x0 = 0, x1 = 0, z0 = 0, z1 = 0;
    float y0 = 0, y1 = 0;
    float Width() const { return x1 - x0; }
    float Depth() const { return z1 - z0; }
};

inline bool Near(float a, float b, float eps = 1e-3f) {
    return std::fabs(a - b) <= eps;
}

// What a placed grid covers (its position is the corner with the largest X and Z).
inline Rect RectOf(const MapGrid& g) {
    const glm::vec3 p = g._position;
    if (g.dir == GridDir::Forward) return {p.x - g.width, p.x, p.z - g.length, p.z, p.y, p.y};
    return {p.x - g.length, p.x, p.z - g.width, p.z, p.y, p.y};
}

// The world box of a collider (its object's transform applied to its eight corners).
inline Rect WorldBox(const eng::BoxCollider& c) {
    const glm::mat4 m = c.Owner()->GetTransform().LocalToWorld();
    Rect r{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 local = c.Center() + c.Size() * glm::vec3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                                                  i & 4 ? 0.5f : -0.5f);
        const glm::vec3 w = glm::vec3(m * glm::vec4(local, 1.0f));
        r.x0 = std::min(r.x0, w.x);
        r.x1 = std::max(r.x1, w.x);
        r.y0 = std::min(r.y0, w.y);
        r.y1 = std::max(r.y1, w.y);
        r.z0 = std::min(r.z0, w.z);
        r.z1 = std::max(r.z1, w.z);
    }
    return r;
}

// Whether the name reads as a whole number (as a car reads the piece it left).
inline bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    for (; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return false;
    return true;
}

// A builder that lays out a given grid list from the origin (for the layout rules themselves).
class ListBuilder : public MapCreator {
public:
    using MapCreator::MapCreator;
    void UpdateMap() override {}
    void ApplyMapWeather() override {}
    void CreateMap() override {}
    void OnViewCreated() override {}
    void CreateView() override {
        _posX = _posZ = 0;
        const MapGrid* last = &_originGrid;
        for (auto& g : mapInfo->mapGrids) last = &PlaceGrid(*g, *last);
    }
    // Resets, then lays `grids` out with `texture` as the track's road texture.
    void Build(MapGridList grids, const std::string& texture = "road_01") {
        InitMap();
        mapInfo = std::make_unique<MapInfo>();
        mapInfo->roadTexture = texture;
        mapInfo->finalTexture = StageMapCreator::kFinishTemplate;
        mapInfo->mapGrids = std::move(grids);
        CreateView();
    }
};

// A grid of the packaged "gridres" row `resId` with the given sizes.
inline std::shared_ptr<MapGrid> Grid(GridDir dir, float length, float width, int resId = 1,
                                     GridAlign align = GridAlign::Left) {
    return std::make_shared<MapGrid>(MapGrid::Make(0, 0, 0, 0, 0, resId, dir, width, length, 0, 0, align));
}

// Numbers the grids 1, 2, ... as a track does.
inline MapGridList Numbered(MapGridList grids) {
    for (size_t i = 0; i < grids.size(); ++i) grids[i]->index = int(i) + 1;
    return grids;
}

class TrackTest : public ::testing::Test {
protected:
    // Replaces a packaged table with a small one (before any record of it is read).
    static void UseTable(const std::string& name, const std::string& text) {
        TableReader::RemoveTable(name);
        TableReader::LoadFromText(text, name);
    }

    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        RegisterTrackComponents();
    }
    void TearDown() override { game.reset(); }

    std::unique_ptr<GameHarness> game;
};
