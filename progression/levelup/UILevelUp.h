// UILevelUp: the player-level reward page (template "UIPrefab/UILevelUp", Fixed layer, scale pop,
// fading background), opened by the garage's level rise through the page link by its name after
// the tutorial. It shows the level reached and up to three reward cells (garage slots, coins,
// diamonds, from LevelRewards) and pays the coins and diamonds once per show: collect (its button
// or the background) pays them once, a rewarded video twice. The guard of RewardButtons makes it
// one payment per show: the buttons are off while a video plays, a tap during the hide and a video
// answer after the page closed pay nothing. A rise while the page shows is queued (LevelUpQueue)
// and shown after the collect. A collect at player level 7 or above asks for an interstitial; a
// doubled collect does not.
#pragma once

#include <vector>

#include "engine/core/Routine.h"
#include "foundation/MessageMgr.h"
#include "garage/rewards/RewardButtons.h"
#include "progression/levelup/LevelRewardCell.h"
#include "progression/levelup/LevelRewards.h"
#include "progression/levelup/LevelUpQueue.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class UILevelUp : public UIPage {
public:
    static constexpr const char* kPageName = "UILevelUp";

    // Registers the page for the garage's page link (GarageLinks::OpenPage("UILevelUp")).
    static void Wire();

    UILevelUp();
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;

    void OnCollectClick();
    void OnVideoClick();
    void OnVideoResult(bool success);

    eng::Ref<eng::Button> _btnClose, _btnVideo, _btnBg;
    eng::Ref<eng::Text> _LvText;
    eng::Ref<eng::GameObject> _RewardGroup;
    std::vector<LevelRewardCell> rewardImgs;
    Decimal rewardMoney;
    int rewardDiamond = 0;
    // The level this show offers, and the rises still to show.
    int level = 0;
    LevelUpQueue queue;
    RewardButtons reward;

private:
    // Pays `times` the coins and diamonds with the event method of the road, then closes.
    void Pay(int times, const char* diamondMethod);
    void ShowCell(std::size_t index, bool shown, const char* icon, const std::string& num, const char* key);
    static eng::Routine ShowAgainAfterHide(std::weak_ptr<char> life, UILevelUp* page);

    Subscription m_rises;  // "RefreshPlayerLevelUp", for the whole run once loaded
};
