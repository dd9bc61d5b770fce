// Timed effects (see PlayEffect.h).
#include "foundation/PlayEffect.h"

#include "engine/core/Runtime.h"
#include "foundation/ResourceMgr.h"

// Runs an effect object for a set time and then ends it. PlayGameEffect gets an instance from
// ResourceMgr, makes sure it carries this component and hands over to Restart, which places it and
// resets the clock. Update then adds up frame time and, once the total is reached, ends the object
// before calling the callback.
PlayEffect* PlayEffect::PlayGameEffect(std::string_view effectName, const glm::vec3& localPosition,
                                       eng::GameObject* follow, float totalTime, Callback callback) {
    eng::GameObject* go = ResourceMgr::LoadEffect(effectName);
    if (!go) return nullptr;
    PlayEffect* effect = go->GetOrAddComponent<PlayEffect>();
    effect->Restart(localPosition, follow, totalTime, std::move(callback));
    return effect;
}

void PlayEffect::Restart(const glm::vec3& localPosition, eng::GameObject* follow, float totalTime,
                         Callback callback) {
    eng::GameObject& go = GetGameObject();
    if (follow && go.Parent() != follow) go.SetParent(follow, false);
    eng::Transform& t = go.GetTransform();
    t.SetLocalScale(glm::vec3(1));
    t.SetLocalPosition(localPosition);
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    m_CallBack = std::move(callback);
    m_fTotalTime = totalTime;
    m_fCurTime = 0;
    // Off and on again so that its particle effects start over.
    go.SetActive(false);
    go.SetActive(true);
}

void PlayEffect::Update() {
    if (m_fTotalTime <= 0) return;
    // The end comes on the update after the one that reaches the total: with a total of 1.0 and
    // frames of 0.4 the clock reads 0.4, 0.8, 1.2, and the fourth update ends the effect.
    if (m_fCurTime < m_fTotalTime) {
        m_fCurTime += eng::Time::DeltaTime();
        return;
    }
    m_fCurTime = 0;
    if (m_KeepAtEnd)
        GetGameObject().SetActive(false);
    else if (GetGameObject().ActiveSelf())
        eng::GameObject::Destroy(&GetGameObject());
    // The callback is moved out and the member cleared before the call, so a callback that calls
    // Restart can set a new one without it being wiped afterwards.
    Callback cb = std::move(m_CallBack);
    m_CallBack = nullptr;
    if (cb) cb();
}

void PlayEffect::Serialize(eng::Archive& ar) {
    Component::Serialize(ar);
    ar("m_fTotalTime", m_fTotalTime);
}
