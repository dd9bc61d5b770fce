// UIFreeBox: the luxury box (layout "UIPrefab/UIFreeBox", Fixed layer, scale pop, background
// fade), opened by a tap on a big box in the garage (the box has left its slot by then). A
// rewarded video gives four free cars into the waiting list, once per showing (RewardButtons);
// closing without it forfeits the box. Its hide lets the waiting boxes in again and, after a
// reward, shows the reward toast of the second "hint" row.
#pragma once

#include "garage/rewards/RewardButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
}  // namespace eng
struct HintCfg;

class UIFreeBox : public UIPage {
public:
    static constexpr const char* kPageName = "UIFreeBox";
    static constexpr int kHintRow = 1;  // list position of the luxury box's "hint" row

    UIFreeBox();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Hide() override;

    void OnVideoClick();
    void OnVideoResult(bool success);

    bool m_IsShowUIScreenHint = false;
    RewardButtons reward;
    eng::Ref<eng::Button> m_VideoBtn;

private:
    static HintCfg Hint();
};
