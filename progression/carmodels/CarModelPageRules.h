// CarModelPageRules: what the car-model page shows without its widgets. A cell's picture, name
// and lock marker; the unlock text of a locked model (the row's key and its values by
// condition); and the video button's cool-down, counted down once a second.
#pragma once

#include <string>
#include <vector>

#include "data/ProgressionRecords.h"
#include "progression/carmodels/CarModelRules.h"

struct CarModelCellView {
    std::string icon;     // full sprite path
    std::string nameKey;  // language key
    bool lockShown = false;
    bool videoHidden = false;  // an unlocked cell hides its video button
};

struct CarModelUnlockText {
    std::string key;  // empty: no text
    std::vector<int> values;
};

class CarModelPageRules {
public:
    static constexpr const char* kIconFolder = "UIAtlas/CarModel/";

    static CarModelCellView Cell(const CarModelSlot& slot, const CarModelCfg* row);
    // Empty unless the slot is locked; then the row's `openDesc` with: cards, the player's cards
    // and the value; videos, the videos counted and the value; any other, the value alone.
    static CarModelUnlockText UnlockText(const CarModelSlot& slot, const CarModelCfg& row, int adCoin);
    // The video count text's values: the slot's count (never below 0) and the row's value.
    static std::vector<int> VideoCount(const CarModelSlot& slot, const CarModelCfg& row);
};

// The page's video cool-down in whole seconds.
class CarModelCoolDown {
public:
    void Start(int seconds) { m_seconds = seconds > 0 ? seconds : 0; }
    // One second passed; true when the cool-down has just ended (the button takes taps again).
    bool Tick() {
        if (m_seconds > 0) --m_seconds;
        return m_seconds <= 0;
    }
    void Reset() { m_seconds = 0; }
    int Seconds() const { return m_seconds; }

private:
    int m_seconds = 0;
};
