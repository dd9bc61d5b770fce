// ShopOtherItem: one card row of the shop's other list (an entry of the recycled list). It shows
// entry `index` of the card list in display order: the card's name and level, what it adds, its
// icon and per cent, and by its state the price to pay, the lock or the bought mark. Its buy
// button forwards to ShopPurchase; only buyable rows take taps.
#pragma once

#include "garage/shop/ShopItemMgr.h"
#include "ui/UIListItem.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class ShopOtherItem : public UIListItem {
public:
    void Init(eng::GameObject* go) override;
    void SetIndex(int index) override;
    void OnClickBuy();

    eng::Ref<eng::Text> descText, nameText, priceText, lockText, m_numTxt, m_BuyText;
    eng::Ref<eng::Button> shopButton;
    eng::Ref<eng::Image> diamondIconImg, m_Icon;
    ShopItemState curState = ShopItemState::UnLock;
    ShopItemEntry carData;

private:
    std::shared_ptr<char> m_life = std::make_shared<char>(0);
};
