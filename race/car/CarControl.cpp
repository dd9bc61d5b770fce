/*
 * Drives a race car's motion as a state machine ticked once per frame. Button presses, contacts
 * and timers ask SetState for a state; it refuses or accepts, and an accepted state's enter
 * handler runs at once. Each Tick then lets the state's update handler set direction and speed,
 * moves the transform by them, and looks for missing road under the car. The heading lives in
 * m_CurMoveDir, while the visible yaw is a separate tween that only Move reads back. Init must
 * come before StartPlay, and StartPlay needs a race that is already playing, or its change to Move
 * is refused.
 */
#include "race/car/CarControl.h"

#include <cmath>
#include <string>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "foundation/GuideHooks.h"
#include "foundation/SoundMgr.h"
#include "foundation/StartupFlags.h"
#include "race/car/CarEffects.h"
#include "race/car/CarHeadInfoMgr.h"
#include "race/car/CarRaceQuery.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/RaceLayers.h"
#include "race/world/SpeedPad.h"
#include "race/world/WeatherMgr.h"
#include "services/StatEvent.h"

namespace {

const glm::vec3 kForwardDir{0, 0, -1};
const glm::vec3 kRightDir{-1, 0, 0};

using CarRaceQuery::Endless;
using CarRaceQuery::Match;

// An Euler angle read as -180..180.
float Signed(float deg) {
    // Lets tilt be compared with symmetric limits: 350 becomes -10, while 180 itself stays 180. It
    // expects angles from 0 to 360.
    return deg > 180 ? deg - 360 : deg;
}

// Rotates (x, z) by `a` radians: x' = x cos a - z sin a, z' = z cos a + x sin a.
glm::vec3 RotateXZ(const glm::vec3& v, float a) {
    // A negative angle turns world -Z toward -X: (0, 0, -1) by -90 degrees gives (-1, 0, 0).
    // OnUpdateDrift picks its sign by this.
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.z * s, v.y, v.z * c + v.x * s};
}

