// The turning car preview (see CarPreview.h).
#include "garage/main/CarPreview.h"

#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/constants.hpp>
#include <memory>

#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "foundation/GameTool.h"
#include "foundation/PlayEffect.h"
#include "foundation/ResourceMgr.h"
#include "garage/model/EarningsMgr.h"

namespace {
// Where the preview stands: far below the race world, where only its own camera looks.
const glm::vec3 kRootPosition{0, -500, 0};
// The camera looks at the turning car from ahead of its start heading's right, a little above,
// with an orthographic view like the garage's car pictures.
constexpr float kCameraPitch = 22, kCameraSize = 1.65f;
// Relative to the root, as the car is: half a unit above the point where the model stands.
const glm::vec3 kLookAt{0, 0.5f, 0};

// Two ellipses in the ground plane, facing up, about a car's footprint.
std::shared_ptr<const eng::Mesh> GroundShadowMesh() {
    auto mesh = std::make_shared<eng::Mesh>();
    constexpr int kSides = 16;
    for (const glm::vec2 radius : {glm::vec2(1.2f, 2.4f), glm::vec2(0.95f, 2.1f)}) {
        const int centre = int(mesh->vertices.size());
        mesh->vertices.emplace_back(0.0f);
        // Each ellipse adds a centre and 16 rim points, so the second one's centre is vertex 17.
        // The modulo closes the rim: k = 15 joins the last point to the first.
        for (int k = 0; k < kSides; ++k) {
            const float a = glm::two_pi<float>() * float(k) / kSides;
            mesh->vertices.emplace_back(radius.x * std::cos(a), 0.0f, radius.y * std::sin(a));
            // Clockwise from above: the disc's drawn side faces up.
            mesh->triangles.insert(mesh->triangles.end(),
                                   {centre, centre + 1 + (k + 1) % kSides, centre + 1 + k});
        }
    }
    mesh->CompleteAttributes();
    return mesh;
}
}  // namespace

// Finds or builds the root, layer and camera. Root and camera are looked up by name, so existing
// ones are reused. It needs a current Runtime, which Load checks before calling.
void CarPreview::MakeRoot() {
    eng::Runtime* rt = eng::Runtime::Current();
    m_CarRoot = rt->FindRoot("NewCarRoot");
    if (!m_CarRoot) {
        m_CarRoot = eng::GameObject::Create("NewCarRoot");
        m_CarRoot->GetTransform().SetPosition(kRootPosition);
    }
    m_layer = eng::Layers::NameToLayer("UICar");
    if (m_layer < 0) m_layer = eng::Layers::Register("UICar");
    // Without a layer no camera is made: the culling mask below shifts by the layer number, and a
    // negative shift is undefined.
    if (m_CarRoot->Find("NewCarCamera") || m_layer < 0) return;
    eng::GameObject* go = eng::GameObject::Create("NewCarCamera", m_CarRoot.Get());
    go->SetLayer(m_layer);
    eng::Transform& t = go->GetTransform();
    t.SetLocalEulerAngles({kCameraPitch, 0, 0});
    // Steps back 20 units from the look-at point along the camera's own view direction, so the
    // rotation must be set first. With a pitch of 22 degrees this gives about y = 8.0, z = -18.5.
    // The view is orthographic, so the distance does not change the car's size; it only has to lie
    // between the clip planes at 1 and 40.
    t.SetLocalPosition(kLookAt - t.LocalRotation() * glm::vec3(0, 0, 20));
    eng::Camera* cam = go->AddComponent<eng::Camera>();
    cam->SetOrthographic(true);
    cam->SetOrthographicSize(kCameraSize);
    cam->SetNearClipPlane(1);
    cam->SetFarClipPlane(40);
    cam->SetClearFlags(eng::CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0, 0, 0, 0});
    cam->SetCullingMask(1 << m_layer);
    cam->SetTargetTexture(kCameraTexture, kTextureWidth, kTextureHeight);
}

