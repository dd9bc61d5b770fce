// One card row of the shop (see ShopOtherItem.h).
#include "garage/shop/ShopOtherItem.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/shop/RowWidgets.h"
#include "garage/shop/ShopPurchase.h"

using RowWidgets::Show;
using RowWidgets::Widget;

void ShopOtherItem::Init(eng::GameObject* go) {
    UIListItem::Init(go);
    nameText = Widget<eng::Text>(go, "name");
    descText = Widget<eng::Text>(go, "desc");
    shopButton = Widget<eng::Button>(go, "ShopButton");
    priceText = Widget<eng::Text>(go, "ShopButton/priceText");
    diamondIconImg = Widget<eng::Image>(go, "ShopButton/DiamondIcon");
    lockText = Widget<eng::Text>(go, "descText");
    m_Icon = Widget<eng::Image>(go, "icon");
    m_numTxt = Widget<eng::Text>(go, "num");
    m_BuyText = Widget<eng::Text>(go, "buyText");
    // The lock and bought labels never change, so they are filled once and SetIndex only toggles
    // them.
    GameTool::SetLocalText(lockText.Get(), "unLock");
    GameTool::SetLocalText(m_BuyText.Get(), "buyed");
    // The click listener checks this weak copy first, because a click may arrive after the row is
    // destroyed.
    std::weak_ptr<char> life = m_life;
    if (shopButton)
        shopButton->onClick.AddListener([this, life] {
            if (!life.expired()) OnClickBuy();
        });
}

void ShopOtherItem::SetIndex(int index) {
    UIListItem::SetIndex(index);
    // The list is built anew for each bind, since a purchase changes its order: a bought card
    // moves to the last group, and the same index then shows a different card.
    const std::vector<ShopItemEntry> list = ShopItemMgr::Instance().GetItemList();
    const bool shown = index >= 0 && index < int(list.size());
    if (eng::GameObject* go = GetSceneObject()) go->SetActive(shown);
    if (!shown) return;
    // Copied into the row because the list is local to this call, while OnClickBuy needs the card
    // later.
    carData = list[size_t(index)];
    curState = carData.curType;
    const ItemCfg& card = carData.item;
    GameTool::SetLocalText(nameText.Get(), card.name, {TextValue(card.level)});
    GameTool::SetLocalText(descText.Get(), card.desc, {TextValue(card.value)});
    if (m_Icon) m_Icon->SetSprite("UIAtlas/Common/" + card.icon);
    if (m_numTxt) m_numTxt->SetText(std::to_string(card.value) + "%");
    // Everything is put back to the buyable look before the state is applied. Without this, a row
    // that last showed a bought card would keep its button hidden for the next one.
    Show(diamondIconImg, true);
    Show(shopButton, true);
    if (shopButton) shopButton->SetInteractable(true);
    Show(m_BuyText, false);
    Show(priceText, true);
    Show(lockText, false);
    switch (curState) {
        case ShopItemState::CanBuy:
            if (diamondIconImg) diamondIconImg->SetSprite("UIAtlas/Common/money");
            GameTool::SetMoneyText(priceText.Get(), card.price, 2);
            break;
        case ShopItemState::UnLock:
            // A locked card keeps its button visible but without taps, showing the lock text in
            // place of the price.
            Show(diamondIconImg, false);
            Show(priceText, false);
            Show(lockText, true);
            if (shopButton) shopButton->SetInteractable(false);
            break;
        case ShopItemState::HaveBuy:
            // A bought card loses the button altogether, and the bought label takes its place.
            Show(diamondIconImg, false);
            Show(m_BuyText, true);
            Show(priceText, false);
            Show(shopButton, false);
            break;
    }
}

void ShopOtherItem::OnClickBuy() {
    // Sends the card last bound to this row. Nothing is redrawn here: BuyCard sends
    // RefreshShopOtherList after a payment and shows a tip when the coins fall short.
    ShopPurchase::BuyCard(carData.item);
}
