// UIApprais: the two-panel rating prompt (template "UIPrefab/UIApprais", Fixed layer, no pop,
// fading background). The question panel asks whether the player likes the game; a yes shows
// the reward panel, whose button (or the close button while it shows) grants the "conf"
// RewardDiamonds diamonds when the page hides. No feature opens it; it is registered by name for
// one that will.
#pragma once

#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UIApprais : public UIPage {
public:
    static constexpr const char* kPageName = "UIApprais";

    UIApprais();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Hide() override;

    eng::Ref<eng::GameObject> mainCanvas, secondCanvas;
    eng::Ref<eng::Text> rewardDiamondText;
    eng::Ref<eng::Button> yesBtnForMain, noBtnForMain, yesBtnForSecond, closeBtn;
    int rewardDiamond = 100;
    // Grant the reward when the page hides; cleared on every show and after the grant.
    bool isReceive = false;
};
