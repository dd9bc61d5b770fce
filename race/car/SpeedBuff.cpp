/*
 * Steps the timed changes of a car's speed and move direction, writing straight into the caller's
 * variables. BuffList picks a slot and fills it through Start or StartDir; its Tick then advances
 * the slots one after another, so a later slot works on the speed an earlier one has just left. A
 * slot is in use while m_bRunning is set and goes back for reuse when it is cleared, by arrival,
 * by time running out or by a stop.
 */
#include "race/car/SpeedBuff.h"

#include <cmath>

void SpeedBuff::Start(BuffType type, float changeTime, float startSpeed, float descSpeed, float keepTime,
                      eng::GameObject* car) {
    eType = type;
    fChangeTime = fTotalChangeTime = changeTime;
    fStartSpeed = startSpeed;
    fDescSpeed = descSpeed;
    if (type == BuffType::PingPongSpeed) {
        // The slot's life covers both ramps and the hold, while fTotalChangeTime stays the length
        // of one ramp: 0.5 s with a hold of 2 s gives 3 s.
        fChangeTime = 2 * changeTime + keepTime;
        fKeepTime = keepTime;
        nStage = 1;
    }
    m_Trans = car;
    m_bRunning = true;
}

void SpeedBuff::StartDir(float changeTime, const glm::vec3& from, const glm::vec3& to, eng::GameObject* car) {
    eType = BuffType::ChangeMoveDir;
    fChangeTime = fTotalChangeTime = changeTime;
    vStartMoveDir = from;
    vDescMoveDir = to;
    m_Trans = car;
    m_bRunning = true;
}

namespace {
// One linear step of `speed` toward `to` from `from` over `total` seconds; true when it arrived.
bool StepToward(float& speed, float from, float to, float total, float dt) {
    // `total` must be above 0, which the callers check first. From 10 to 20 over 2 s, a tick of
    // 0.1 s steps 0.5; at 19.6 the 0.4 left is within a step, so the speed lands on exactly 20.
    const float step = (to - from) / total * dt;
    if (std::fabs(speed - to) <= std::fabs(step)) {
        speed = to;
        return true;
    }
    speed += step;
    return false;
}
}  // namespace

void SpeedBuff::Tick(float dt, float& speed, glm::vec3& moveDir) {
    if (!m_bRunning) return;
    if (eType == BuffType::AddSpeed && fTotalChangeTime <= 0) {
        // A ramp of no time jumps to its target (it would otherwise stop before its first step).
        speed = fDescSpeed;
        m_bRunning = false;
        return;
    }
    if (fChangeTime <= 0) {
        fChangeTime = 0;
        m_bRunning = false;
        return;
    }
    // Taken off before the step, so the tick that uses up the time still makes its step.
    fChangeTime -= dt;
    switch (eType) {
        case BuffType::AddSpeed:
            if (StepToward(speed, fStartSpeed, fDescSpeed, fTotalChangeTime, dt)) m_bRunning = false;
            break;
        case BuffType::ChangeMoveDir:
            if (fTotalChangeTime > 0) moveDir += (vDescMoveDir - vStartMoveDir) / fTotalChangeTime * dt;
            break;
        case BuffType::PingPongSpeed:
            TickPingPong(dt, speed);
            // The time limit ends a boost in whatever phase it is, putting back the start speed
            // even if other slots kept the fall from arriving.
            if (fChangeTime <= 0) speed = fStartSpeed;
            break;
        case BuffType::Invail:
            break;
    }
}

void SpeedBuff::TickPingPong(float dt, float& speed) {
    switch (nStage) {
        case 1:
            // The time test must stay first: it keeps a zero ramp time out of the division in
            // StepToward.
            if (fTotalChangeTime <= 0 || StepToward(speed, fStartSpeed, fDescSpeed, fTotalChangeTime, dt)) {
                speed = fDescSpeed;
                nStage = 2;
            }
            break;
        case 2:
            if (fKeepTime > 0) {
                fKeepTime -= dt;
                // The tick that ends the hold leaves the speed alone; the fall starts on the next
                // one.
                if (fKeepTime > 0) break;
            }
            nStage = 3;
            break;
        case 3:
            if (fTotalChangeTime <= 0) {
                speed = fStartSpeed;
                nStage = 0;
            } else if (StepToward(speed, fDescSpeed, fStartSpeed, fTotalChangeTime, dt)) {
                nStage = 0;
                m_bRunning = false;
            }
            break;
        default:
            break;
    }
}

SpeedBuff& BuffList::FreeSlot() {
    for (SpeedBuff& b : m_Bufflist)
        if (!b.m_bRunning) return b;
    // Growing can move the slots in memory, so the returned reference is for immediate use only.
    m_Bufflist.emplace_back();
    return m_Bufflist.back();
}

void BuffList::AddBuff(BuffType type, float changeTime, float startSpeed, float descSpeed, float other) {
    SpeedBuff* slot = nullptr;
    if (type == BuffType::PingPongSpeed)
        for (SpeedBuff& b : m_Bufflist)
            if (b.m_bRunning && b.eType == type) {
                slot = &b;
                break;
            }
    if (!slot) slot = &FreeSlot();
    slot->Start(type, changeTime, startSpeed, descSpeed, other, m_Trans.Get());
}

void BuffList::AddDirBuff(float changeTime, const glm::vec3& from, const glm::vec3& to) {
    FreeSlot().StartDir(changeTime, from, to, m_Trans.Get());
}

void BuffList::Tick(float dt, float& speed, glm::vec3& moveDir) {
    for (SpeedBuff& b : m_Bufflist) b.Tick(dt, speed, moveDir);
}

void BuffList::StopBuffs(BuffType type) {
    for (SpeedBuff& b : m_Bufflist)
        if (b.m_bRunning && (type == BuffType::Invail || b.eType == type)) b.Stop();
}

bool BuffList::AnyRunning(BuffType type) const {
    for (const SpeedBuff& b : m_Bufflist)
        if (b.m_bRunning && (type == BuffType::Invail || b.eType == type)) return true;
    return false;
}
