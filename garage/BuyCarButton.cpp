// The one-key buy button (see BuyCarButton.h).
#include "garage/BuyCarButton.h"

#include <glm/glm.hpp>
#include <string>

#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/GunItem.h"
#include "garage/MainPageWidgets.h"

using namespace MainPageWidgets;

void BuyCarButton::Bind(eng::GameObject* root, eng::Button* button) {
    m_button = button;
    m_dis = Child(root, "bottomNode/btns/btnOneKeyBuy/dis");
    m_icon = Find<eng::Image>(root, "bottomNode/btns/btnOneKeyBuy/content/img_gun");
    m_priceText = Find<eng::Text>(root, "bottomNode/btns/btnOneKeyBuy/content/text_price");
    // The base state is uncovered; Show sets the real one, so the cover stays hidden until the
    // first suggestion arrives.
    SetActive(m_dis, false);
}

void BuyCarButton::Show(const IdleGarage::Suggestion& s) {
    // The sprite name is built from the icon number: icon 7 loads "UIAtlas/Shadow/shadow_7".
    if (m_icon) m_icon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(s.icon));
    GameTool::SetMoneyText(m_priceText.Get(), s.price, 2);
    if (m_button) m_button->SetInteractable(s.affordable);
    SetActive(m_dis, !s.affordable);
}

void BuyCarButton::PopIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    // An older pop would go on writing the same scale, so it is killed before the icon is set to
    // 0.
    eng::Tween::KillTweensOf(icon);
    icon->GetTransform().SetLocalScale(glm::vec3(0));
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.Append(eng::Tween::LocalScale(icon, 1.05f, 0.2f).SetEase(eng::Ease::InSine));
    seq.Append(eng::Tween::LocalScale(icon, 1.0f, 0.2f).SetEase(eng::Ease::InSine));
    // Ties the sequence to the icon, the object that the next PopIcon or SettleIcon passes to
    // KillTweensOf.
    seq.SetTarget(icon);
}

void BuyCarButton::SettleIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    // Kill first, then set the scale: a pop stopped early can leave the icon near 0, where the car
    // could not be seen.
    eng::Tween::KillTweensOf(icon);
    icon->GetTransform().SetLocalScale(glm::vec3(1));
}
