// The one-key buy button (see BuyCarButton.h).
#include "garage/main/BuyCarButton.h"

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "data/PlayerDataHolder.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/MessageMgr.h"
#include "foundation/SoundMgr.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/MergeCarMgr.h"
#include "services/AdsManager.h"
#include "ui/TipsMgr.h"

using namespace MainPageWidgets;

// Sells the suggested car with one tap and keeps the button's picture, price and state in step
// with the coins. Bind finds the widgets, and Show paints a suggestion on them. Click checks the
// coins, sends "CreateCar" and leaves the payment and all that follows to the callback, which the
// grid calls with the slot it chose. PopIcon and SettleIcon share the icon's scale, so each first
// kills the tweens still running on it.
void BuyCarButton::Bind(eng::GameObject* root, eng::Button* button) {
    m_button = button;
    m_dis = Child(root, "bottomNode/btns/btnOneKeyBuy/dis");
    m_icon = Find<eng::Image>(root, "bottomNode/btns/btnOneKeyBuy/content/img_gun");
    m_priceText = Find<eng::Text>(root, "bottomNode/btns/btnOneKeyBuy/content/text_price");
    SetActive(m_dis, false);
}

void BuyCarButton::Show(const IdleGarage::Suggestion& s) {
    if (m_icon) m_icon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(s.icon));
    GameTool::SetMoneyText(m_priceText.Get(), s.price, 2);
    if (m_button) m_button->SetInteractable(s.affordable);
    SetActive(m_dis, !s.affordable);
}

void BuyCarButton::Click(IdleGarage& idle, MergeCarMgr* grid) {
    const int carId = idle._curGunId;
    // Car and price are fixed here and captured by value, so the callback pays for the car that
    // was tapped even if the current id changes.
    const Decimal price = IdleGarage::CarPrice(carId);
    SoundMgr::Instance().Play(SoundType::BuyCar);
    if (!PlayerDataHolder::Get().HasMoney(price)) {
        GarageLinks::OpenPage("UIFreeMoney");
        return;
    }
    // The grid answers at once, inside the send.
    MergeCarMgr::SlotCallback cb = [this, &idle, grid, price, carId](GunItem* slot) {
        if (!slot) {
            TipsMgr::Instance().ShowTips("GarageFull");
            return;
        }
        // Payment comes before the new suggestion, so that Suggest runs after the coins are spent.
        const bool interstitial = idle.PayForCar(carId, price);
        Show(idle.Suggest(EarningsMgr::GetBestBuyCarId()));
        // Settling must precede the pop: if the last purchase used this same slot, the reverse
        // order would kill the new pop.
        SettleIcon(m_CreateLastItem.Get());
        PopIcon(slot);
        EarningsMgr::TryOfferFreeUpgrade(slot);
        if (GuideHooks::Get().Fourth && grid) {
            std::vector<eng::GameObject*> pair = grid->FindMergePair();
            if (!pair.empty()) GuideHooks::Get().Fourth(pair);
        }
        m_CreateLastItem = slot;
        // The payment decides on the ad, but it is shown last, when button, icon and tutorial are
        // up to date.
        if (interstitial)
            if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
    };
    MessageMgr::Send(MessageKeys::CreateCar, carId, cb);
}

void BuyCarButton::PopIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    eng::Tween::KillTweensOf(icon);
    icon->GetTransform().SetLocalScale(glm::vec3(0));
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.Append(eng::Tween::LocalScale(icon, 1.05f, 0.2f).SetEase(eng::Ease::InSine));
    seq.Append(eng::Tween::LocalScale(icon, 1.0f, 0.2f).SetEase(eng::Ease::InSine));
    // Ties the sequence to the icon, the object by which KillTweensOf looks for it.
    seq.SetTarget(icon);
}

void BuyCarButton::SettleIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    eng::Tween::KillTweensOf(icon);
    // A killed pop can stop at any scale, even 0, so full size is set outright.
    icon->GetTransform().SetLocalScale(glm::vec3(1));
}
