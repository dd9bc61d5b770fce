/*
 * Hangs a car's effects on anchor objects found by name and then switches them on request.
 * InitEffects fills the lists of trails, exhaust, wheels and lights, and the Show, Set, Update and
 * Enable calls only walk those lists, so before it they have nothing to act on. The lists hold
 * references that are checked before use, since an effect may be destroyed with its object.
 * Steering needs no call from the car: Update derives it from how fast the car's yaw changes.
 */
#include "race/car/RaceCarEffects.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/ResourceMgr.h"
#include "race/car/PlanShadowItem.h"
#include "race/world/WeatherMgr.h"

namespace {
// Every object below `root` (not `root` itself) that `match` accepts, in tree order.
void Collect(eng::GameObject& root, bool includeInactive, const std::function<bool(eng::GameObject&)>& match,
             std::vector<eng::GameObject*>& out) {
    for (const auto& ch : root.Children()) {
        // Skipping an inactive child skips its whole subtree as well.
        if (!includeInactive && !ch->ActiveInHierarchy()) continue;
        if (match(*ch)) out.push_back(ch.get());
        Collect(*ch, includeInactive, match, out);
    }
}

std::vector<eng::GameObject*> Named(eng::GameObject& root, std::string_view name, bool includeInactive) {
    std::vector<eng::GameObject*> out;
    Collect(
        root, includeInactive, [name](eng::GameObject& g) { return g.Name() == name; }, out);
    return out;
}

void SetLayerDeep(eng::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (const auto& ch : go.Children()) SetLayerDeep(*ch, layer);
}

// An effect under `parent` at local position 0, local rotation `euler`.
eng::GameObject* Attach(const char* effect, eng::GameObject& parent, const glm::vec3& euler) {
    eng::GameObject* fx = ResourceMgr::LoadEffect(effect);
    if (!fx) return nullptr;
    fx->SetParent(&parent, false);
    fx->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    fx->GetTransform().SetLocalEulerAngles(euler);
    return fx;
}
}  // namespace

void RaceCarEffects::InitEffects(const CarCfg& desc, bool isPlayer) {
    (void)desc;
    (void)isPlayer;
    // Safe to repeat for a reused car: trails, exhaust, drift effect and lights return early when
    // they already exist, and only the wheel list is rebuilt.
    InitTrails();
    InitTailGas();
    InitWheels(0.0f);
    InitDriftEffect();
    InitLights();
    // Has to follow InitLights, because it switches only the lamps already in m_Lights. The lights
    // come on when the weather's light is at or below the threshold.
    EnableLight(WeatherMgr::Instance().Lightintensity <= WeatherMgr::kCarLightIntensity);
    GetGameObject().GetOrAddComponent<PlanShadowItem>();
}

void RaceCarEffects::InitTrails() {
    if (!m_Trails.empty()) return;
    for (const char* anchor : kTrailAnchors)
        for (eng::GameObject* wheel : Named(GetGameObject(), anchor, false)) {
            // The anchor's own rotation is cleared so that the 90 degrees given to the trail count
            // from the anchor's parent.
            wheel->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
            eng::GameObject* fx = Attach(kTrailEffect, *wheel, {90, 0, 0});
            if (!fx) continue;
            fx->SetActive(false);
            if (auto* trail = fx->GetComponentInChildren<eng::TrailRenderer>(true))
                m_Trails.emplace_back(trail);
        }
    // The new effects start inactive, and the flag must agree: left true, it would make the first
    // ShowTrails(true) return early.
    m_trailsShown = false;
}

void RaceCarEffects::ShowTrails(bool show) {
    if (show == m_trailsShown) return;
    m_trailsShown = show;
    for (const auto& t : m_Trails) {
        eng::TrailRenderer* trail = t.Get();
        if (!trail) continue;
        eng::GameObject& go = trail->GetGameObject();
        go.SetActive(show);
        go.GetTransform().SetLocalEulerAngles(show ? glm::vec3(90, 0, 0) : glm::vec3(180, 90, 0));
    }
}

void RaceCarEffects::InitTailGas() {
    if (!m_TailGas.empty()) return;
    std::vector<eng::GameObject*> anchors;
    // The anchors are gathered before an effect is attached, so the tree does not change during
    // the walk. A name only has to contain the anchor text, and inactive objects count too.
    Collect(
        GetGameObject(), true,
        [](eng::GameObject& g) { return g.Name().find(kTailGasAnchor) != std::string::npos; }, anchors);
    for (eng::GameObject* anchor : anchors) {
        eng::GameObject* fx = Attach(kTailGasEffect, *anchor, glm::vec3(0.0f));
        if (!fx) continue;
        // World rotation, unlike the local one set by Attach: the puff starts unturned whatever
        // way its anchor points, and then turns with the car.
        fx->GetTransform().SetEulerAngles(glm::vec3(0.0f));
        fx->GetTransform().SetLocalScale(glm::vec3(1.0f));
        SetLayerDeep(*fx, 0);
        m_TailGas.emplace_back(fx);
    }
    ShowTailGas(false);
}

