// EndlessEndReward: the rules of the endless end page without its widgets: what the run pays (the
// race gain's coins raised by the car models' endless bonus, its diamonds and cards), whether the
// run's distance is a new best, and the buttons' guard. The get button pays the amounts once, the
// video pays them twice over once; a failed or abandoned video gives the buttons back. A run that
// collected nothing offers only the OK button. The guard is StageEndReward's, with the amounts as
// the reward.
#pragma once

#include <cstdint>

#include "foundation/Decimal.h"
#include "race/modes/StageEndReward.h"
#include "race/world/RaceGainCache.h"

class EndlessEndReward {
public:
    static constexpr int kVideoFactor = 2;

    // A new showing: the gain with `bonus` (above 0 raises the coins by that fraction), the run's
    // `distance` against the player's `best`; buttons on.
    void Show(const RaceGainCache& gain, float bonus, float distance, float best);

    const RaceGainCache& Amounts() const { return m_pay; }
    bool HasReward() const;
    bool ShowBadge() const { return m_badge; }
    bool NewRecord() const { return m_newRecord; }
    float Distance() const { return m_distance; }
    bool ButtonsOn() const { return m_guard.ButtonsOn(); }

    // The get button: false when the buttons are off; otherwise they go off and `pay` holds the
    // amounts.
    bool TapGet(RaceGainCache& pay);
    // The OK button: false when the buttons are off; otherwise they go off.
    bool TapOk();
    // The video button: false when the buttons are off or nothing was collected.
    bool TapVideo() { return m_guard.TapVideo(); }
    // The video's answer: on success the doubled amounts and true; on failure the buttons come
    // back and false.
    bool OnVideoResult(bool success, RaceGainCache& pay);
    void OnVideoEnded() { m_guard.OnVideoEnded(); }

private:
    RaceGainCache Times(int factor) const;

    RaceGainCache m_pay;
    bool m_badge = false;
    bool m_newRecord = false;
    float m_distance = 0;
    StageEndReward m_guard;
};
