// CarControl: the scene component on every race car. It owns the car's motion: the state machine
// (CarState), the speed and move direction, the one-button drift (a press turns the car from the
// track's forward direction, world -Z, toward world -X on an arc; a release turns it back),
// falling off the road, hitting an obstacle and crossing the finish line; and, for the player
// car, what happens once the race is decided (the victory sequence, the revive offer or the lost
// race, the common race end). The car is moved by its transform; its physics body gives it road
// contacts and gravity. The body's yaw is a tween toward the heading and never feeds back into
// the move direction while the car drifts.
#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "data/GarageRecords.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "race/car/CarRaceTime.h"
#include "race/car/CarState.h"
#include "race/car/SpeedBuff.h"
#include "race/world/CameraTarget.h"

namespace eng {
class Rigidbody;
}
class CarEffects;

class CarControl : public CameraTarget {
public:
    static constexpr float kCheckDieDeltaTime = 2.0f;  // seconds between two fall checks
    static constexpr float kFallRayLength = 8.0f;
    static constexpr float kDriftEndMargin = 0.05f;  // a turn this close to its end is near it
    static constexpr float kTrailDelay = 0.5f;
    static constexpr const char* kHeadInfoName = "CarHeadInfo";  // the mark's template
    static constexpr float kGuidePointReach = 12.0f;
    static constexpr float kVictoryWait = 1.0f;
    static constexpr float kVictoryShowWait = 2.4f;

    // Tuning (seconds and degrees; most are loaded from the car record by LoadParams).
    float MoveSpeed = 0;
    float drift_addSpeed_before_time = 0;
    float drift_addSpeed_keep_time = 0;
    float drift_addSpeed_start_time = 0;
    float FlySubSpeedTime = 1.5f;
    float DriftControl = 0;
    float TurnFwdDuration = 0;
    float TurnFwdAngleRate = 0;
    float TurnTiltAngle = 0;
    float fMaxRotationX = 20;
    float fMaxRotationZ = 10;
    float m_BuffSpeedAddParam = 1;
    float m_BUffSpeedSubParam = 1;
    int RoadCount = 1;

    // Copies the record, loads the tuning, sets up the body, effects and buffs, and (match races)
    // the race time.
    void Init(const CarCfg& desc);
    virtual void LoadParams();
    void InitPhysicsBody();
    // Match races: the car's race time, made or reset to state -1 and time 0.
    void InitRaceTime();

    virtual void StartPlay();
    // Parks the car's motion state (Invalid without running its enter handler, speed 0, one road
    // contact, button up).
    void Clear();
    virtual bool isAI() const { return false; }
    // The guarded transition (see the .cpp); false when refused.
    virtual bool SetState(CarState next);
    virtual void Tick(float dt);

    void OnDown();
    void OnUp();
    // The top speed; above 0 the speed ramps to it over the record's acc_speed seconds.
    void SetMaxMoveSpeed(float speedMax);
    void ResetRunDis(float dis) { m_fCurDis = dis; }
    void EnableLight(bool on);
    // The mark over the player car of a match race, following it; given back by RecycleHeadInfo
    // (race end, and the car's replacement at the next race start).
    void InitPlayerMark();
    void RecycleHeadInfo();

    // The race is decided (player car).
    void ContinueDie();
    void ShowFailPage();
    void ShowFinishPage();
    void DelayShowEffect();
    void EndRace(bool isSuccess);
    void ReportRaceResult(bool isSuccess);

    // What the race car manager asks of an AI car; the AI car overrides them.
    virtual bool IsFreeAI() const { return false; }
    virtual void LeaveRace() {}
    virtual void Pause() {}
    virtual void Resume() {}
    virtual float AiAddSpeed() const { return 0; }

