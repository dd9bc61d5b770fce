// OfflineMoneyOffer: the rules of the offline earnings popup without its widgets. The amount the
// main page settled for an absence, raised by the car models' offline bonus when there is one;
// what collecting pays (once, twice for a video, three times for diamonds); and the diamond
// price "offlineCoinNums". An empty or malformed price falls back to kDefaultCostDiamond with a
// log line instead of failing the page.
#pragma once

#include <cstdint>

#include "foundation/Decimal.h"

class OfflineMoneyOffer {
public:
    static constexpr std::int32_t kDefaultCostDiamond = 10;

    // "offlineCoinNums" as a whole number (the default, logged, when it is not one).
    static std::int32_t ReadCostDiamond();

    // A new showing: nothing offered yet.
    void Reset();
    // Adds a settled amount with the car models' offline bonus (a fraction; above 0 raises it).
    void Add(const Decimal& settled, float bonus);

    const Decimal& Amount() const { return m_amount; }
    bool ShowBadge() const { return m_badge; }
    // The coins a collect pays: the amount times `multiple` (1, 2 or 3), saturating.
    Decimal Pay(int multiple) const;

private:
    Decimal m_amount;
    bool m_badge = false;
};
