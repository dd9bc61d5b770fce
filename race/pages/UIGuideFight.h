// UIGuideFight: the turn hint shown before the first stage races of the
// tutorial. Its play button is invisible and takes no taps for 5 s after the
// page is first loaded, then fades in over 0.5 s and becomes usable; a tap
// closes the hint and lets the race go on to its countdown.
#pragma once

#include <glm/vec4.hpp>

#include "engine/tween/Tween.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIGuideFight : public UIPage {
public:
    static constexpr const char* kPageName = "UIGuideFight";
    static constexpr const char* kTimerKey = "UIGuideFight";
    static constexpr float kWaitSeconds = 5.0f;
    static constexpr float kFadeSeconds = 0.5f;

    UIGuideFight();
    ~UIGuideFight() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    void FadeIn();
    void OnPlay();

    eng::Ref<eng::Button> m_FightBtn;
    eng::Ref<eng::Text> m_FightText;
    eng::Ref<eng::Image> m_FightImage;
    glm::vec4 m_Color{1, 1, 1, 0};
    eng::Tween m_fade;

private:
    void ApplyColor();
};