    CarState State() const { return m_eState; }
    CarState LastState() const { return m_eLastState; }
    bool isFinish() const override { return m_eState == CarState::Finish; }
    bool isDie() const { return m_eState == CarState::Die; }
    bool isFly() const { return m_eState == CarState::Fly; }
    bool isDrifting() const { return m_eState == CarState::DriftLeft || m_eState == CarState::DriftRight; }
    bool isCanMove() const { return IsRunningState(m_eState) || m_eState == CarState::Finish; }
    bool isDown() const;
    bool isMouseDown() const { return m_IsMouseDown; }
    glm::vec3 position() const;
    float curRunLength() const;
    float fDisCache() const { return m_fCurDis; }
    float CurMoveSpeed() const { return _m_fCurMoveSpeed; }
    void SetCurMoveSpeed(float v) { _m_fCurMoveSpeed = v; }
    const glm::vec3& MoveDir() const { return m_CurMoveDir; }
    const glm::vec3& DeltaMoveDis() const { return vDeltaMoveDis; }
    CarRaceTime* CurCarRaceTime() const { return m_CarRaceTime.get(); }
    const CarCfg& CurDesc() const { return m_Desc; }
    int DieGridIndex() const { return m_DieGridIndex; }
    BuffList* Buffs() const { return m_Buff.get(); }
    eng::GameObject* BillBoardTrans() const { return m_BillBoardTrans.Get(); }
    static int RoadMask();
    // A running car that has not touched the road yet and has none under it flies (and then
    // falls as at a road's end).
    void CheckRoadUnderStart(float dt);

    void OnCreated() override;
    void Update() override;
    void OnContactBegin(const eng::Contact& c) override;
    void OnContactEnd(const eng::Contact& c) override;
    void OnTriggerEnter(const eng::Contact& c) override;

protected:
    virtual void OnEnterMove();
    virtual void OnUpdateMove(float dt);
    virtual void OnEnterDriftLeft();
    virtual void OnEnterDriftRight();
    virtual void OnUpdateDrift(const glm::vec3& from, float dt);
    virtual void OnEnterFly();
    virtual void OnUpdateFly(float dt);
    virtual void OnEnterDie();
    virtual void OnUpdateDie(float dt);
    virtual void OnEnterFinish();
    virtual void OnUpdateFinish(float dt);
    virtual void OnEnterInvalid();
    virtual void OnEnterWaitDie();
    virtual void OnUpdateWaitDie(float dt);

    void StartDrift(const glm::vec3& target);
    bool CheckDriftEnd();
    void TurnTo(const glm::vec3& target);
    void SnapYaw();
    float GetTiltZ() const;
    void UpdateDriftAddSpeed(float dt);
    void MoveCar(float dt);
    void ClampTilt();
    bool CheckFallDie(float dt);
    void UpdateTrailDelay(float dt);
    // The tutorial race: tells the tutorial when the car comes within reach of the track's next
    // turn point (press at an even one, release at an odd one).
    void UpdateGuidePoints();
    void RunEnterHandler(CarState s);

    // The finish and death roads of the player car.
    eng::Routine VictoryRoutine();
    void GuideOnDie();

    eng::Rigidbody* Body() const;
    CarEffects* Effects() const;

    CarCfg m_Desc;
    CarState m_eState = CarState::Invalid;
    CarState m_eLastState = CarState::Invalid;
    glm::vec3 m_CurMoveDir{0, 0, 1};
    float _m_fCurMoveSpeed = 0;
    bool m_IsMouseDown = false;
    float m_fDriftCurTime = 0;
    float m_fWaitDieTime = 0.5f;
    float m_fCheckDieDeltaTime = kCheckDieDeltaTime;
    // Until the first contact with the road the car only assumes one under it (RoadCount 1):
    // it looks for it every kCheckDieDeltaTime and flies off where there is none.
    bool m_RoadTouched = false;
    float m_fCheckRoadDeltaTime = kCheckDieDeltaTime;
    glm::vec3 m_ContactPoint{0.0f};
    int m_DieGridIndex = 0;
    float m_fCurDis = 0;
    glm::vec3 vDeltaMoveDis{0.0f};
    float curShowTrialEffectTime = 0;
    int m_GuideSubIndex = 0;
    bool bGasEnable = false;
    bool m_trailsShown = false;
    std::unique_ptr<BuffList> m_Buff;
    std::unique_ptr<CarRaceTime> m_CarRaceTime;
    eng::Tween m_turnFwd;
    eng::Ref<eng::GameObject> m_BillBoardTrans;
};
