// BuyCarButton: the main page's one-key buy button: the suggested car's shadow icon and price,
// the "dis" cover and the button's interactable state while the coins do not reach the price;
// and the pop of a car icon that a purchase or a free box just placed.
#pragma once

#include "engine/core/GameObject.h"
#include "garage/IdleGarage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class GunItem;

class BuyCarButton {
public:
    // `button`: the bound one-key buy button (may be null). The cover starts hidden.
    void Bind(eng::GameObject* root, eng::Button* button);
    void Show(const IdleGarage::Suggestion& s);
    eng::Text* PriceText() const { return m_priceText.Get(); }

    // The slot's car icon scales from 0 to 1.05 and back to 1 (0.2 s each, ease in-sine).
    static void PopIcon(GunItem* slot);
    // A running pop of the slot's icon stops at scale 1.
    static void SettleIcon(GunItem* slot);

private:
    eng::Ref<eng::Button> m_button;
    eng::Ref<eng::GameObject> m_dis;
    eng::Ref<eng::Image> m_icon;
    eng::Ref<eng::Text> m_priceText;
};
