/*
 * Finds the parts of a headlight below its effect root and switches them together; Init has to run
 * first, and Enable skips a part that was not found.
 */
#include "race/car/CarLightItem.h"

#include <glm/vec3.hpp>

bool CarLightItem::Init(eng::GameObject& root) {
    eng::GameObject* l = root.Find("Light");
    light = l ? l->GetComponent<eng::Light>() : nullptr;
    itemLight = root.Find("ItemLight");
    itemPos = root.Find("ItemPos");
    root.SetActive(true);
    return bool(light);
}

void CarLightItem::Enable(bool on) {
    // Off leaves a faint light of 0.01, not zero.
    if (eng::Light* l = light.Get()) l->SetIntensity(on ? kOnIntensity : kOffIntensity);
    if (eng::GameObject* p = itemPos.Get()) p->GetTransform().SetLocalScale(glm::vec3(on ? 1.0f : 0.0f));
    if (eng::GameObject* b = itemLight.Get()) b->SetActive(on);
}
