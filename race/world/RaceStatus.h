// RaceStatus: what the race world and the race cars read of the race that runs in the scene and
// what they call on it. The scene's race manager implements it and is the current one while it
// exists (it registers itself when it is created and clears the handle when it goes); with no
// race manager in the scene there is none, and the readers take their neutral answers.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "foundation/Context.h"
#include "race/track/MapGrid.h"

namespace eng {
class GameObject;
}
struct RoadCfg;

class RaceStatus {
public:
    static RaceStatus* Current() { return InstanceOf<RaceStatus>::Get(); }

    // A race runs (from its start to its stop; also while the countdown shows).
    bool IsPlaying = false;
    bool isEndless = false;
    bool isAIMode = false;  // a match race
    bool isCanUseDriftAddSpeed = false;

    virtual bool CanReivive() = 0;
    virtual int GetMapLevel() const = 0;
    virtual void SetMapLevel(int level) = 0;
    virtual glm::vec3 GetStartPos() const = 0;
    virtual glm::vec3 GetContinuePos() const = 0;
    virtual float GetStartLength() const = 0;
    virtual float DefaultFinishLength() const = 0;
    virtual float LevelTotalLength() const = 0;
    virtual glm::vec3 GetNextAutoPoint(int index) const = 0;
    // The current mode's grid list; null while no mode is set.
    virtual MapGridList* RoadGrids() const = 0;
    // System clock ticks (100 ns) of the race start.
    virtual std::int64_t StartPlayTime() const = 0;
    // The level row the stage and match track was laid out from; null without that mode.
    virtual const RoadCfg* StageLevelCfg() const = 0;
    // The adaptive stage speed learns a win (true) or a loss at the current map level.
    virtual void LearnStageSpeed(bool won) = 0;
    // The player's race car; null while there is none.
    virtual eng::GameObject* PlayerCarObject() const = 0;

    virtual void StartNormal() = 0;
    // Test builds (startup.isTest): the mode starts again after a finish.
    virtual void StartTest() = 0;
    virtual void Stop() = 0;

protected:
    RaceStatus() = default;
    ~RaceStatus() = default;
};