void RaceCarEffects::ShowTailGas(bool show) {
    for (const auto& g : m_TailGas)
        if (eng::GameObject* go = g.Get()) go->SetActive(show);
}

void RaceCarEffects::InitWheels(float speed) {
    // A reused car finds the same wheels again: the list is made afresh.
    m_Wheels.clear();
    for (const char* name : WheelNameList) {
        const std::vector<eng::GameObject*> found = Named(GetGameObject(), name, false);
        if (found.empty()) continue;
        CarWheel* wheel = found.front()->GetOrAddComponent<CarWheel>();
        // A capital R anywhere in the name means the right side: "Wheel_FR" is right, "Wheel_FL"
        // is left. Init leaves isTuring alone, so a reused wheel keeps spinning or standing as it
        // was.
        wheel->Init(speed, std::string_view(name).find('R') != std::string_view::npos ? WheelSide::Right
                                                                                      : WheelSide::Left);
        m_Wheels.emplace_back(wheel);
    }
}

void RaceCarEffects::SetWheelsSpin(bool spin) {
    for (const auto& w : m_Wheels)
        if (CarWheel* wheel = w.Get()) wheel->isTuring = spin;
}

float RaceCarEffects::SteerForYawRate(float degreesPerSecond) {
    // A turn of 40 degrees per second steers 10 degrees; from 100 per second on, the steer stays
    // at 25.
    return std::clamp(degreesPerSecond * kSteerPerYawRate, -kDriftSteer, kDriftSteer);
}

void RaceCarEffects::OnStart() {
    // Without this the first Update would take the car's starting yaw for a turn made in one
    // frame.
    m_lastYaw = GetGameObject().GetTransform().EulerAngles().y;
}

void RaceCarEffects::Update() {
    const float dt = eng::Time::DeltaTime();
    const float yaw = GetGameObject().GetTransform().EulerAngles().y;
    // From 350 to 10 degrees: 10 - 350 + 540 = 200, less 180 gives a turn of 20, not -340. The 540
    // is a full turn plus the 180 taken off again, and keeps the fmod argument positive for yaws
    // within 0..360.
    float delta = std::fmod(yaw - m_lastYaw + 540.0f, 360.0f) - 180.0f;  // shortest way, -180..180
    // Stored before the time check, so a turn made while time stands still is dropped and does not
    // show up as a jump in the next running frame.
    m_lastYaw = yaw;
    if (dt <= 0) return;
    const float steer = SteerForYawRate(delta / dt);
    for (const auto& w : m_Wheels) {
        CarWheel* wheel = w.Get();
        if (!wheel) continue;
        // Matches "Wheel_FR" and "Wheel_FL"; back and middle wheels are held straight.
        const bool front = wheel->GetGameObject().Name().find("_F") != std::string::npos;
        wheel->SetSteer(front ? steer : 0.0f);
    }
}

void RaceCarEffects::UpdateWheels(float speed) {
    for (const auto& w : m_Wheels)
        if (CarWheel* wheel = w.Get()) wheel->UpdateSpeed(speed);
}

void RaceCarEffects::InitDriftEffect() {
    if (m_DriftEffect) return;
    eng::GameObject* fx = Attach(kDriftEffect, GetGameObject(), glm::vec3(0.0f));
    if (!fx) return;
    fx->GetTransform().SetLocalPosition({0, 0, -1.2f});
    fx->SetActive(false);
    m_DriftEffect = fx;
}

void RaceCarEffects::ShowDriftEffect(bool show) {
    if (eng::GameObject* fx = m_DriftEffect.Get()) fx->SetActive(show);
}

void RaceCarEffects::InitLights() {
    if (!m_Lights.empty()) return;
    for (const char* anchor : kLightAnchors)
        for (eng::GameObject* lamp : Named(GetGameObject(), anchor, false)) {
            eng::GameObject* fx = Attach(kLightEffect, *lamp, glm::vec3(0.0f));
            if (!fx) continue;
            CarLightItem item;
            if (item.Init(*fx)) m_Lights.push_back(item);
        }
}

void RaceCarEffects::EnableLight(bool on) {
    for (CarLightItem& l : m_Lights) l.Enable(on);
}