// Whether the text is a whole number; its value in `out`.
bool ParseInt(const std::string& s, int& out) {
    if (s.empty()) return false;
    size_t i = s[0] == '-' || s[0] == '+' ? 1 : 0;
    if (i == s.size()) return false;
    // std::stoi would take "12a" as 12, so each character is checked first. The catch below is for
    // digits that overflow an int; `out` is then left as it was.
    for (size_t k = i; k < s.size(); ++k)
        if (s[k] < '0' || s[k] > '9') return false;
    try {
        out = std::stoi(s);
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

int CarControl::RoadMask() {
    return int(eng::LayerMask::Of(RaceLayers::kRoad).Value());
}

void CarControl::OnCreated() {
    // Gives the car a buff list before Init has run. Init replaces it with a new one, which drops
    // whatever buffs it held.
    if (!m_Buff) m_Buff = std::make_unique<BuffList>(&GetGameObject());
}

eng::Rigidbody* CarControl::Body() const {
    return GetComponent<eng::Rigidbody>();
}
CarEffects* CarControl::Effects() const {
    return GetComponent<CarEffects>();
}

void CarControl::Init(const CarCfg& desc) {
    // The record is copied first because LoadParams and InitPhysicsBody both read m_Desc.
    m_Desc = desc;
    LoadParams();
    InitPhysicsBody();
    if (CarEffects* fx = Effects()) {
        fx->InitEffects(m_Desc, !isAI());
        fx->EnableLight(WeatherMgr::Instance().Lightintensity <= 0.5f);
    }
    m_Buff = std::make_unique<BuffList>(&GetGameObject());
    if (Match()) InitRaceTime();
}

void CarControl::InitRaceTime() {
    // A car that is set up again keeps the same object, so a pointer taken from CurCarRaceTime
    // stays valid.
    if (m_CarRaceTime)
        m_CarRaceTime->Reset();
    else
        m_CarRaceTime = std::make_unique<CarRaceTime>();
}

void CarControl::LoadParams() {
    DriftControl = m_Desc.control;
    TurnFwdDuration = m_Desc.turnFwdDuration;
    TurnFwdAngleRate = m_Desc.turnFwdAngleRate;
    TurnTiltAngle = m_Desc.turnTiltAngle;
    FlySubSpeedTime = m_Desc.flyTime;
    // The three drift settings are stored in milliseconds: 300 becomes 0.3 seconds. Wait_Die_Time,
    // read in OnEnterWaitDie, is used in seconds as it stands.
    drift_addSpeed_before_time = ConfKey::GetFloat(ConfKey::drift_addSpeed_before_time) * 0.001f;
    drift_addSpeed_keep_time = ConfKey::GetFloat(ConfKey::drift_addSpeed_keep_time) * 0.001f;
    drift_addSpeed_start_time = ConfKey::GetFloat(ConfKey::drift_addSpeed_start_time) * 0.001f;
    // Arms the countdown in UpdateTrailDelay, which holds the trails back for the first half
    // second.
    curShowTrialEffectTime = kTrailDelay;
}

void CarControl::InitPhysicsBody() {
    eng::Rigidbody* body = Body();
    if (!body) return;
    body->SetDrag(0);
    body->SetAngularDrag(0);
    // Yaw belongs to the tween in TurnTo and to SnapYaw, so physics must not turn the car about Y.
    // Pitch and roll stay free to follow the road and are limited by ClampTilt.
    body->SetConstraints(eng::kFreezeRotationY);
    float mass = m_Desc.mass;
    if (!isAI()) mass += ConfKey::GetFloat(ConfKey::PlayerCarMassAdd);
    // A record without a positive mass leaves the mass the body already has.
    if (mass > 0) body->SetMass(mass);
    body->SetContinuousDetection(true);
}

void CarControl::StartPlay() {
    // Clear has to come first: it writes Invalid straight into the state, so a car left in Finish
    // or Move by the last race can enter Move below, which SetState would otherwise refuse.
    Clear();
    if (CarEffects* fx = Effects()) fx->ShowDriftEffect(false);
    if (!isAI()) SoundMgr::Instance().Play(SoundType::Car01, true);
    m_GuideSubIndex = 0;
    m_CurMoveDir = GetTransform().Forward();
    SetState(CarState::Move);
    if (CarEffects* fx = Effects()) fx->SetWheelsSpin(true);
    if (eng::Rigidbody* body = Body()) body->WakeUp();
    if (!isAI()) RaceCarMgr::Instance().SetFinish(false);
}

void CarControl::Clear() {
    m_fCheckDieDeltaTime = kCheckDieDeltaTime;
    // Contacts made before the race plays are ignored by OnContactBegin, so this 1 stands for the
    // road the car is assumed to rest on. CheckRoadUnderStart tests that assumption.
    RoadCount = 1;
    m_RoadTouched = false;
    m_fCheckRoadDeltaTime = kCheckDieDeltaTime;
    _m_fCurMoveSpeed = 0;
    m_eState = m_eLastState = CarState::Invalid;
    m_GuideSubIndex = 0;
    m_DieGridIndex = 0;
    m_IsMouseDown = false;
    vDeltaMoveDis = glm::vec3(0.0f);
}

bool CarControl::SetState(CarState next) {
    // Outside a playing race the only state a car can enter is Invalid.
    if (!CarRaceQuery::Playing() && next != CarState::Invalid) return false;
    // Asking for the current state does nothing, so holding a state never reruns its enter
    // handler.
    if (next == m_eState) return false;
    // Finish cannot be left from here, not even for Invalid; EndRace writes the state itself for
    // that reason. WaitDie likewise leads only to Die.
    if (m_eState == CarState::Finish) return false;
    if (m_eState == CarState::WaitDie && next != CarState::Die) return false;
    // Tests the old state, so it must precede the assignment. It stops the turn of the drift being
    // left before the enter handler sets the yaw or starts a new tween.
    if (isDrifting()) m_turnFwd.Kill();
    m_eLastState = m_eState;
    m_eState = next;
    // Both state fields are written before this call because a handler may call SetState again: a
    // drift that is already complete goes on to Move from inside its own handler. When true is
    // returned, m_eState can therefore differ from `next`.
    RunEnterHandler(next);
    return true;
}

void CarControl::RunEnterHandler(CarState s) {
    switch (s) {
        case CarState::Invalid:
            OnEnterInvalid();
            break;
        case CarState::Move:
            OnEnterMove();
            break;
        case CarState::DriftLeft:
            OnEnterDriftLeft();
            break;
        case CarState::DriftRight:
            OnEnterDriftRight();
            break;
        case CarState::Fly:
            OnEnterFly();
            break;
        case CarState::Die:
            OnEnterDie();
            break;
        case CarState::WaitDie:
            OnEnterWaitDie();
            break;
        case CarState::Finish:
            OnEnterFinish();
            break;
    }
}

void CarControl::Update() {
    const float dt = eng::Time::DeltaTime();
    Tick(dt);
    UpdateGuidePoints();
    UpdateTrailDelay(dt);
}

void CarControl::UpdateGuidePoints() {
    if (isAI() || m_eState == CarState::Die) return;
    if (PlayerDataHolder::Get().iGuideId != GuideId::Guide02) return;
    const RaceStatus* race = CarRaceQuery::Race();
    if (!race) return;
    const glm::vec3 p = race->GetNextAutoPoint(m_GuideSubIndex);
    // A zero point is taken as no point to wait for. Otherwise the index moves on only when the
    // car is within reach, so one point is handled per frame at most.
    if (p == glm::vec3(0.0f) || glm::distance(p, GetTransform().Position()) > kGuidePointReach) return;
    const bool isDown = m_GuideSubIndex % 2 == 0;
    // Advances even when no hook is set, which keeps the press and release order matched to the
    // track's points: 0 is a press, 1 a release, 2 a press.
    ++m_GuideSubIndex;
    if (const auto& hook = GuideHooks::Get().Second) hook(isDown);
}

void CarControl::UpdateTrailDelay(float dt) {
    if (curShowTrialEffectTime <= 0) return;
    curShowTrialEffectTime -= dt;
    // Fires once, when the countdown runs out. From then on OnContactBegin shows the trails
    // itself, since it waits for this value to be 0.
    if (curShowTrialEffectTime <= 0) {
        curShowTrialEffectTime = 0;
        if (CarEffects* fx = Effects()) fx->ShowTrails(true);
    }
}

void CarControl::Tick(float dt) {
    switch (m_eState) {
        case CarState::Move:
            OnUpdateMove(dt);
            break;
        case CarState::DriftLeft:
            OnUpdateDrift(kForwardDir, dt);
            break;
        case CarState::DriftRight:
            OnUpdateDrift(kRightDir, dt);
            break;
        case CarState::Fly:
            OnUpdateFly(dt);
            break;
        case CarState::Die:
            OnUpdateDie(dt);
            break;
        case CarState::WaitDie:
            OnUpdateWaitDie(dt);
            break;
        case CarState::Finish:
            OnUpdateFinish(dt);
            break;
        default:
            return;  // Invalid or a value outside the states: no handler, no buff tick
    }
    // The state handler above may have changed the state, so the test uses the new one.
    if (isCanMove() && m_Buff) m_Buff->Tick(dt, _m_fCurMoveSpeed, m_CurMoveDir);
    if (m_CarRaceTime) {
        if (IsRunningState(m_eState)) {
            // The clock runs in the running states and stands still in Finish, where only the
            // state is recorded. The last value is then the car's race time.
            m_CarRaceTime->CurCarState = m_eState;
            m_CarRaceTime->m_FinishTime += dt;
        } else if (m_eState == CarState::Finish) {
            m_CarRaceTime->CurCarState = m_eState;
        }
    }
    // Moving comes before the road checks so that their rays start from this frame's position. A
    // car sent into Fly by CheckRoadUnderStart starts its fall countdown in CheckFallDie in the
    // same tick.
    MoveCar(dt);
    ClampTilt();
    CheckRoadUnderStart(dt);
    if (CheckFallDie(dt)) SetState(CarState::Die);
    // The tail gas shows while a buff holds the car above its top speed. The effect is called only
    // when this changes, not every frame.
    const bool boosted = _m_fCurMoveSpeed > MoveSpeed;
    if (boosted != bGasEnable) {
        bGasEnable = boosted;
        if (CarEffects* fx = Effects()) fx->ShowTailGas(boosted);
    }
}

void CarControl::MoveCar(float dt) {
    if (!isCanMove()) return;
    // At speed 30 and a 0.02 second frame, a car heading (0, 0, -1) moves 0.6 along -Z. When the
    // car cannot move, vDeltaMoveDis keeps its last value until Clear.
    vDeltaMoveDis = m_CurMoveDir * _m_fCurMoveSpeed * dt;
    eng::Transform& t = GetTransform();
    t.SetPosition(t.Position() + vDeltaMoveDis);
    // The track runs toward -X and -Z, so only travel with no part against either counts as run
    // distance.
    if (m_CurMoveDir.x <= 0 && m_CurMoveDir.z <= 0) m_fCurDis += _m_fCurMoveSpeed * dt;
    if (CarEffects* fx = Effects()) fx->UpdateWheels(_m_fCurMoveSpeed);
}

void CarControl::ClampTilt() {
    // During a drift the turn tween writes the roll, so the clamp stays out of its way.
    if (m_eState != CarState::Move && m_eState != CarState::Fly) return;
    eng::Transform& t = GetTransform();
    const glm::vec3 e = t.EulerAngles();
    const float pitch = Signed(e.x), roll = Signed(e.z);
    // Turns back by just the excess. An Euler pitch of 335 reads as -25, and with the limit at 20
    // the car is rotated by -20 + 25 = 5 degrees.
    if (pitch > fMaxRotationX) t.Rotate({fMaxRotationX - pitch, 0, 0});
    if (pitch < -fMaxRotationX) t.Rotate({-fMaxRotationX - pitch, 0, 0});
    if (roll > fMaxRotationZ) t.Rotate({0, 0, fMaxRotationZ - roll});
    if (roll < -fMaxRotationZ) t.Rotate({0, 0, -fMaxRotationZ - roll});
}

void CarControl::OnDown() {
    if (m_eState == CarState::Die || m_eState == CarState::Finish || m_eState == CarState::Invalid) return;
    // In the air a press turns only the body; the move direction stays as it was at take-off. The
    // button is still remembered, and OnContactBegin uses it to choose the drift on landing.
    if (m_eState == CarState::Fly)
        TurnTo(kRightDir);
    else
        SetState(CarState::DriftLeft);
    m_IsMouseDown = true;
}

void CarControl::OnUp() {
    if (m_eState == CarState::Die || m_eState == CarState::Finish || m_eState == CarState::Invalid) return;
    if (m_eState == CarState::Fly)
        TurnTo(kForwardDir);
    else
        SetState(CarState::DriftRight);
    m_IsMouseDown = false;
}

void CarControl::SetMaxMoveSpeed(float speedMax) {
    MoveSpeed = speedMax;
    // The current speed is not touched here; the buff takes it from where it is to the new top
    // speed. A value of 0 or less is just stored.
    if (MoveSpeed > 0 && m_Buff)
        m_Buff->AddBuff(BuffType::AddSpeed, m_Desc.acc_speed, _m_fCurMoveSpeed, MoveSpeed);
}

void CarControl::EnableLight(bool on) {
    if (CarEffects* fx = Effects()) fx->EnableLight(on);
}

void CarControl::InitPlayerMark() {
    m_BillBoardTrans = CarHeadInfoMgr::Instance().SpawnHeadInfo(kHeadInfoName, &GetGameObject());
}

void CarControl::RecycleHeadInfo() {
    // The mark may already be gone, so it is given back only if the reference still resolves.
    // Clearing the reference makes a second call do nothing.
    if (eng::GameObject* mark = m_BillBoardTrans.Get()) CarHeadInfoMgr::Instance().RecycleHeadInfo(mark);
    m_BillBoardTrans.Reset();
}

bool CarControl::isDown() const {
    // Tells whether the car heads along -X, not whether the button is held. For a unit direction,
    // 0.9 accepts about 26 degrees to either side.
    return glm::dot(glm::vec3(m_CurMoveDir.x, 0, m_CurMoveDir.z), kRightDir) >= 0.9f;
}

glm::vec3 CarControl::position() const {
    return GetTransform().Position();
}

float CarControl::curRunLength() const {
    const glm::vec3 p = position();
    // Follows the track's axes rather than the straight line: a car at x -30, z -50 has run 80
    // from the origin.
    return std::fabs(p.x) + std::fabs(p.z);
}

// --- states ---

void CarControl::OnEnterMove() {
    if (CarEffects* fx = Effects()) fx->ShowDriftEffect(false);
    SnapYaw();
}

void CarControl::SnapYaw() {
    eng::Transform& t = GetTransform();
    const glm::vec3 f = t.Forward();
    const glm::vec3 e = t.EulerAngles();
    // Yaw 180 faces -Z and 270 faces -X; the nearer one wins, and a tie goes to 180. SetState has
    // just stopped the drift's tween, possibly partway, so this completes the turn. Pitch and roll
    // are kept.
    const float yaw = glm::dot(f, kForwardDir) >= glm::dot(f, kRightDir) ? 180.0f : 270.0f;
    t.SetEulerAngles({e.x, yaw, e.z});
}

void CarControl::OnUpdateMove(float) {
    if (CarEffects* fx = Effects()) fx->ShowDriftEffect(false);
    // Read from the body every frame, so the direction follows its pitch on slopes. It also
    // replaces the slightly shortened direction that CheckDriftEnd leaves behind.
    m_CurMoveDir = GetTransform().Forward();
}

void CarControl::OnEnterDriftLeft() {
    StartDrift(kRightDir);
}
void CarControl::OnEnterDriftRight() {
    StartDrift(kForwardDir);
}

void CarControl::StartDrift(const glm::vec3& target) {
    // A car already on its target heading gets no drift effect or sound. This check may switch to
    // Move, which kills the running tween, so TurnTo has to come after it.
    if (!CheckDriftEnd()) {
        if (CarEffects* fx = Effects()) fx->ShowDriftEffect(true);
        if (!isAI()) SoundMgr::Instance().Play(SoundType::Drift01);
    }
    TurnTo(target);
    // Each new drift earns its own boost; the wait in UpdateDriftAddSpeed starts over.
    m_fDriftCurTime = 0;
}

void CarControl::OnUpdateDrift(const glm::vec3&, float dt) {
    // A standing car has nothing to steer, so the drift is dropped.
    if (_m_fCurMoveSpeed == 0) {
        SetState(CarState::Move);
        return;
    }
    if (CarRaceQuery::DriftBoost()) UpdateDriftAddSpeed(dt);
    // 1 / DriftControl radians per second; a car without turning time turns at once.
    const float s = m_eState == CarState::DriftLeft ? -1.0f : 1.0f;
    // With DriftControl at 0.5, a 0.02 second frame turns 0.04 radians, and a quarter turn takes
    // about 0.79 seconds.
    const float angle = DriftControl > 0 ? dt * s / DriftControl : s * 1.5707964f;
    m_CurMoveDir = RotateXZ(m_CurMoveDir, angle);
    CheckDriftEnd();
}

bool CarControl::CheckDriftEnd() {
    if (m_eState == CarState::DriftLeft) {
        // True means near or at the end, but only reaching the axis ends the drift. With z at
        // -0.03 it returns true and the car keeps turning; once z is 0 or more, z is set to 0 and
        // Move begins.
        if (m_CurMoveDir.z < 0) return -m_CurMoveDir.z < kDriftEndMargin;
        m_CurMoveDir.z = 0;
        SetState(CarState::Move);
        return true;
    }
    if (m_eState == CarState::DriftRight) {
        if (m_CurMoveDir.x < 0) return -m_CurMoveDir.x < kDriftEndMargin;
        m_CurMoveDir.x = 0;
        SetState(CarState::Move);
        return true;
    }
    return true;
}

void CarControl::TurnTo(const glm::vec3& target) {
    m_turnFwd.Kill();
    const float from = GetTransform().EulerAngles().y;
    // A zero vector has no heading to look along, so it gets yaw 0.
    const float to = target == glm::vec3(0.0f) ? 0.0f : eng::EulerFromQuat(eng::LookRotation(target)).y;
    // The tween may still step after the car is destroyed, so it holds a reference it can test
    // instead of `this`.
    eng::Ref<CarControl> self(this);
    m_turnFwd = eng::Tween::Float(from, to, TurnFwdDuration, [self](float yaw) {
                    CarControl* car = self.Get();
                    if (!car) return;
                    eng::Transform& t = car->GetTransform();
                    // Pitch is read afresh at each step, so the tween does not undo what physics
                    // does to it.
                    t.SetEulerAngles({t.EulerAngles().x, yaw, car->GetTiltZ()});
                }).SetEase(eng::Ease::Linear);
    m_turnFwd.SetTarget(this);
}

float CarControl::GetTiltZ() const {
    const float roll = GetTransform().EulerAngles().z;
    return isDrifting() && TurnTiltAngle > 0 ? roll + TurnTiltAngle : roll;
}

void CarControl::UpdateDriftAddSpeed(float dt) {
    if (m_fDriftCurTime < drift_addSpeed_before_time) {
        m_fDriftCurTime += dt;
        return;
    }
    // With a top speed of 30, add_speed 10 and a factor of 1, the target is 40. A car already
    // above that, say at 45 from a speed pad, gets no buff.
    const float target = MoveSpeed + m_Desc.add_speed * m_BuffSpeedAddParam;
    if (_m_fCurMoveSpeed <= target && m_Buff)
        m_Buff->AddBuff(BuffType::PingPongSpeed, drift_addSpeed_start_time, MoveSpeed, target,
                        drift_addSpeed_keep_time);
    // Marks the boost as spent, whether or not a buff was added. The wait would take hours to pass
    // again, so there is one boost until StartDrift resets the timer.
    m_fDriftCurTime = -10000;
}

void CarControl::OnEnterFly() {
    // Move may have left a slope in the direction. Flattened, it carries the car level while
    // gravity on the body does the falling.
    m_CurMoveDir.y = 0;
    if (CarEffects* fx = Effects()) fx->ShowDriftEffect(false);
}

// Nothing steers in the air, so MoveCar goes on along the take-off direction, even one from the
// middle of a drift.
void CarControl::OnUpdateFly(float) {}

void CarControl::CheckRoadUnderStart(float dt) {
    if (m_RoadTouched || !IsRunningState(m_eState)) return;
    if ((m_fCheckRoadDeltaTime -= dt) > 0) return;
    m_fCheckRoadDeltaTime = kCheckDieDeltaTime;
    eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
    // The ray starts 0.1 above the car so that road level with its origin is still hit, and
    // reaches 7.9 below it. With no physics world the road is assumed to be there.
    if (!world || world->Raycast(position() + glm::vec3(0, 0.1f, 0), {0, -1, 0}, kFallRayLength,
                                 eng::LayerMask(RoadMask())))
        return;
    eng::Log::Warn("race: no road under the car; it falls");
    // Drops the assumed contact, so the next one counts as a landing in OnContactBegin.
    RoadCount = 0;
    SetState(CarState::Fly);
}

bool CarControl::CheckFallDie(float dt) {
    if (m_eState != CarState::Fly) {
        // Keeps the countdown full until the car flies, so each flight gets a whole 2 seconds
        // before the first check. If road is then found below, the car flies on for another 2.
        m_fCheckDieDeltaTime = kCheckDieDeltaTime;
        return false;
    }
    if (m_fCheckDieDeltaTime > 0) {
        m_fCheckDieDeltaTime -= dt;
        return false;
    }
    m_fCheckDieDeltaTime = kCheckDieDeltaTime;
    eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
    if (!world) return false;
    return !world->Raycast(position() + glm::vec3(0, 0.1f, 0), {0, -1, 0}, kFallRayLength,
                           eng::LayerMask(RoadMask()));
}

void CarControl::OnEnterWaitDie() {
    m_fWaitDieTime = ConfKey::GetFloat(ConfKey::Wait_Die_Time);
    _m_fCurMoveSpeed = 0;
}

void CarControl::OnUpdateWaitDie(float dt) {
    if (m_fWaitDieTime > 0) m_fWaitDieTime -= dt;
    // A wait of 0 or less ends at the first tick.
    if (m_fWaitDieTime <= 0) SetState(CarState::Die);
}

void CarControl::OnUpdateDie(float dt) {
    if (_m_fCurMoveSpeed <= 0) return;
    // With MoveSpeed 30 and FlySubSpeedTime 1.5 the car loses 20 per second. Without a fade time
    // the rate is chosen to take the whole speed in one tick.
    const float rate = FlySubSpeedTime > 0 ? MoveSpeed / FlySubSpeedTime : _m_fCurMoveSpeed / dt;
    _m_fCurMoveSpeed = std::max(0.0f, _m_fCurMoveSpeed - rate * dt);
}

void CarControl::OnEnterInvalid() {
    GetGameObject().SetActive(false);
    _m_fCurMoveSpeed = 0;
    if (eng::Rigidbody* body = Body()) body->Sleep();
}

void CarControl::OnEnterFinish() {
    if (CarEffects* fx = Effects()) fx->ShowDriftEffect(false);
    // m_ContactPoint holds the finish object's forward direction, not a position. The body turns
    // to face it while the car moves the opposite way, so it slides backward to a stop.
    const glm::vec3 c(m_ContactPoint.x, 0, m_ContactPoint.z);
    TurnTo(c);
    m_CurMoveDir = -c;
    // With MoveSpeed 30, speeds of 12 and 40 both become 30, while 20 is kept.
    if (_m_fCurMoveSpeed <= 0.5f * MoveSpeed || _m_fCurMoveSpeed > MoveSpeed) _m_fCurMoveSpeed = MoveSpeed;
    if (CarEffects* fx = Effects()) fx->SetWheelsSpin(false);
    if (!isAI()) {
        SoundMgr::Instance().Stop(SoundType::Car01);
        SoundMgr::Instance().Play(SoundType::Drift01);
        StartRoutine(VictoryRoutine());
        if (PlayerDataHolder::Get().iGuideId == GuideId::Guide02) {
            GuideHooks::Get().CloseGuidePage();
            PlayerDataHolder::Get().iGuideId = GuideId::Guide03;
        }
        // Read before the result is reported, so the statistics name the level just driven
        // whatever reporting does to it.
        const int level = CarRaceQuery::MapLevel();
        CarRaceQuery::ReportResult(true);
        if (!Match()) {
            PlayerData& pd = PlayerDataHolder::Get();
            if (pd.MapFailCount == 0) eng::Log::LInfo("UnitFinishMap");
            // The failures before this success are sent first and then reset for the next level.
            StatEvent::SendFinishMap(pd.MapFailCount, level);
            pd.MapFailCount = 0;
        }
        RaceCarMgr::Instance().SetFinish(true);
    }
    if (m_Buff) m_Buff->StopBuffs(BuffType::Invail);
    // Test builds: the next level starts, last, so that nothing of this finish runs after the
    // level has moved on and its car has taken the player slot.
    if (StartupFlags::Get().isTest) CarRaceQuery::StartNextTest();
}

void CarControl::OnUpdateFinish(float dt) {
    // Loses MoveSpeed per second. OnEnterFinish caps the speed at MoveSpeed, so the slide lasts a
    // second at most.
    if (_m_fCurMoveSpeed > 0) _m_fCurMoveSpeed = std::max(0.0f, _m_fCurMoveSpeed - MoveSpeed * dt);
}

// --- contacts ---

void CarControl::OnContactBegin(const eng::Contact& c) {
    if (!CarRaceQuery::Playing()) return;
    if (c.layer == RaceLayers::kObstacle && m_eState != CarState::Invalid) {
        SetState(CarState::WaitDie);
    } else if (c.layer == RaceLayers::kFinish) {
        // Stored before SetState because OnEnterFinish reads it at once.
        if (eng::GameObject* o = c.other.Get()) m_ContactPoint = o->GetTransform().Forward();
        SetState(CarState::Finish);
    } else if (RoadCount <= 0) {
        // Touching down after a flight resumes steering by the button as it is now. If the
        // direction already matches, the drift ends at once in Move. RoadCount must be tested
        // before it is raised below.
        SetState(m_IsMouseDown ? CarState::DriftLeft : CarState::DriftRight);
    }
    m_RoadTouched = true;
    // Contacts of all layers are counted here and taken off again in OnContactEnd.
    ++RoadCount;
    if (curShowTrialEffectTime <= 0)
        if (CarEffects* fx = Effects()) fx->ShowTrails(RoadCount > 0);
}

void CarControl::OnContactEnd(const eng::Contact& c) {
    if (!CarRaceQuery::Playing()) return;
    --RoadCount;
    // Neighbouring road pieces overlap in time: the next contact begins before the last ends, so
    // the count reaches 0 only when nothing is left under the car.
    if (RoadCount <= 0 && m_eState != CarState::Finish) SetState(CarState::Fly);
    if (CarEffects* fx = Effects()) fx->ShowTrails(RoadCount > 0);
    int n = 0;
    // Road pieces named by number give a zero-based index: "7" gives 6, and "0" stays at 0. Other
    // names leave the last index in place, which the revive page receives.
    if (eng::GameObject* o = c.other.Get(); o && ParseInt(o->Name(), n)) m_DieGridIndex = std::max(0, n - 1);
}

void CarControl::OnTriggerEnter(const eng::Contact& c) {
    eng::GameObject* pad = c.other.Get();
    eng::GameObject* parent = pad ? pad->Parent() : nullptr;
    if (!parent || !m_Buff) return;
    // The speed values sit on the parent of the trigger that was hit; triggers without such a
    // parent are ignored.
    const SpeedPad* group = parent->GetComponent<SpeedPad>();
    if (!group) return;
    const float add = group->AddSpeed();
    // Slowing pads have their own factor: with MoveSpeed 30, a pad of -10 and a factor of 0.5, the
    // target is 25. It is based on the top speed, not the current one.
    const float mult = add <= 0 ? m_BUffSpeedSubParam : m_BuffSpeedAddParam;
    m_Buff->AddBuff(BuffType::PingPongSpeed, group->AddTime(), MoveSpeed, MoveSpeed + add * mult,
                    group->KeepTime());
}
