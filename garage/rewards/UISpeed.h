// UISpeed: the speed-up page (layout "UIPrefab/UISpeed", Fixed layer, scale pop, background
// fade). It sells "SpeedUpTime" seconds of doubled production for a rewarded video or for
// diamonds; purchases add up and the page stays open, showing the time left on its bar and
// counting it down once a second. The rules are SpeedUpOffer's; a video request holds the
// buttons until it answers (RewardButtons).
#pragma once

#include "garage/rewards/RewardButtons.h"
#include "garage/rewards/SpeedUpOffer.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Slider;
class Text;
}  // namespace eng

class UISpeed : public UIPage {
public:
    static constexpr const char* kPageName = "UISpeed";
    static constexpr const char* kTimerKey = "speedTimeKey";

    UISpeed();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Refresh() override;
    void Hide() override;

    void OnVideoClick();
    void OnDiamondClick();
    void OnVideoResult(bool success);
    // The time left on the text and the bar; starts the second timer while time remains.
    void ShowTime();

    int m_BuySpeedDiamond = 0;
    SpeedUpOffer offer;
    RewardButtons reward;
    eng::Ref<eng::Button> m_VideoBtn, m_DiamondBtn;
    eng::Ref<eng::Slider> m_Slider;
    eng::Ref<eng::Text> m_SliderText;

private:
    void Grant();
    void OnSecond();
    void StopTimer();
    bool m_timerOn = false;
};
