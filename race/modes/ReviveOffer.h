// ReviveOffer: the rules of the revive offer without its widgets. The offer counts 3 s down in
// 60 whole ticks of 0.05 s (an integer count, so that repeated float steps cannot add a 61st
// tick), with the bar's fill and the whole seconds shown. A video request stops the count; the
// offer then waits for the video's answer: a reward revives, a failure or a request that ends
// without a reward loses the race. Every road ends the offer once: later ticks and answers are
// ignored.
#pragma once

#include <optional>

class ReviveOffer {
public:
    static constexpr int kTotalTicks = 60;
    static constexpr float kTickSeconds = 0.05f;
    static constexpr int kTotalSeconds = 3;

    enum class Phase { Idle, Counting, WaitingVideo, Revived, Lost };
    enum class Outcome { None, Revive, Lose };

    struct Tick {
        float fill = 1;             // the bar's fill, 1 full .. 0 empty
        std::optional<int> second;  // set when the whole seconds shown change
        Outcome outcome = Outcome::None;
    };

    // A new offer: 60 ticks left, 3 s shown.
    void Start();
    // One tick of the count (nothing unless counting). On the last one the bar is empty, the
    // seconds read 0 and the race is lost.
    Tick OnTick();
    // The player asked for the video: the count stops. False when the offer is not counting.
    bool RequestVideo();
    // The video's answer: Revive on success, Lose on failure; None once the offer has ended.
    Outcome OnVideoResult(bool success);
    // The request ended without a reward (closed early, failed to show): Lose, once.
    Outcome OnVideoEnded();

    Phase phase() const { return m_phase; }
    int TicksLeft() const { return m_ticksLeft; }
    float SecondsLeft() const { return float(m_ticksLeft) * kTickSeconds; }
    int SecondShown() const { return m_second; }

private:
    Outcome End(Outcome o);

    Phase m_phase = Phase::Idle;
    int m_ticksLeft = 0;
    int m_second = 0;
};
