// The revive offer's count and its roads (see ReviveOffer.h).
#include "race/modes/ReviveOffer.h"

namespace {
constexpr int kTicksPerSecond = 20;  // 1 s / 0.05 s
}

void ReviveOffer::Start() {
    m_phase = Phase::Counting;
    m_ticksLeft = kTotalTicks;
    m_second = kTotalSeconds;
}

ReviveOffer::Tick ReviveOffer::OnTick() {
    Tick t;
    if (m_phase != Phase::Counting) {
        t.fill = float(m_ticksLeft) / float(kTotalTicks);
        return t;
    }
    if (m_ticksLeft > 0) --m_ticksLeft;
    t.fill = float(m_ticksLeft) / float(kTotalTicks);
    // End leaves the Counting phase, so Lose is reported by this tick alone. The code goes on so
    // that the same tick still reports second 0.
    if (m_ticksLeft == 0) t.outcome = End(Outcome::Lose);
    // The ceiling of the seconds left, in whole ticks.
    const int second = (m_ticksLeft + kTicksPerSecond - 1) / kTicksPerSecond;
    // 41 ticks give 60 / 20 = 3 and 40 give 59 / 20 = 2, so a new second is reported at 40, 20 and
    // 0 ticks left.
    if (second < m_second) {
        m_second = second;
        t.second = second;
    }
    return t;
}

bool ReviveOffer::RequestVideo() {
    if (m_phase != Phase::Counting) return false;
    // The ticks left stay as they are, so the bar holds its fill during the wait.
    m_phase = Phase::WaitingVideo;
    return true;
}

ReviveOffer::Outcome ReviveOffer::OnVideoResult(bool success) {
    if (m_phase != Phase::WaitingVideo) return Outcome::None;
    return End(success ? Outcome::Revive : Outcome::Lose);
}

ReviveOffer::Outcome ReviveOffer::OnVideoEnded() {
    // A reward has already moved the phase to Revived, so an end notice that follows it cannot
    // turn the revive into a loss.
    if (m_phase != Phase::WaitingVideo) return Outcome::None;
    return End(Outcome::Lose);
}

ReviveOffer::Outcome ReviveOffer::End(Outcome o) {
    m_phase = o == Outcome::Revive ? Phase::Revived : Phase::Lost;
    return o;
}
