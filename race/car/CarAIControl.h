// CarAIControl: a race car of a match race that presses and releases the drift button by itself.
// Whenever it touches a road piece it looks at the next slabs of the track; when a turn is
// coming it predicts where a drift started now would end and turns as soon as that end lies a
// random 20 to 80 percent of the next slab's width inside it (a fresh draw from the runtime's
// random source on every frame the test runs, so a seed replays a race). An AI car that dies
// leaves the race (its object goes inactive) and waits in the manager's list to be reused.
// AI cars and the player car pass through each other (the race car layer ignores itself, see
// RaceLayers): nothing says what a touch between two cars should do, so none ever pushes
// another. An AI car does not steer around obstacles; one that meets an obstacle in its lane
// stops there and leaves the race.
#pragma once

#include <glm/vec3.hpp>
#include <memory>

#include "race/car/AIState.h"
#include "race/car/CarControl.h"
#include "race/track/MapGrid.h"

class CarAIControl : public CarControl {
public:
    static constexpr float kDieHeight = -10.0f;
    static constexpr float kSwingDeltaTime = 0.4f;
    // The random point of the next slab, as a share of its width.
    static constexpr float kTurnPointMin = 0.2f;
    static constexpr float kTurnPointMax = 0.8f;

    void StartPlay() override;
    bool isAI() const override { return true; }
    // A change to Move always goes to the base guard; any other is refused while waiting.
    bool SetState(CarState next) override;
    // The base; in a match race also the level's AI boost and pad factors.
    void LoadParams() override;

    void SetAIState(AIState state);
    AIState GetAIState() const { return m_eAIState; }
    bool isInvailAI() const { return m_eAIState == AIState::Invail; }
    bool isPaused() const { return m_bPause; }

    // What the race car manager asks.
    bool IsFreeAI() const override { return isInvailAI(); }
    void LeaveRace() override { SetAIState(AIState::Invail); }
    void Pause() override { m_bPause = true; }
    void Resume() override { m_bPause = false; }
    float AiAddSpeed() const override { return m_AiAddSpeed; }
    void SetAiAddSpeed(float v) { m_AiAddSpeed = v; }

    // The planned slabs (null when no turn is planned).
    const MapGrid* CurRoad() const { return m_CurRoad.get(); }
    const MapGrid* NextRoad() const { return m_NextRoad.get(); }

    // The turn test: a press (current slab along -Z, next along -X) or a release (the other way).
    // Draws the random point when the clear cases do not decide.
    bool IsTimeToTurn(bool press);
    // The normal of a move direction in the x-z plane: (0, 0, -1) when z is 0, else the
    // normalised (-z / x, 0, 1). For x 0 (or within 1e-6 of it) and z not 0 the division has no
    // value; there it is (1, 0, 0) for z below 0 and (-1, 0, 0) above, the limit from the side
    // the track never drives on, as the z-0 case is for its own axis.
    static glm::vec3 GetDriftNormal(const glm::vec3& v);
    // The predicted end of the running drift for a press or a release test.
    glm::vec3 PredictDriftEnd(bool press) const;

    void Update() override;
    void OnContactBegin(const eng::Contact& c) override;

protected:
    void OnEnterDriftLeft() override;
    void OnEnterDriftRight() override;
    void OnEnterDie() override;

    virtual void OnEnterInvail();
    virtual void OnEnterNormal();
    virtual void OnEnterCalcDrift() {}
    virtual void OnEnterWait();
    virtual void OnEnterSwings();
    virtual void OnUpdateNormal(float) {}
    virtual void OnUpdateCalcDrift(float dt);
    virtual void OnUpdateSwings(float dt);

private:
    // Plans the turn after the touched road piece.
    void OnHitRoad(const eng::Contact& c);
    void ForgetRoads();
    void SwingOnce();
    void RecordDriftStart();
    // The two circle centres of the turn test: the current one and the running drift's start.
    glm::vec3 CurrentCentre(bool press, float radius) const;
    glm::vec3 StartCentre(bool press, float radius) const;

    AIState m_eAIState = AIState::Invail;
    bool m_bPause = false;
    std::shared_ptr<MapGrid> m_CurRoad, m_NextRoad;
    glm::vec3 vLastDriftStartPoint{0.0f};
    glm::vec3 vLastDriftStartMoveDir{0, 0, 1};
    float m_AiAddSpeed = 0;
    float m_fSwingDeltaTime = 0.2f;
    float m_fSwingCheckTime = 1.0f;
};
