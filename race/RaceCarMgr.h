// RaceCarMgr: the one place that knows the race cars. It makes the player's car for each race
// from the car the player has chosen (body and collider are added here, not in the shared car
// templates), places and scales it, starts the cars when the countdown ends, routes the touch
// button to the player car, pauses and clears the AI cars, keeps the top speed, and ranks the
// cars of a match race by their running time. Held by the game context, made on first use.
#pragma once

#include <glm/vec3.hpp>
#include <utility>
#include <vector>

#include "data/GarageRecords.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "race/CarControl.h"

class RaceCarMgr {
public:
    static constexpr const char* kCarRootName = "CarRoot";

    static RaceCarMgr& Instance() { return Context::Of<RaceCarMgr>(); }

    RaceCarMgr();

    // Replaces the player car with a new one of the chosen car (a restart carries the run
    // distance over) and, in a match race, sets up the ranking list.
    void CreatePlayerCar(bool isRestart);
    void ResetPlayerCar(bool isRestart);
    // Parents the car to "CarRoot", at the start (or, restarting an endless race, the continue)
    // position when `isInit`, facing world -Z.
    void PlaceCar(eng::Transform& car, bool isRestart, bool isInit);
    // Test builds: the player car slot holds a car of that id at the start position.
    void CreateTestCar(int carId);
    int GetAICarNum() const { return m_TestCarNum; }

    void SetPlayerMaxSpeed(float speed);
    void StartPlayAll();
    void OnPress();
    void OnRelease();
    void ClearAICars();
    void PauseAICars();
    void ResumeAICars();
    void SetFinish(bool finish) { _isFinish = finish; }
    bool isFinish() const { return _isFinish; }
    void EnableCarLights(bool on);

    CarControl* GetCurCar() const { return m_CurCar.Get(); }
    float GetRunDistance() const;
    float GetRunLength() const;
    int GetProgressPercent() const;
    bool IsPlayerFirst();
    void SetPlayerPose(const glm::vec3& position, const glm::vec3& direction);
    float PlayerCarMaxSpeed() const { return playerCarMaxSpeed; }

    // Whether `a` ranks before `b`: a finished car before one that has not; two finished cars by
    // the smaller time; two running ones by the larger time.
    static bool CompareRaceRank(const CarControl& a, const CarControl& b);
    // The ranking list (the player car first until sorted).
    std::vector<eng::Ref<CarControl>>& CurRaceCarList() { return m_CurRaceCarList; }
    std::vector<eng::Ref<CarControl>>& AIList() { return CarAIList; }

    // "CarRoot", made on first need.
    eng::GameObject* CarRoot();

    // Adds the race car's body and collider to a car object made from a shared car template.
    static CarControl* MakeRaceCar(eng::GameObject* car, bool isPlayer);

private:
    eng::Ref<eng::GameObject> m_CarRoot;
    eng::Ref<CarControl> m_CurCar;
    int m_LastUseCarId = -1;
    bool _isFinish = false;
    float playerCarMaxSpeed = 0;
    std::vector<eng::Ref<CarControl>> CarAIList;
    int m_TestCarNum = 0;
    std::vector<eng::Ref<CarControl>> m_CurRaceCarList;
};
