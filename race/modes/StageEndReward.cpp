// The stage end page's reward and buttons (see StageEndReward.h).
#include "race/modes/StageEndReward.h"

#include <limits>

void StageEndReward::Show(bool won, int diamonds, float bonus) {
    m_won = won;
    m_reward = Decimal(diamonds);
    m_badge = won && bonus > 0;
    // 50 diamonds with a bonus of 0.2 become 60. A lost stage keeps the plain amount, which
    // TapReward does not pay.
    if (m_badge) m_reward = Money::MultiplyByFloat(m_reward, 1.0f + bonus);
    m_phase = Phase::Open;
}

bool StageEndReward::TapReward(std::int32_t& pay) {
    pay = 0;
    if (m_phase != Phase::Open) return false;
    // Closed before the amount is worked out, so a second tap finds the buttons off and pays 0.
    m_phase = Phase::Done;
    if (m_won) pay = Whole(m_reward);
    return true;
}

bool StageEndReward::TapVideo() {
    if (m_phase != Phase::Open || !m_won) return false;
    m_phase = Phase::WaitingVideo;
    return true;
}

bool StageEndReward::OnVideoResult(bool success, int factor, std::int32_t& pay) {
    pay = 0;
    if (m_phase != Phase::WaitingVideo) return false;
    if (!success) {
        m_phase = Phase::Open;
        return false;
    }
    m_phase = Phase::Done;
    // The factor is applied to the unrounded reward, and only the product is made whole.
    pay = Whole(Money::MultiplyByFloat(m_reward, float(factor)));
    return true;
}

void StageEndReward::OnVideoEnded() {
    // After a paid video the phase is Done, so a later end notice does not reopen the buttons.
    if (m_phase == Phase::WaitingVideo) m_phase = Phase::Open;
}

std::int32_t StageEndReward::Whole(const Decimal& amount) {
    const std::int64_t v = amount.ToInt64();
    // Clamped before the cast: 3000000000 pays 2147483647 instead of wrapping to a negative
    // amount.
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < 0) return 0;
    return std::int32_t(v);
}
