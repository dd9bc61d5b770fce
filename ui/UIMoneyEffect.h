// UIMoneyEffect: the money-fly popup. The icons under "UIHuoBi" burst out, then fly one after
// another from the middle of the screen to the target; each arrival sends "MoneyEffectPlayUpdate"
// and, 0.54 s after the last one, "MoneyEffectPlayComplete" follows and the page closes.
#pragma once
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UIPage.h"

namespace eng {
class Animator;
class Image;
class RectTransform;
}  // namespace eng

struct MoneyIconEntry {
    eng::Ref<eng::RectTransform> Trans;
    eng::Ref<eng::Image> m_Icon;
};

class UIMoneyEffect : public UIPage {
public:
    static constexpr const char* kPageName = "UIMoneyEffect";
    // Timer keys of the flight (kept apart from the reward toast's "DelayHide").
    static constexpr const char* kDelayHideKey = "MoneyFlyDelayHide";
    static constexpr const char* kPlayKey = "PlayMoneyAnimationKey";
    static constexpr float kCompleteDelay = 0.54f;

    UIMoneyEffect();
    ~UIMoneyEffect() override;

    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;

    eng::Ref<eng::GameObject> m_MoneyEffectTrans;
    std::vector<MoneyIconEntry> m_MoneyEffectChildList;
    eng::Ref<eng::Animator> m_Animator;
    int m_MaxCount = 0;
    int m_CurPlayCount = 0;
    glm::vec2 m_TargetPosition{0.0f};
    CurrencyType m_MoneyType = CurrencyType::Money;
    float intervalTime = 0.05f, moveTime = 0.5f, money_delay_time = 0.6f;
    eng::Ref<eng::GameObject> m_MoneyEffectObj, m_DiamondEffectObj;
    int playIndex = 0;
    glm::vec3 scale{0.5f, 0.5f, 0.5f};
    eng::Tween tweenPos;

    // Flights started so far; arrivals of an older flight are ignored.
    int FlightNumber() const { return m_flight; }
    void OnIconArrived(int flight, int index);

private:
    void OnDelayHide();
    void PlayNext();
    void FlyIcon(int index);
    void StopOwnTimers();
    int m_flight = 0;
};
