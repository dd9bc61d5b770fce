// What the race cars and their manager read of the race flow and call on it. Every read goes to
// the scene's race manager; with none in the scene a car reads a stage race at level 0 on a track
// at the origin that is not running, and the calls do nothing.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "race/modes/RaceMgr.h"

namespace CarRaceQuery {

inline RaceMgr* Race() {
    return RaceMgr::Inst();
}
inline bool Playing() {
    const RaceMgr* r = Race();
    return r && r->IsPlaying;
}
inline bool Match() {
    const RaceMgr* r = Race();
    return r && r->isAIMode;
}
inline bool Endless() {
    const RaceMgr* r = Race();
    return r && r->isEndless;
}
inline bool DriftBoost() {
    const RaceMgr* r = Race();
    return r && r->isCanUseDriftAddSpeed;
}
inline bool CanRevive() {
    RaceMgr* r = Race();
    return r && r->CanReivive();
}
inline int MapLevel() {
    const RaceMgr* r = Race();
    return r ? r->GetMapLevel() : 0;
}
inline glm::vec3 StartPos() {
    const RaceMgr* r = Race();
    return r ? r->GetStartPos() : glm::vec3(0.0f);
}
inline glm::vec3 ContinuePos() {
    const RaceMgr* r = Race();
    return r ? r->GetContinuePos() : glm::vec3(0.0f);
}
inline float StartLength() {
    const RaceMgr* r = Race();
    return r ? r->GetStartLength() : 0.0f;
}
inline float FinishLength() {
    const RaceMgr* r = Race();
    return r ? r->DefaultFinishLength() : 0.0f;
}
inline float TotalLength() {
    const RaceMgr* r = Race();
    return r ? r->LevelTotalLength() : 0.0f;
}
// System clock ticks (100 ns) of the race start.
inline std::int64_t PlayStart() {
    const RaceMgr* r = Race();
    return r ? r->StartPlayTime() : 0;
}
// The adaptive stage speed learns a win (true) or a loss at the current map level; an endless
// race teaches it nothing.
inline void ReportResult(bool won) {
    RaceMgr* r = Race();
    if (!r || r->isEndless) return;
    if (NormalRaceMode* mode = r->NormalMode()) mode->GetMapNormalSpeed().OnRaceResult(won, r->GetMapLevel());
}
inline void Stop() {
    if (RaceMgr* r = Race()) r->Stop();
}
inline void StartNormal() {
    if (RaceMgr* r = Race()) r->StartNormal();
}
// Test builds: the next level starts after a finish.
inline void StartNextTest() {
    if (RaceMgr* r = Race()) {
        r->SetMapLevel(r->GetMapLevel() + 1);
        r->StartTest();
    }
}

}  // namespace CarRaceQuery
