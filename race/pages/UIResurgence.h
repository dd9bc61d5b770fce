// UIResurgence: the revive offer after the player car died in a stage or
// endless race. It counts 3 s down with a shrinking bar; its button asks for a
// rewarded video (when one is ready), which stops the count. A reward rebuilds
// the track from the grid where the car was lost and restarts the race through
// the countdown; the count running out, a failed video or a request that ended
// without a reward loses the race. The rules are ReviveOffer's; the page binds
// the widgets.
#pragma once

#include "race/modes/ReviveOffer.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class UIResurgence : public UIPage {
public:
    static constexpr const char* kPageName = "UIResurgence";
    static constexpr const char* kTimerKey = "UIResurgenceCountDown";

    UIResurgence();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Refresh() override;

    void StartCountDown();
    void StopCountDown();
    void OnCountDownTick();
    void OnCountDownEnd();
    void OnResurgenceClick();
    void OnVideoStart();
    void OnVideoResult(bool success);
    void OnVideoEnded();

    // The grid to revive at: the page's data (an int) when it is shown.
    int dieGridIndex = 0;
    eng::Ref<eng::Button> m_ResurgenceBtn;
    eng::Ref<eng::Text> m_TimeText;
    eng::Ref<eng::Image> m_ScheduleImage;
    ReviveOffer offer;

private:
    void ShowSecond(int second);
    void Revive();
    const char* Position() const;
};
