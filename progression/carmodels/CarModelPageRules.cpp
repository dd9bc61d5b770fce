// What the car-model page shows (see CarModelPageRules.h).
#include "progression/carmodels/CarModelPageRules.h"

#include <algorithm>

// Turns a page slot and its config row into display data: sprite path, language key, marker flags
// and text values, without touching widgets. The slot's state drives the result: Cell treats Empty
// or a missing row as a coming-soon shadow, and UnlockText answers only for Locked slots.
CarModelCellView CarModelPageRules::Cell(const CarModelSlot& slot, const CarModelCfg* row) {
    CarModelCellView v;
    if (slot.state == CarModelSlot::Empty || !row) {
        v.icon = std::string(kIconFolder) + "carmodelshadow";
        v.nameKey = "ComingSoon";
        return v;
    }
    v.nameKey = row->modelName;
    if (slot.state == CarModelSlot::Locked) {
        v.icon = kIconFolder + row->iconShadow;
        v.lockShown = true;
    } else {
        v.icon = kIconFolder + row->icon;
        v.videoHidden = true;
    }
    return v;
}

CarModelUnlockText CarModelPageRules::UnlockText(const CarModelSlot& slot, const CarModelCfg& row,
                                                 int adCoin) {
    if (slot.state != CarModelSlot::Locked) return {};
    switch (CarModelOpenCondition(row.openCondition)) {
        case CarModelOpenCondition::Type07:
            return {row.openDesc, {adCoin, row.openValue}};
        case CarModelOpenCondition::Type08:
            return {row.openDesc, VideoCount(slot, row)};
        default:
            return {row.openDesc, {row.openValue}};
    }
}

std::vector<int> CarModelPageRules::VideoCount(const CarModelSlot& slot, const CarModelCfg& row) {
    // An unlocked video model holds -1, which the clamp turns into 0; a count of 2 with a row
    // value of 5 gives {2, 5}.
    return {std::max(slot.info.VideoNum, 0), row.openValue};
}
