/*
 * Counts an effect's remaining seconds down on each update and deactivates its object once the
 * count drops below zero.
 */
#include "race/world/SceneObjEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

bool SceneObjEffect::IsFree() const {
    return m_fDelayTime <= 0 || !GetGameObject().ActiveInHierarchy();
}

void SceneObjEffect::Update() {
    if (m_fDelayTime <= 0) return;
    m_fDelayTime -= eng::Time::DeltaTime();
    if (m_fDelayTime < 0) GetGameObject().SetActive(false);
}
