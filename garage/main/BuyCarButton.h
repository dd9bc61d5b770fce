// BuyCarButton: the main page's one-key buy button: the suggested car's shadow icon and price,
// the "dis" cover and the button's interactable state while the coins do not reach the price;
// the purchase a tap makes; and the pop of a car icon that a purchase or a free box just placed.
#pragma once

#include "engine/core/GameObject.h"
#include "garage/model/IdleGarage.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng
class GunItem;
class MergeCarMgr;

class BuyCarButton {
public:
    // `button`: the bound one-key buy button (may be null). The cover starts hidden.
    void Bind(eng::GameObject* root, eng::Button* button);
    void Show(const IdleGarage::Suggestion& s);
    eng::Text* PriceText() const { return m_priceText.Get(); }
    // A tap: with too few coins for the suggested car the free-money page opens; else the grid
    // is asked for a slot ("CreateCar"). None: the tip "GarageFull", nothing spent. A slot: the
    // car is paid, the button shows the next best car, the new icon pops in (the previous
    // purchase's settles), the free upgrade may be offered, the tutorial's merge step gets its
    // pair, and every fiftieth purchase above level 9 shows an interstitial.
    void Click(IdleGarage& idle, MergeCarMgr* grid);

    // The slot of the last one-key purchase.
    eng::Ref<GunItem> m_CreateLastItem;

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
