// UIPlayEffect: the finish effect page the player car opens after crossing the line. Each showing
// puts one of the two finish bursts (picked at random) under the page for 2 s, then closes it;
// while it shows, the race's fog is off.
#pragma once

#include "ui/UIPage.h"

class UIPlayEffect : public UIPage {
public:
    static constexpr const char* kPageName = "UIPlayEffect";
    static constexpr const char* kHideEffectKey = "HideEffectKey";
    static constexpr float kShowSeconds = 2.0f;

    UIPlayEffect();
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void HideEffect();

    eng::Ref<eng::GameObject> effectObj;
};
