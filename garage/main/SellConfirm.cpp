// The confirmed sale of the last car (see SellConfirm.h).
#include "garage/main/SellConfirm.h"

#include "data/PlayerDataHolder.h"
#include "foundation/MessageMgr.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GunItem.h"

// Sells the remembered car if the slot still holds it; Show stores slot and car id, with 0 meaning
// nothing to sell, and Confirm checks both again.
void SellConfirm::Show(GunItem* slot) {
    m_slot = slot;
    m_carId = slot && slot->HasCar() ? slot->GetCarId() : 0;
}

bool SellConfirm::Confirm() {
    GunItem* slot = m_slot.Get();
    if (!slot || m_carId <= 0 || !slot->HasCar() || slot->GetCarId() != m_carId) return false;
    const int id = m_carId;
    // Cleared before the payout and the message, so a repeated Confirm fails.
    m_carId = 0;
    slot->Clear();
    PlayerDataHolder::Get().AddMoney(EarningsMgr::Car(id).sell_gold);
    MessageMgr::Send(MessageKeys::DestoryCar);
    return true;
}
