// UIWheelsurf: the prize wheel (layout "UIPrefab/UIWheelsurf", Fixed layer, scale pop, background
// fade), opened by the main page's wheel button. A spin costs "wheelsurfCost" diamonds, or one
// free spin of the stock and a rewarded video; it draws a prize by weight (WheelRules), turns the
// disc 1.5 s onto its sector and opens the prize page UiSpinreward, which pays. While it is open
// the garage's waiting boxes stay in the list; closing it (refused while a spin runs) lets them
// in again and shows the reward toast of the last prize. The stock and its recovery countdown are
// the player state's; the page only shows them.
//
// A spin is never lost: when the game pauses or quits while the disc turns, the game scene calls
// FinishSpin before it saves, which ends the turn at once and pays its prize.
#pragma once

#include <string>
#include <vector>

#include "data/ProgressionRecords.h"
#include "engine/tween/Tween.h"
#include "foundation/MessageMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

// One sector of the disc: the text on its root and the image of its child "Image".
struct WheelSectorItem {
    eng::Ref<eng::Text> m_NameText;
    eng::Ref<eng::Image> m_Icon;
    eng::Ref<eng::GameObject> m_Root;
};

class UIWheelsurf : public UIPage {
public:
    static constexpr const char* kPageName = "UIWheelsurf";
    static constexpr const char* kTimerKey = "SpinFreeTimeKey";

    UIWheelsurf();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    // The stock text, the video button and the recovery countdown.
    void RefreshSpinState();
    void OnDiamondClick();
    void OnVideoClick();
    void OnVideoResult(bool success);
    void OnCloseClick();
    void OnInfoClick();
    // Draws a prize and turns the disc onto it (the spin is paid for already).
    void BeginSpin();
    // Ends a running turn at once: the disc stands on the prize and the prize page opens and pays.
    void FinishSpin();
    // FinishSpin on the wheel of this game, when it was ever opened.
    static void FinishRunningSpin();

    // Why the tables do not let the wheel spin (empty when they do); read when the page loads.
    const std::string& Broken() const { return m_broken; }
    // The disc's angle in degrees (z rotation, in [0, 360)).
    float DiscAngle() const;

    eng::Ref<eng::Text> m_DiamondText;
    eng::Ref<eng::GameObject> m_SpinBase02Image;
    eng::Ref<eng::Button> m_VideoButton, m_DiamondButton;
    eng::Ref<eng::Text> m_TimeText, m_NextFreeGetRewardTimeText;
    std::vector<WheelSectorItem> m_SpinItemList;
    std::vector<PrizeCfg> prizeList;
    int weight = 0;
    int curLuckDrawNum = 0;
    int maxLuckDrawNum = 3;
    bool m_IsComplete = true;
    bool m_IsShowUIScreenHint = false;
    int spin_MaxTimes = 0;
    int SPIN_MaxIntervalTimes = 0;
    int rewardId = 1;
    int cost = 0;
    eng::Tween tween;

private:
    void OnTurnComplete();
    void ShowRecoverTime(float seconds);
    bool m_waitingVideo = false;
    std::string m_broken;
    SubscriptionSet m_subscriptions;
};
