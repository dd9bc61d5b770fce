/*
 * Drives an AI car by planning a turn on road contact and testing it frame by frame. A contact
 * stores the slab under the car and the slab it will turn onto, and enters CalcDrift; Update then
 * repeats the turn test until the car presses or releases, drops both slabs and returns to Normal.
 * The start point and direction recorded on entering a drift feed the prediction of where that
 * drift ends. Dying moves the car to Invail, which parks it inactive with no plan.
 */
#include "race/car/CarAIControl.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "data/RaceRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/physics/Contact.h"
#include "race/car/CarRaceQuery.h"

namespace {
constexpr float kNoX = 1e-6f;

// Without a runtime the result is the middle of the range, so the turn test still works and gives
// the same answer each time.
float DrawUniform(float lo, float hi) {
    if (eng::Runtime* rt = eng::Runtime::Current()) return rt->Random().Range(lo, hi);
    return (lo + hi) / 2;
}
}  // namespace

void CarAIControl::SetAIState(AIState state) {
    if (state == m_eAIState) return;
    // The new state is stored before its enter handler runs, so a handler sees it, and asking for
    // the same state again returns at once.
    m_eAIState = state;
    switch (state) {
        case AIState::Invail:
            OnEnterInvail();
            break;
        case AIState::Wait:
            OnEnterWait();
            break;
        case AIState::Normal:
            OnEnterNormal();
            break;
        case AIState::CalcDrift:
            OnEnterCalcDrift();
            break;
        case AIState::SwingsState:
            OnEnterSwings();
            break;
    }
}

void CarAIControl::StartPlay() {
    CarControl::StartPlay();
    // A car that touches the road while waiting can already be in CalcDrift; that plan is kept
    // instead of being reset at the start.
    if (m_eAIState != AIState::Normal && m_eAIState != AIState::CalcDrift) SetAIState(AIState::Normal);
}

bool CarAIControl::SetState(CarState next) {
    if (next != CarState::Move && m_eAIState == AIState::Wait) return false;
    return CarControl::SetState(next);
}

void CarAIControl::LoadParams() {
    CarControl::LoadParams();
    const RaceStatus* race = CarRaceQuery::Race();
    // Outside a match race, or without a level row, the factors set by the base stay.
    const RoadCfg* level = race && race->isAIMode ? race->StageLevelCfg() : nullptr;
    if (!level) return;
    m_BuffSpeedAddParam = level->speedAddPercent;
    m_BUffSpeedSubParam = level->speedSubPercent;
}

void CarAIControl::RecordDriftStart() {
    vLastDriftStartPoint = position();
    vLastDriftStartMoveDir = m_CurMoveDir;
}

void CarAIControl::OnEnterDriftLeft() {
    CarControl::OnEnterDriftLeft();
    RecordDriftStart();
}

void CarAIControl::OnEnterDriftRight() {
    CarControl::OnEnterDriftRight();
    RecordDriftStart();
}

void CarAIControl::OnEnterDie() {
    eng::Log::LDebug("isAI True");
    if (m_eAIState != AIState::Invail) SetAIState(AIState::Invail);
}

void CarAIControl::OnEnterInvail() {
    m_bPause = false;
    // A turn still tweening (the finish turn, say) would go on turning the parked body once the
    // car is reused.
    m_turnFwd.Kill();
    GetGameObject().SetActive(false);
    Clear();
    // Dropping the slabs keeps the old track's plan out of the next race and releases this car's
    // share in their ownership.
    ForgetRoads();
}

void CarAIControl::OnEnterWait() {
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
}

void CarAIControl::OnEnterNormal() {
    if (!GetGameObject().ActiveSelf()) GetGameObject().SetActive(true);
    m_fSwingCheckTime = 1;
}

void CarAIControl::OnEnterSwings() {
    m_fSwingDeltaTime = kSwingDeltaTime;
}

void CarAIControl::ForgetRoads() {
    m_CurRoad.reset();
    m_NextRoad.reset();
}

void CarAIControl::Update() {
    // A paused car skips the base update and the fall check too. Contacts do not test the pause,
    // so a turn can still be planned.
    if (m_bPause) return;
    CarControl::Update();
    const float dt = eng::Time::DeltaTime();
    switch (m_eAIState) {
        case AIState::Normal:
            OnUpdateNormal(dt);
            break;
        case AIState::CalcDrift:
            OnUpdateCalcDrift(dt);
            break;
        case AIState::SwingsState:
            OnUpdateSwings(dt);
            break;
        default:
            break;
    }
    // The height is tested after the base has moved the car and the AI state has run; exactly -10
    // already counts as fallen.
    if (m_eState != CarState::Die && m_eAIState != AIState::Invail && position().y <= kDieHeight)
        SetState(CarState::Die);
}

void CarAIControl::OnContactBegin(const eng::Contact& c) {
    CarControl::OnContactBegin(c);
    eng::GameObject* other = c.other.Get();
    // Another car is not a road piece, so it must not plan a turn.
    if (!other || other->GetComponent<CarControl>()) return;
    OnHitRoad(c);
}

void CarAIControl::OnHitRoad(const eng::Contact& c) {
    const RaceStatus* race = CarRaceQuery::Race();
    MapGridList* grids = race ? race->RoadGrids() : nullptr;
    if (!grids || grids->empty()) return;
    const eng::GameObject* touched = c.other.Get();
    size_t k = 0;
    while (k < grids->size() && !((*grids)[k] && (*grids)[k]->roadTrans.Get() == touched)) ++k;
    if (k + 1 >= grids->size()) return;  // not a grid's piece, or the last grid
    m_CurRoad = (*grids)[k];
    m_NextRoad = (*grids)[k + 1];
    // Two slabs in the same direction mean the turn may come one slab later. Forward, Forward,
    // Right plans from the first slab to the third; three Forward slabs drop the plan, and a car
    // still in CalcDrift then falls back to Normal on its next update.
    if (m_CurRoad->dir == m_NextRoad->dir) {
        if (k + 2 >= grids->size() || (*grids)[k + 2]->dir == m_CurRoad->dir) {
            ForgetRoads();
            return;
        }
        m_NextRoad = (*grids)[k + 2];
    }
    if (m_eAIState != AIState::CalcDrift) SetAIState(AIState::CalcDrift);
}

