// CarLightItem: one headlight of a race car, made from the "light_night" effect: the light on
// its child "Light", the beam "ItemLight" and the lamp "ItemPos".
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Light.h"

struct CarLightItem {
    static constexpr float kOnIntensity = 3.0f;
    static constexpr float kOffIntensity = 0.01f;

    eng::Ref<eng::Light> light;
    eng::Ref<eng::GameObject> itemLight;
    eng::Ref<eng::GameObject> itemPos;

    // Reads the parts below `root` and activates it; false when the root has no light.
    bool Init(eng::GameObject& root);
    void Enable(bool on);
};
