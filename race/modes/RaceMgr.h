// RaceMgr: the scene component that says whether a race runs and which kind. The game scene
// creates it on its own object "RaceMgr" (after the world's "MapRoot"); it makes the road-piece
// pool that every track shares and the race modes, and when it starts it adds the race camera
// (CameraMgr) to that object. It starts and stops races, restarts one after a revive, lets the
// mode continue into the countdown and answers what the cars and pages ask about the current
// track and level (the cars and the race world ask through RaceStatus). The mode stays selected
// after a stop, so the result pages can still read the track and the level.
#pragma once
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>

#include "data/RaceRecords.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "race/modes/EndlessRaceMode.h"
#include "race/modes/NormalRaceMode.h"
#include "race/modes/RaceMode.h"
#include "race/track/GridBuffer.h"
#include "race/track/MapGrid.h"
#include "race/world/CameraMgr.h"
#include "race/world/RaceStatus.h"

class RaceMgr : public eng::Component, public RaceStatus {
public:
    // The kinds of race that "OpenDriftAddSpeedMode" names.
    enum class RaceKind { Stage = 1, Endless = 2, Match = 3 };
    static constexpr const char* kStageModeText = "普通模式";
    static constexpr const char* kMatchModeText = "对战模式";
    static constexpr const char* kEndlessModeText = "无尽模式";

    static RaceMgr* Inst() { return InstanceOf<RaceMgr>::Get(); }

    // The road-piece pool, made with the component and shared by all tracks.
    GridBuffer& gridBuffer() { return *m_gridBuffer; }

    void OnCreated() override;
    void OnStart() override;
    void Update() override;
    void OnDestroyed() override;

    // A stage race at the player's stage level / a match race at the player's match level.
    void StartNormal() override;
    void StartAINormal();
    // An endless race.
    void StartEndless();
    // Stops the race and lays the track out again for a revive at the death grid index; the
    // start time stays the first start's.
    void Restart(int deathGridIndex);
    // The mode goes on into the countdown (after a hint page or a revive).
    void StartContinue();
    // Test builds (startup.isTest): the mode starts again after a finish.
    void StartTest() override;
    void Stop() override;
    bool CanReivive() override;

    void ReadDriftAddSpeedMode();
    // Whether the ","-separated kinds of `setting` name `kind` (parts that are not integers are
    // skipped).
    static bool DriftAddSpeedFor(std::string_view setting, RaceKind kind);
    RaceKind CurrentKind() const;

    // The "match_road" row in a match race, else the "road" row.
    RoadCfg GetRoadDesc(int level) const;
    int GetMapLevel() const override;
    void SetMapLevel(int level) override;
    int GetLevelDiamondsReward() const;
    int GetLevelCarReward() const;

    glm::vec3 GetStartPos() const override;
    glm::vec3 GetContinuePos() const override;
    float GetStartLength() const override;
    float DefaultFinishLength() const override;
    float LevelTotalLength() const override;
    glm::vec3 GetNextAutoPoint(int index) const override;
    MapGridList* RoadGrids() const override;
    const RoadCfg* StageLevelCfg() const override;
    void LearnStageSpeed(bool won) override;
    eng::GameObject* PlayerCarObject() const override;

    RaceMode* CurRaceMode() const { return curRaceMode; }
    NormalRaceMode* NormalMode() const { return normalMode.get(); }
    EndlessRaceMode* EndlessMode() const { return endlessMode.get(); }
    std::int64_t StartPlayTime() const override { return m_StartPlayTime; }

private:
    // False when the race mode refused its track (nothing of it stays).
    bool StartRace();
    // Points the weather's headlight switch at the race cars.
    void LinkCarLights();
    const MapCreator* Creator() const { return curRaceMode ? curRaceMode->GetMapCreator() : nullptr; }

    std::unique_ptr<GridBuffer> m_gridBuffer;
    std::unique_ptr<EndlessRaceMode> endlessMode;
    std::unique_ptr<NormalRaceMode> normalMode;
    RaceMode* curRaceMode = nullptr;
    std::int64_t m_StartPlayTime = 0;
};
