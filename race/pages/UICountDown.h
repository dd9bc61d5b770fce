// UICountDown: the countdown 3, 2, 1 that starts a race. The number pops from
// twice its size each half second; 1.5 s after the page opened it closes, opens
// the race page and the progress page, and starts the cars and the pickups.
// While it counts, the UI takes no input (the race page reads raw touches). In
// test builds the countdown finishes as soon as the page opens.
#pragma once

#include "engine/tween/Tween.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
}

class UICountDown : public UIPage {
public:
    static constexpr const char* kPageName = "UICountDown";
    static constexpr const char* kTimerKey = "CountDownKey";
    static constexpr float kTickSeconds = 0.5f;
    static constexpr float kPopSeconds = 0.5f;

    UICountDown();
    ~UICountDown() override;
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;

    void OnCountDownTick();
    void FinishCountDown();

    eng::Ref<eng::Text> m_TimeText;
    int m_MaxTime = 3;
    int m_CurTime = 0;
    eng::Tween m_numberTween;

private:
    void ShowNumber();
    void PlayNumberTween();
    void DisableInput();
};
