// The turning car preview (see CarPreview.h).
#include "garage/CarPreview.h"

#include <cmath>
#include <glm/glm.hpp>

#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Layers.h"
#include "foundation/GameTool.h"
#include "foundation/PlayEffect.h"
#include "foundation/ResourceMgr.h"
#include "garage/EarningsMgr.h"

void CarPreview::Load(int carId) {
    if (m_CarModel) eng::GameObject::Destroy(m_CarModel.Get());
    m_CarModel = nullptr;
    Light_R = Light_L = Light_Back_R = Light_Back_L = nullptr;
    // None makes the first Tick after a load differ from the last state, so the new model gets its
    // lamp effect even when it starts in the phase the old one was in.
    m_CurLightState = m_LastLightState = CarLightState::None;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return;
    // The root is found or created once and kept over later loads; only the model below it is
    // replaced.
    if (!m_CarRoot) {
        m_CarRoot = rt->FindRoot("NewCarRoot");
        if (!m_CarRoot) m_CarRoot = eng::GameObject::Create("NewCarRoot");
    }
    const CarCfg car = EarningsMgr::Car(carId);
    eng::GameObject* model = ResourceMgr::LoadNewCar(car.model);
    // On a failed load m_CarModel stays null, and Tick then does nothing.
    if (!model) return;
    model->SetParent(m_CarRoot.Get(), false);
    int layer = eng::Layers::NameToLayer("UICar");
    if (layer < 0) layer = eng::Layers::Register("UICar");
    if (layer >= 0) GameTool::SetLayerRecursive(model, layer);
    eng::Transform& t = model->GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    // A scale of 0 or less in the table falls back to 1, since a car scaled by 0 would be
    // invisible.
    t.SetLocalScale(glm::vec3(car.uiScale > 0 ? car.uiScale : 1.0f));
    t.SetLocalEulerAngles(glm::vec3(0, kStartYaw, 0));
    rotationSpeed = 24;
    m_CarModel = model;
    Light_R = model->FindInDescendants("Light_R", true);
    Light_L = model->FindInDescendants("Light_L", true);
    Light_Back_R = model->FindInDescendants("Light_R_back", true);
    Light_Back_L = model->FindInDescendants("Light_L_back", true);
    if (eng::GameObject* exhaust = model->FindInDescendants("texiaoguadian", true))
        PlayEffect::PlayGameEffect("car_weiqi", glm::vec3(0), exhaust, 0.0f);
}

// Expects a yaw from 0 to 360. Tick turns the car towards smaller angles, so the phases run 270 to
// 246 start, to 114 loop, to 90 end, to 66 back start, through 0 and 360 down to 294 back loop,
// and the rest (294 to 270) back end.
CarLightState CarPreview::LightPhase(float a) {
    if (a >= 246 && a <= 270) return CarLightState::LightStart;
    if (a >= 114 && a < 246) return CarLightState::LightLoop;
    if (a >= 90 && a < 114) return CarLightState::LightEnd;
    if (a >= 66 && a < 90) return CarLightState::LightBackStart;
    if ((a >= 0 && a < 66) || (a >= 294 && a <= 360)) return CarLightState::LightBackLoop;
    return CarLightState::LightBackEnd;
}

void CarPreview::PlayLightEffect(CarLightState state) {
    const char* name = nullptr;
    // The lives fit a turn of 24 degrees per second: a 24 degree phase lasts 1 s, and the 132
    // degrees of a loop (246 to 114) last 5.5 s. Change the speed or the ranges and these must
    // follow.
    float life = 1.0f;
    bool front = true;
    switch (state) {
        case CarLightState::LightStart:
            name = "car_light_start";
            life = startShowTotalTime;
            break;
        case CarLightState::LightLoop:
            name = "car_light_loop";
            life = 5.5f;
            break;
        case CarLightState::LightEnd:
            name = "car_light_end";
            break;
        case CarLightState::LightBackStart:
            name = "car_light_back_start";
            front = false;
            break;
        case CarLightState::LightBackLoop:
            name = "car_light_back_loop";
            life = 5.5f;
            front = false;
            break;
        case CarLightState::LightBackEnd:
            name = "car_light_back_end";
            front = false;
            break;
        case CarLightState::None:
            return;
    }
    eng::GameObject* a = front ? Light_R.Get() : Light_Back_R.Get();
    eng::GameObject* b = front ? Light_L.Get() : Light_Back_L.Get();
    if (a) PlayEffect::PlayGameEffect(name, glm::vec3(0), a, life);
    if (b) PlayEffect::PlayGameEffect(name, glm::vec3(0), b, life);
}

void CarPreview::SetShown(bool shown) {
    if (m_CarRoot) m_CarRoot->SetActive(shown);
}

void CarPreview::Tick(float dt) {
    eng::GameObject* model = m_CarModel.Get();
    if (!model) return;
    model->GetTransform().Rotate(glm::vec3(0, -rotationSpeed * dt, 0));
    float a = std::fmod(model->GetTransform().LocalEulerAngles().y, 360.0f);
    // fmod keeps the sign, so a yaw of -30 becomes 330 here; left negative it would match no range
    // and count as LightBackEnd.
    if (a < 0) a += 360.0f;
    const CarLightState phase = LightPhase(a);
    m_CurLightState = phase;
    // Effects start on a change of phase, not per frame.
    if (phase != m_LastLightState) {
        PlayLightEffect(phase);
        m_LastLightState = phase;
    }
}
