/*
 * Sums settled earnings between a Reset and the next one, and multiplies the total when the player
 * collects.
 */
#include "garage/rewards/OfflineMoneyOffer.h"

#include <string>

#include "data/ConfKey.h"
#include "engine/log/Log.h"
#include "foundation/NumberText.h"

std::int32_t OfflineMoneyOffer::ReadCostDiamond() {
    const std::string text = ConfKey::GetString("offlineCoinNums");
    // Zero passes as a valid price; only unreadable or negative text reaches the fallback.
    if (const auto v = NumberText::ParseInt32(text); v && *v >= 0) return *v;
    eng::Log::Warn("\"offlineCoinNums\" is \"" + text +
                   "\", not a diamond price: " + std::to_string(kDefaultCostDiamond) + " is used");
    return kDefaultCostDiamond;
}

void OfflineMoneyOffer::Reset() {
    m_amount = Decimal(0);
    m_badge = false;
}

void OfflineMoneyOffer::Add(const Decimal& settled, float bonus) {
    Decimal part = settled;
    // The bonus raises only the part being added: 1000 at 0.2 adds 1200. The badge then stays on
    // until Reset, even if later parts have no bonus.
    if (bonus > 0) {
        m_badge = true;
        part = Money::MultiplyByFloat(settled, 1.0f + bonus);
    }
    m_amount = Money::Add(m_amount, part);
}

Decimal OfflineMoneyOffer::Pay(int multiple) const {
    return Money::MultiplyByFloat(m_amount, float(multiple));
}
