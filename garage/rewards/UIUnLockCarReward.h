// UIUnLockCarReward: a new car reward page (template "UIPrefab/UIUnLockCarReward", PopUp layer,
// no animation) that pays the top car's diamonds by its get button or a watched video. No feature
// opens it; the rules are UnLockCarRewardOffer's.
#pragma once

#include "garage/rewards/UnLockCarRewardOffer.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIUnLockCarReward : public UIPage {
public:
    static constexpr const char* kPageName = "UIUnLockCarReward";

    UIUnLockCarReward();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;

    void OnClickGet();
    void OnClickVideo();
    void OnVideoResult(bool success);

    eng::Ref<eng::Button> m_GetBtn, m_ShareBtn, m_CloseBtn;
    eng::Ref<eng::Text> m_NumText;
    UnLockCarRewardOffer offer;
};