void CarAIControl::OnUpdateCalcDrift(float) {
    // A plan is given up in the air; the next road contact can make a new one.
    if (isFly() || !m_CurRoad || !m_NextRoad) {
        ForgetRoads();
    } else if (m_CurRoad->dir == GridDir::Right && m_NextRoad->dir == GridDir::Forward) {
        // Returning here keeps both slabs and the CalcDrift state, so the test runs again next
        // frame.
        if (!IsTimeToTurn(false)) return;
        ForgetRoads();
        OnUp();
    } else if (m_CurRoad->dir == GridDir::Forward && m_NextRoad->dir == GridDir::Right) {
        if (!IsTimeToTurn(true)) return;
        ForgetRoads();
        OnDown();
    } else {
        ForgetRoads();
    }
    if (m_eAIState != AIState::Normal) SetAIState(AIState::Normal);
}

glm::vec3 CarAIControl::GetDriftNormal(const glm::vec3& v) {
    if (v.z == 0) return {0, 0, -1};
    if (std::fabs(v.x) < kNoX) return {v.z < 0 ? 1.0f : -1.0f, 0, 0};
    // For (-1, 0, -1) this normalises (-1, 0, 1), which is perpendicular to the move. The z part
    // is positive whichever way the car drives.
    return glm::normalize(glm::vec3(-v.z / v.x, 0, 1));
}

glm::vec3 CarAIControl::CurrentCentre(bool press, float radius) const {
    // The sign is the reverse of StartCentre: a press adds the normal here and subtracts it there,
    // and a release does the opposite.
    const glm::vec3 n = GetDriftNormal(m_CurMoveDir) * radius;
    return press ? position() + n : position() - n;
}

glm::vec3 CarAIControl::StartCentre(bool press, float radius) const {
    const glm::vec3 n = GetDriftNormal(vLastDriftStartMoveDir) * radius;
    return press ? vLastDriftStartPoint - n : vLastDriftStartPoint + n;
}

glm::vec3 CarAIControl::PredictDriftEnd(bool press) const {
    const float radius = _m_fCurMoveSpeed * DriftControl;
    const glm::vec3 start = StartCentre(press, radius);
    const glm::vec3 cur = CurrentCentre(press, radius);
    const glm::vec3 p = position();
    const glm::vec3 toStart(vLastDriftStartPoint.x - start.x, 0, vLastDriftStartPoint.z - start.z);
    const glm::vec3 toCar(p.x - start.x, 0, p.z - start.z);
    const float r = glm::length(toStart);
    float a = 0;
    // At speed 0 the radius is 0 and the angle stays 0, which avoids dividing by a zero length.
    if (r > 0 && glm::length(toCar) > 0) {
        const float cosA = glm::dot(toStart / r, glm::normalize(toCar));
        // Rounding can push the cosine just past 1, where acos has no value, so it is clamped
        // first.
        a = std::acos(std::fmax(-1.0f, std::fmin(1.0f, cosA)));
    }
    if (press) return {cur.x + r * std::cos(a), 0, cur.z - r * std::sin(a)};
    return {cur.x - r * std::sin(a), 0, cur.z + r * std::cos(a)};
}

bool CarAIControl::IsTimeToTurn(bool press) {
    if (!m_NextRoad) return false;
    const float radius = _m_fCurMoveSpeed * DriftControl;
    const glm::vec3 p = position();
    const glm::vec3 c = m_NextRoad->_position;
    const float w = m_NextRoad->width;
    glm::vec3 end;
    if (isDrifting()) {
        end = PredictDriftEnd(press);
    } else {
        const glm::vec3 t = press ? glm::vec3(-1, 0, 0) : glm::vec3(0, 0, -1);
        // Predicts a quarter circle: one radius along the move and one along the new direction.
        // Driving along -Z with radius 5, a press ends 5 further along -Z and 5 along -X.
        end = p + m_CurMoveDir * radius + t * radius;
    }
    // Along z for a press (the next slab runs along -X), along x for a release.
    const float at = press ? p.z : p.x;
    const float edge = press ? c.z : c.x;
    const float e = press ? end.z : end.x;
    // Coordinates fall as the car advances. With edge 100 and width 10, a car at 100 or below
    // turns at once, as does one whose predicted end is 90 or below.
    if (at <= edge || e <= edge - w) return true;
    const float m = DrawUniform(kTurnPointMin * w, kTurnPointMax * w);
    // In the same example the draw lies between 2 and 8, so a predicted end of 95 turns only when
    // the draw is below 5.
    return e < edge - m;
}

void CarAIControl::OnUpdateSwings(float dt) {
    m_fSwingDeltaTime -= dt;
    if (m_fSwingDeltaTime > 0) return;
    // The timer restarts at the full interval and drops any overshoot, so a long frame causes one
    // swing, not several.
    m_fSwingDeltaTime = kSwingDeltaTime;
    SwingOnce();
}

void CarAIControl::SwingOnce() {
    // A right drift, or driving nearly along -Z without a drift, presses; everything else
    // releases, so the calls swing the car back and forth.
    if (m_eState == CarState::DriftRight || (!isDrifting() && m_CurMoveDir.z <= -0.9f))
        OnDown();
    else
        OnUp();
}
