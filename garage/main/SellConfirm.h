// SellConfirm: the sale the last-car confirmation page makes, without its widgets. It remembers
// the car the slot held when the page opened and sells only while the slot still holds that car:
// the slot is emptied and the car's sell_gold paid (read before the slot is emptied). One sale per
// show.
#pragma once

#include "engine/core/GameObject.h"

class GunItem;

class SellConfirm {
public:
    // A new show for `slot` (may be null): remembers its car.
    void Show(GunItem* slot);
    // The confirm button: true when the car was sold ("DestoryCar" sent).
    bool Confirm();

    int CarId() const { return m_carId; }
    GunItem* Slot() const { return m_slot.Get(); }

private:
    eng::Ref<GunItem> m_slot;
    int m_carId = 0;
};
