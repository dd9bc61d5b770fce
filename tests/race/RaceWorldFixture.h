// The game scene's 3D world without the rest of the game: the game harness with every packaged
// table, the world of the game scene ("Camera", "Light", "MapRoot"), the race manager object
// with its race camera, and a stand-in race car the camera can follow.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "game/GameWorld.h"
#include "race/modes/RaceMgr.h"
#include "race/world/CameraMgr.h"
#include "race/world/CameraTarget.h"
#include "race/world/FogMgr.h"
#include "race/world/WeatherMgr.h"
#include "tests/common/GameHarness.h"

class StandInCar : public CameraTarget {
public:
    bool finished = false;
    bool isFinish() const override { return finished; }
};

inline bool Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-3f) {
    return glm::length(a - b) <= eps;
}
inline bool Near(const glm::vec4& a, const glm::vec4& b, float eps = 1e-3f) {
    return glm::length(a - b) <= eps;
}

class RaceWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
        game->LoadTables();
        GameWorld::Build();
        eng::GameObject::Create("RaceMgr")->AddComponent<RaceMgr>();
        game->Step(1);  // the race manager starts and adds the race camera
        ASSERT_NE(CameraMgr::Inst(), nullptr);
    }
    void TearDown() override {
        rt = nullptr;
        game.reset();
    }

    eng::GameObject* Obj(const std::string& root, const std::string& path = "") {
        eng::GameObject* r = rt->FindRoot(root);
        return r && !path.empty() ? r->Find(path) : r;
    }
    eng::Camera* MainCamera() { return Obj("Camera", "MainCamera")->GetComponent<eng::Camera>(); }
    eng::Light* LightOf(const std::string& variant) {
        return Obj("Light", variant)->GetComponent<eng::Light>();
    }
    StandInCar* AddCar(const glm::vec3& pos) {
        eng::GameObject* go = eng::GameObject::Create("Car");
        go->GetTransform().SetPosition(pos);
        return go->AddComponent<StandInCar>();
    }
    eng::RenderSettings& Scene() { return eng::RenderSettings::Of(*rt); }

    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
};