// Replaces the shown car. The old model, lamps and light states are cleared before anything can
// fail, so after an early return Tick finds no model and does nothing.
void CarPreview::Load(int carId) {
    if (m_CarModel) eng::GameObject::Destroy(m_CarModel.Get());
    m_CarModel = nullptr;
    Light_R = Light_L = Light_Back_R = Light_Back_L = nullptr;
    m_CurLightState = m_LastLightState = CarLightState::None;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return;
    if (!m_CarRoot) MakeRoot();
    const CarCfg car = EarningsMgr::Car(carId);
    eng::GameObject* model = ResourceMgr::LoadNewCar(car.model);
    if (!model) return;
    model->SetParent(m_CarRoot.Get(), false);
    // A shadow on the ground turns with the car: two flat ellipses of see-through black, the
    // smaller over the larger, for a darker middle (drawn untextured: the cheapest blend).
    eng::GameObject* shadow = eng::GameObject::Create("GroundShadow", model);
    shadow->GetTransform().SetLocalPosition({0, 0.01f, 0});
    auto* mr = shadow->AddComponent<eng::MeshRenderer>();
    mr->SetMesh(GroundShadowMesh());
    mr->GetMaterial().color = {0, 0, 0, 0.22f};
    mr->GetMaterial().lit = false;
    // Runs after the shadow is attached, so that the shadow joins the camera's layer with the car.
    if (m_layer >= 0) GameTool::SetLayerRecursive(model, m_layer);
    eng::Transform& t = model->GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalScale(glm::vec3(car.uiScale > 0 ? car.uiScale : 1.0f));
    t.SetLocalEulerAngles(glm::vec3(0, kStartYaw, 0));
    rotationSpeed = 24;
    m_CarModel = model;
    // A model may lack some of these lamps; PlayLightEffect skips those that are null.
    Light_R = model->FindInDescendants("Light_R", true);
    Light_L = model->FindInDescendants("Light_L", true);
    Light_Back_R = model->FindInDescendants("Light_R_back", true);
    Light_Back_L = model->FindInDescendants("Light_L_back", true);
    // The exhaust effect is attached after the model got its layer, so it needs its own call to be
    // seen by the camera.
    if (eng::GameObject* exhaust = model->FindInDescendants("texiaoguadian", true))
        if (PlayEffect* fx = PlayEffect::PlayGameEffect("car_weiqi", glm::vec3(0), exhaust, 0.0f);
            fx && m_layer >= 0)
            GameTool::SetLayerRecursive(fx->Owner(), m_layer);
}

// Expects an angle from 0 to 360. Tick lowers the angle, so the phases run from 270 downwards:
// front start, loop, end, then back start, loop, end. At 24 degrees a second the front loop's 132
// degrees last 5.5 s, the life its effect is given.
CarLightState CarPreview::LightPhase(float a) {
    if (a >= 246 && a <= 270) return CarLightState::LightStart;
    if (a >= 114 && a < 246) return CarLightState::LightLoop;
    if (a >= 90 && a < 114) return CarLightState::LightEnd;
    if (a >= 66 && a < 90) return CarLightState::LightBackStart;
    // This phase spans the wrap at 0: 66 degrees before it and 66 after, again 5.5 s.
    if ((a >= 0 && a < 66) || (a >= 294 && a <= 360)) return CarLightState::LightBackLoop;
    // Within the expected range only angles above 270 and below 294 are left.
    return CarLightState::LightBackEnd;
}

void CarPreview::PlayLightEffect(CarLightState state) {
    const char* name = nullptr;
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
    for (std::size_t side = 0; side < 2; ++side) {
        eng::GameObject* lamp = side == 0 ? a : b;
        if (!lamp) continue;
        // One effect is kept for each state and side, so a full turn can restart it instead of
        // creating another.
        eng::Ref<PlayEffect>& kept = m_LightEffects[static_cast<std::size_t>(state)][side];
        PlayEffect* fx = kept.Get();
        // A kept effect is reused only while it hangs on this very lamp; after a car change the
        // lamps differ and a new one is made.
        if (fx && fx->Owner()->Parent() == lamp) {
            fx->Restart(glm::vec3(0), lamp, life);
            continue;
        }
        fx = PlayEffect::PlayGameEffect(name, glm::vec3(0), lamp, life);
        if (!fx) continue;
        fx->m_KeepAtEnd = true;
        kept = fx;
        // The effects join the preview's layer, the one its camera sees.
        if (m_layer >= 0) GameTool::SetLayerRecursive(fx->Owner(), m_layer);
    }
}

void CarPreview::SetShown(bool shown) {
    // Model and camera are children of the root, so both go on and off together. Tick does not
    // look at this and keeps turning a loaded car.
    if (m_CarRoot) m_CarRoot->SetActive(shown);
}

void CarPreview::Tick(float dt) {
    eng::GameObject* model = m_CarModel.Get();
    if (!model) return;
    // The negative sign makes the yaw fall, the direction LightPhase relies on; at speed 24 a full
    // turn takes 15 s.
    model->GetTransform().Rotate(glm::vec3(0, -rotationSpeed * dt, 0));
    float a = std::fmod(model->GetTransform().LocalEulerAngles().y, 360.0f);
    // fmod keeps the sign of its input, so -30 becomes 330 here.
    if (a < 0) a += 360.0f;
    const CarLightState phase = LightPhase(a);
    m_CurLightState = phase;
    // Effects start only when the phase changes. Load resets the last state to None, which
    // LightPhase never returns, so a new car's lamps light on its first tick.
    if (phase != m_LastLightState) {
        PlayLightEffect(phase);
        m_LastLightState = phase;
    }
}
