// One car row of the shop (see ShopCarItem.h).
#include "garage/shop/ShopCarItem.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/SoundMgr.h"
#include "garage/model/GunItem.h"
#include "garage/shop/RowWidgets.h"
#include "garage/shop/ShopCarRow.h"
#include "garage/shop/ShopPurchase.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"

using RowWidgets::Show;
using RowWidgets::Widget;

ShopCarItem::~ShopCarItem() {
    // The sequence animates an icon in the garage, not a widget of this row, so it is stopped when
    // the row goes.
    if (tweenCreateBox) tweenCreateBox.Kill();
}

void ShopCarItem::Init(eng::GameObject* go) {
    UIListItem::Init(go);
    idText = Widget<eng::Text>(go, "Id");
    iconImg = Widget<eng::Image>(go, "Icon");
    nameText = Widget<eng::Text>(go, "name");
    m_DiscountObj = go ? go->Find("discount") : nullptr;
    m_ValueText = Widget<eng::Text>(go, "discount/value");
    m_DiscountText = Widget<eng::Text>(go, "discount/text");
    shopButton = Widget<eng::Button>(go, "UIShopButton");
    priceText = Widget<eng::Text>(go, "UIShopButton/priceText");
    diamondIconImg = Widget<eng::Image>(go, "UIShopButton/DiamondIcon");
    m_LockedObj = go ? go->Find("UIShopButton/Locked") : nullptr;
    _VideoBtn = Widget<eng::Button>(go, "UIVideoButton");
    m_DescText = Widget<eng::Text>(go, "descText");
    // These labels are the same for every car, so they are set once here; SetIndex only shows or
    // hides the objects around them.
    if (m_DiscountText) m_DiscountText->SetText("Discount");
    if (m_DescText) m_DescText->SetText("unLock");
    if (auto* t = Widget<eng::Text>(go, "UIVideoButton/priceText")) t->SetText("Free");
    // The listeners hold a raw pointer to the row. The weak copy expires together with m_life when
    // the row is destroyed, so a click arriving later is dropped before it touches the row.
    std::weak_ptr<char> life = m_life;
    if (shopButton)
        shopButton->onClick.AddListener([this, life] {
            if (!life.expired()) OnClickBuy();
        });
    if (_VideoBtn)
        _VideoBtn->onClick.AddListener([this, life] {
            if (!life.expired()) OnClickVideo();
        });
}

// The row object is reused for different cars, so binding sets both the on and the off side of
// each switch; a black icon, for example, must be turned back to white for the next car.
void ShopCarItem::SetIndex(int index) {
    UIListItem::SetIndex(index);
    const std::optional<ShopCarRow> row = ShopCarRow::Describe(index);
    if (eng::GameObject* go = GetSceneObject()) go->SetActive(row.has_value());
    // Past the end of the table the row is only hidden; carData and curState keep the last bound
    // car.
    if (!row) return;
    carData = row->car;
    curState = row->state;
    if (idText) idText->SetText(std::to_string(row->id));
    if (iconImg) {
        iconImg->SetSprite(row->iconSprite);
        iconImg->SetColor(row->iconBlack ? glm::vec4(0, 0, 0, 1) : glm::vec4(1));
    }
    if (nameText) nameText->SetText(row->car.name);
    Show(diamondIconImg, row->currencyShown);
    // A car not for sale has no currency sprite. Its icon was hidden just above, so the old sprite
    // can stay.
    if (diamondIconImg && !row->currencySprite.empty()) diamondIconImg->SetSprite(row->currencySprite);
    if (priceText) priceText->SetText(row->priceText);
    Show(shopButton, row->buttonShown);
    if (shopButton) shopButton->SetInteractable(row->buttonClickable);
    if (m_DiscountObj) m_DiscountObj->SetActive(row->badgeShown);
    if (m_ValueText) m_ValueText->SetText(row->badgeText);
    Show(m_DescText, row->lockShown);
    if (m_LockedObj) m_LockedObj->SetActive(row->lockShown);
    Show(_VideoBtn, row->videoShown);
}

void ShopCarItem::OnClickBuy() {
    // The hook needs no life check: BuyCar calls it, if at all, before returning.
    ShopPurchase::BuyCar(carData.ID, m_CacheCarData, [this](GunItem* slot) { PopSlotIcon(slot); });
}

void ShopCarItem::PopSlotIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    // The previous pop is stopped first; left running on the same icon, it would keep writing the
    // scale that is reset below.
    if (tweenCreateBox) tweenCreateBox.Kill();
    icon->GetTransform().SetLocalScale(glm::vec3(0));
    // From 0 the icon grows to 1.05 in 0.2, then settles at 1.0 in another 0.2.
    eng::Tween up = eng::Tween::LocalScale(icon, 1.05f, 0.2f).SetEase(eng::Ease::InSine);
    tweenCreateBox1 = eng::Tween::LocalScale(icon, 1.0f, 0.2f).SetEase(eng::Ease::InSine);
    // The sequence handle is kept in the first slot, so killing it stops both steps.
    tweenCreateBox = eng::Tween::NewSequence().Append(up).Append(tweenCreateBox1).SetTarget(icon);
}

void ShopCarItem::OnClickVideo() {
    SoundMgr::Instance().Play(SoundType::BuyCar);
    using P = ShopPurchase;
    AppLogEvent::SendAdRequest(P::kAdType, P::kAdPosition, P::kAdReason, 0);
    // Off while the request is out, so a second tap cannot start another. OnVideoResult and
    // OnVideoEnded both turn it on again.
    if (_VideoBtn) _VideoBtn->SetInteractable(false);
    std::weak_ptr<char> life = m_life;
    AdsHelper::Instance().ShowRewarded(
        [this, life](bool ok) {
            if (!life.expired()) OnVideoResult(ok);
        },
        [] { AppLogEvent::SendAdSend(P::kAdType, P::kAdPosition, P::kAdReason, 0); },
        [this, life] {
            if (!life.expired()) OnVideoEnded();
        });
}

void ShopCarItem::OnVideoResult(bool success) {
    if (_VideoBtn) _VideoBtn->SetInteractable(true);
    if (!success) return;
    // The id is read before OnFreeCarVideo, which starts the cooldown; from then on OfferedFreeCar
    // returns -1 and the car to rebind would be lost.
    const int free = ShopCarRow::OfferedFreeCar();
    ShopPurchase::OnFreeCarVideo(true);
    // Ids start at 1 and rows at 0, so car 7 is bound as row 6. Binding again after the cooldown
    // has started brings back the normal buy button.
    if (free > 0) SetIndex(free - 1);
}

void ShopCarItem::OnVideoEnded() {
    if (_VideoBtn) _VideoBtn->SetInteractable(true);
}
