// StageEndReward: the rules of the stage end page without its widgets: the diamond reward of a
// won stage (the level's diamonds, raised by the car models' stage bonus), and the two buttons'
// guard. The reward button pays once; the video button turns both buttons off while the video
// runs, pays the video's multiple of the reward on success, and turns them on again after a
// failure or a request that ended without a reward. Once something is paid (or the lost page's
// button was pressed) the buttons stay off until the page is shown again.
#pragma once

#include <cstdint>

#include "foundation/Decimal.h"

class StageEndReward {
public:
    enum class Phase { Open, WaitingVideo, Done };

    // A new showing: the reward of `diamonds` with `bonus` (above 0 raises it by that fraction),
    // buttons on.
    void Show(bool won, int diamonds, float bonus);

    bool Won() const { return m_won; }
    const Decimal& Reward() const { return m_reward; }
    bool ShowBadge() const { return m_badge; }
    bool ButtonsOn() const { return m_phase == Phase::Open; }
    Phase phase() const { return m_phase; }

    // The reward button: false when the buttons are off; otherwise they go off and the amount to
    // pay is the reward as a whole number (0 after a loss).
    bool TapReward(std::int32_t& pay);
    // The video button: false when the buttons are off (or the stage was lost); otherwise they go
    // off until the video answers.
    bool TapVideo();
    // The video's answer: on success the amount to pay (`factor` times the reward, as a whole
    // number) and true; on failure the buttons come back and false. Ignored (false, nothing to
    // pay) unless a video was asked for.
    bool OnVideoResult(bool success, int factor, std::int32_t& pay);
    // The request ended without a reward: the buttons come back.
    void OnVideoEnded();

private:
    static std::int32_t Whole(const Decimal& amount);

    bool m_won = false;
    bool m_badge = false;
    Decimal m_reward;
    Phase m_phase = Phase::Done;
};
