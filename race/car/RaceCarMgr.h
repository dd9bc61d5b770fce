// RaceCarMgr: the one place that knows the race cars. It makes the player's car for each race
// from the car the player has chosen (body and collider are added here, not in the shared car
// templates), places and scales it, starts the cars when the countdown ends, routes the touch
// button to the player car, pauses and clears the AI cars, keeps the top speed, and ranks the
// cars of a match race by their running time. Held by the game context, made on first use.
#pragma once

#include <glm/vec3.hpp>
#include <string_view>
#include <utility>
#include <vector>

#include "data/GarageRecords.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "race/car/CarAIControl.h"
#include "race/car/CarControl.h"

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
    // Test builds: the player car slot holds an AI car of that id (CreateAICar) at the start
    // position facing -Z, so that the levels drive themselves; the last one's car leaves.
    void CreateTestCar(int carId);
    // A car of that id (clamped to 0 .. "MaxCarLevel") waiting at `position` facing `forward`:
    // a free AI car of the same record is reused, else a new one is made under "CarRoot".
    CarAIControl* CreateAICar(int carId, const glm::vec3& position, const glm::vec3& forward);
    // The AI count of a match race: "AICarNum" by the device grade.
    int GetAICarNum() const;
    // The count for a ","-separated setting and a grade 1..3: 3 unless there are exactly three
    // parts; a part that is not an integer gives 0.
    static int AICarNumFor(std::string_view setting, int grade);
    // Where AI car i starts relative to the player car for the spacing `d`: even i beside it on
    // the +x side and behind (d, 2d, ...), odd i mirrored on the -x side and ahead.
    static glm::vec3 AIStartOffset(int i, float d);
    // The match race's AI cars around the placed player car, each with its level's car, extra
    // speed, and a place in the ranking list.
    void SpawnAICars();
    int CurAICarNum() const { return m_TestCarNum; }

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
    std::vector<eng::Ref<CarAIControl>>& AIList() { return CarAIList; }

    // "CarRoot", made on first need.
    eng::GameObject* CarRoot();

    // Adds the race car's body and collider to a car object made from a shared car template.
    static CarControl* MakeRaceCar(eng::GameObject* car, bool isPlayer);
    // The body and collider alone.
    static void AddRaceBody(eng::GameObject* car);

private:
    eng::Ref<eng::GameObject> m_CarRoot;
    eng::Ref<CarControl> m_CurCar;
    int m_LastUseCarId = -1;
    bool _isFinish = false;
    float playerCarMaxSpeed = 0;
    std::vector<eng::Ref<CarAIControl>> CarAIList;
    float fAiDeltaLength = 0;
    int m_TestCarNum = 0;
    std::vector<eng::Ref<CarControl>> m_CurRaceCarList;
};
