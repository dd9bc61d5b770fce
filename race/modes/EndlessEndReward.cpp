// The endless end page's rules (see EndlessEndReward.h).
#include "race/modes/EndlessEndReward.h"

#include <limits>

namespace {
std::int32_t Scaled(std::int32_t n, int factor) {
    // Multiplied in 64 bits so the product cannot wrap before the clamp: 2,000,000,000 times 2
    // becomes 2,147,483,647. A negative product becomes 0.
    const std::int64_t v = std::int64_t(n) * factor;
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return v < 0 ? 0 : std::int32_t(v);
}
}  // namespace

void EndlessEndReward::Show(const RaceGainCache& gain, float bonus, float distance, float best) {
    m_pay = gain;
    m_badge = bonus > 0;
    // A bonus of 0.25 multiplies the coins by 1.25; diamonds and cards stay as collected.
    if (m_badge) m_pay.Coin = Money::MultiplyByFloat(gain.Coin, 1.0f + bonus);
    m_distance = distance;
    m_newRecord = distance > best;
    // The guard gets zero amounts because the real ones stay in m_pay; it only decides whether a
    // button may act.
    m_guard.Show(HasReward(), 0, 0);
}

bool EndlessEndReward::HasReward() const {
    return m_pay.Coin > Decimal(0) || m_pay.Diamond > 0 || m_pay.AdCoin > 0;
}

bool EndlessEndReward::TapGet(RaceGainCache& pay) {
    pay = RaceGainCache{};
    std::int32_t unused = 0;
    // HasReward is asked first, so a tap on an empty run does not use up the guard that TapOk
    // needs.
    if (!HasReward() || !m_guard.TapReward(unused)) return false;
    pay = m_pay;
    return true;
}

bool EndlessEndReward::TapOk() {
    std::int32_t unused = 0;
    return m_guard.TapReward(unused);
}

bool EndlessEndReward::OnVideoResult(bool success, RaceGainCache& pay) {
    pay = RaceGainCache{};
    std::int32_t unused = 0;
    if (!m_guard.OnVideoResult(success, 0, unused)) return false;
    // Built from m_pay, so the coin bonus is doubled too.
    pay = Times(kVideoFactor);
    return true;
}

RaceGainCache EndlessEndReward::Times(int factor) const {
    RaceGainCache r;
    r.Coin = Money::MultiplyByFloat(m_pay.Coin, float(factor));
    r.Diamond = Scaled(m_pay.Diamond, factor);
    r.AdCoin = Scaled(m_pay.AdCoin, factor);
    return r;
}
