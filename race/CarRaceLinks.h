// CarRaceLinks: what the race cars and their manager ask of the race flow (which kind of race
// runs, the track's start and lengths, the level, the revive rule, the adaptive speed) and the
// race-flow operations they call (stop, restart). The race flow fills the slots when it is made;
// an empty slot reads as a stage race on a track at the origin and does nothing when called.
// Whether a race runs is read from the race manager itself.
#pragma once

#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

#include "foundation/Context.h"

struct CarRaceLinks {
    std::function<bool()> isAIMode;
    std::function<bool()> isEndless;
    std::function<bool()> isCanUseDriftAddSpeed;
    std::function<bool()> CanReivive;
    std::function<int()> GetMapLevel;
    std::function<void(int)> SetMapLevel;
    std::function<glm::vec3()> GetStartPos;
    std::function<glm::vec3()> GetContinuePos;
    std::function<float()> GetStartLength;
    std::function<float()> DefaultFinishLength;
    std::function<float()> LevelTotalLength;
    std::function<glm::vec3(int)> GetNextAutoPoint;
    std::function<std::int64_t()> StartPlayTime;  // 100 ns ticks
    // The adaptive stage speed learns a win (true) or a loss at a map level.
    std::function<void(bool, int)> OnRaceResult;
    std::function<void()> Stop;
    std::function<void()> StartNormal;
    std::function<void()> StartTest;

    static CarRaceLinks& Get() { return Context::Of<CarRaceLinks>(); }

    // Readers with the empty-slot defaults.
    static bool IsPlaying();
    static bool Match() { return Read(Get().isAIMode, false); }
    static bool Endless() { return Read(Get().isEndless, false); }
    static bool DriftBoost() { return Read(Get().isCanUseDriftAddSpeed, false); }
    static bool CanRevive() { return Read(Get().CanReivive, false); }
    static int MapLevel() { return Read(Get().GetMapLevel, 0); }
    static glm::vec3 StartPos() { return Read(Get().GetStartPos, glm::vec3(0.0f)); }
    static glm::vec3 ContinuePos() { return Read(Get().GetContinuePos, glm::vec3(0.0f)); }
    static float StartLength() { return Read(Get().GetStartLength, 0.0f); }
    static float FinishLength() { return Read(Get().DefaultFinishLength, 0.0f); }
    static float TotalLength() { return Read(Get().LevelTotalLength, 0.0f); }
    static std::int64_t PlayStart() { return Read(Get().StartPlayTime, std::int64_t(0)); }
    static void Call(const std::function<void()>& fn) {
        if (fn) fn();
    }

private:
    template <class T>
    static T Read(const std::function<T()>& fn, T fallback) {
        return fn ? fn() : fallback;
    }
};
