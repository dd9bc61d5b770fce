// UIFreeUp: the free upgrade offer (layout "UIPrefab/UIFreeUp", Fixed layer, scale pop,
// background fade), opened by the economy right after a coin purchase with [levels, slot]. It
// shows the bought car and the car it would become and raises it by those levels, once per
// showing (RewardButtons), for a rewarded video or for FreeUpGradeCarDiamond diamonds, through the
// slot's merge completion (new top car, experience, save). The upgrade acts only while the slot
// still holds the car it was offered for. Every hide stamps NewLastFreeUpgrade, which starts the
// offer's cooldown.
#pragma once

#include "garage/rewards/RewardButtons.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class GunItem;

class UIFreeUp : public UIPage {
public:
    static constexpr const char* kPageName = "UIFreeUp";

    UIFreeUp();
    void OnLoaded(eng::GameObject* go) override;
    void Active() override;
    void Refresh() override;
    void Hide() override;

    // The car `upLv` levels above `carId`, at most the highest car a merge makes.
    static int NextCar(int carId, int upLv);

    void OnVideoClick();
    void OnDiamondClick();
    void OnVideoResult(bool success);

    int upLv = 0;
    int curId = 0;
    eng::Ref<GunItem> item;
    RewardButtons reward;
    eng::Ref<eng::Button> btnClose, btnVideo, btnDiamond;
    eng::Ref<eng::Image> curImage, UpLevelImage;
    eng::Ref<eng::Text> DiamondText, CurText, UpText, CurLvText, UpLvText;

private:
    void Upgrade();
};
