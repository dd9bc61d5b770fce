// TimeWarpItem: one offer row of the time warp list. Bound to a "BoostPrice" row, it shows the
// offer's name, description, icon and diamond price, and the coins the garage earns in the
// offer's hours at its current per-second sum (fixed when the row is bound: the coins paid are
// the ones shown). Its button buys the offer for diamonds.
#pragma once

#include "data/GarageRecords.h"
#include "foundation/Decimal.h"
#include "ui/UIListItem.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class TimeWarpItem : public UIListItem {
public:
    // The coins of `hours` of earnings at `perSecond`.
    static Decimal Earnings(const Decimal& perSecond, int hours);
    // The garage's per-second sum now (0 without a main page).
    static Decimal GarageRate();

    void Init(eng::GameObject* go) override;
    void SetIndex(int index) override;
    // Pays `earnings` for the row's diamonds; "DiamondUnEnoug" when they are too few.
    void OnBuyClick();

    eng::Ref<eng::Text> titleText, MoneyText, DescText, priceText;
    eng::Ref<eng::Image> icon;
    eng::Ref<eng::Button> button;
    Decimal earnings;
    BoostPriceCfg data;
    bool bound = false;
};
