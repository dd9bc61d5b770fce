// What the race cars and their manager read of the race flow and call on it. Every read goes to
// the scene's race (the race manager, through RaceStatus); with none in the scene a car reads a
// stage race at level 0 on a track at the origin that is not running, and the calls do nothing.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "race/world/RaceStatus.h"

namespace CarRaceQuery {

inline RaceStatus* Race() {
    return RaceStatus::Current();
}
inline bool Playing() {
    const RaceStatus* r = Race();
    return r && r->IsPlaying;
}
inline bool Match() {
    const RaceStatus* r = Race();
    return r && r->isAIMode;
}
inline bool Endless() {
    const RaceStatus* r = Race();
    return r && r->isEndless;
}
inline bool DriftBoost() {
    const RaceStatus* r = Race();
    return r && r->isCanUseDriftAddSpeed;
}
inline bool CanRevive() {
    RaceStatus* r = Race();
    return r && r->CanReivive();
}
inline int MapLevel() {
    const RaceStatus* r = Race();
    return r ? r->GetMapLevel() : 0;
}
inline glm::vec3 StartPos() {
    const RaceStatus* r = Race();
    return r ? r->GetStartPos() : glm::vec3(0.0f);
}
inline glm::vec3 ContinuePos() {
    const RaceStatus* r = Race();
    return r ? r->GetContinuePos() : glm::vec3(0.0f);
}
inline float StartLength() {
    const RaceStatus* r = Race();
    return r ? r->GetStartLength() : 0.0f;
}
inline float FinishLength() {
    const RaceStatus* r = Race();
    return r ? r->DefaultFinishLength() : 0.0f;
}
inline float TotalLength() {
    const RaceStatus* r = Race();
    return r ? r->LevelTotalLength() : 0.0f;
}
// System clock ticks (100 ns) of the race start.
inline std::int64_t PlayStart() {
    const RaceStatus* r = Race();
    return r ? r->StartPlayTime() : 0;
}
// The adaptive stage speed learns a win (true) or a loss at the current map level; an endless
// race teaches it nothing.
inline void ReportResult(bool won) {
    RaceStatus* r = Race();
    if (!r || r->isEndless) return;
    r->LearnStageSpeed(won);
}
inline void Stop() {
    if (RaceStatus* r = Race()) r->Stop();
}
inline void StartNormal() {
    if (RaceStatus* r = Race()) r->StartNormal();
}
// Test builds: the next level starts after a finish.
inline void StartNextTest() {
    if (RaceStatus* r = Race()) {
        r->SetMapLevel(r->GetMapLevel() + 1);
        r->StartTest();
    }
}

}  // namespace CarRaceQuery
