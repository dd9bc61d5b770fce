// ShopCarItem: one car row of the shop's car list (an entry of the recycled list). It shows what
// ShopCarRow describes for its index and forwards its two buttons: the buy button to
// ShopPurchase, the free car's video button to the rewarded ad road (off while the request is
// out). A bought car's icon pops in its garage slot.
#pragma once

#include "data/GarageRecords.h"
#include "data/PlayerRecords.h"
#include "engine/tween/Tween.h"
#include "garage/model/ShopMgr.h"
#include "ui/UIListItem.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class GunItem;

class ShopCarItem : public UIListItem {
public:
    ~ShopCarItem() override;
    void Init(eng::GameObject* go) override;
    void SetIndex(int index) override;

    void OnClickBuy();
    void OnClickVideo();
    void OnVideoResult(bool success);
    void OnVideoEnded();

    eng::Ref<eng::Text> idText, nameText, priceText, m_ValueText, m_DiscountText, m_DescText;
    eng::Ref<eng::Image> iconImg, diamondIconImg;
    eng::Ref<eng::Button> shopButton, _VideoBtn;
    eng::Ref<eng::GameObject> m_DiscountObj;
    eng::Ref<eng::GameObject> m_LockedObj;  // the padlocked face over the buy button of a car not for sale
    ShopCarState curState = ShopCarState::UnLock;
    CarCfg carData;
    CacheCarData m_CacheCarData;
    eng::Tween tweenCreateBox, tweenCreateBox1;

private:
    void PopSlotIcon(GunItem* slot);
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};
