// SpeedBuff and BuffList: the timed changes of a race car's speed. A slot runs one change: a
// linear ramp to a new top speed (AddSpeed), a rise-hold-fall boost (PingPongSpeed: the drift
// boost and the speed pads) or a linear change of the move direction (ChangeMoveDir). The car
// owns one list and ticks it once per frame with its speed and move direction; the ramps step at
// their nominal rate from whatever the speed is, so slots running side by side add up in list
// order.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/GameObject.h"

enum class BuffType : int {
    Invail = 0,  // every type, when stopping
    AddSpeed = 1,
    ChangeMoveDir = 2,
    PingPongSpeed = 3,
};

class SpeedBuff {
public:
    BuffType eType = BuffType::Invail;
    bool m_bRunning = false;
    float fChangeTime = 0;       // seconds left
    float fTotalChangeTime = 0;  // the change time given at start
    float fStartSpeed = 0;
    float fDescSpeed = 0;
    float fKeepTime = 0;  // seconds a boost holds its target
    int nStage = 0;       // boost phase: 0 none, 1 rise, 2 hold, 3 fall
    glm::vec3 vStartMoveDir{0.0f};
    glm::vec3 vDescMoveDir{0.0f};
    eng::Ref<eng::GameObject> m_Trans;  // the car (kept, not used by the steps)

    // Starts the slot. For PingPongSpeed `keepTime` is the hold and the slot runs 2 x time + hold.
    void Start(BuffType type, float changeTime, float startSpeed, float descSpeed, float keepTime,
               eng::GameObject* car);
    // The direction form of a start (ChangeMoveDir).
    void StartDir(float changeTime, const glm::vec3& from, const glm::vec3& to, eng::GameObject* car);
    void Tick(float dt, float& speed, glm::vec3& moveDir);
    void Stop() { m_bRunning = false; }

private:
    void TickPingPong(float dt, float& speed);
};

class BuffList {
public:
    explicit BuffList(eng::GameObject* car = nullptr) : m_Trans(car) {}

    // AddSpeed takes the first free slot; PingPongSpeed restarts the running boost if there is one,
    // else takes a free slot; the list grows when no slot is free. `other` is a boost's hold time.
    void AddBuff(BuffType type, float changeTime, float startSpeed, float descSpeed, float other = 0);
    // ChangeMoveDir from one direction to another over `changeTime` seconds.
    void AddDirBuff(float changeTime, const glm::vec3& from, const glm::vec3& to);
    // Ticks every running slot in list order.
    void Tick(float dt, float& speed, glm::vec3& moveDir);
    // Stops every running slot of `type` (every running slot for Invail) where it is.
    void StopBuffs(BuffType type);

    const std::vector<SpeedBuff>& Slots() const { return m_Bufflist; }
    bool AnyRunning(BuffType type = BuffType::Invail) const;

private:
    SpeedBuff& FreeSlot();

    std::vector<SpeedBuff> m_Bufflist;
    eng::Ref<eng::GameObject> m_Trans;
};
