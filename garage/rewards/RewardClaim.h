// RewardClaim: the one-action guard of a reward popup. Each showing opens it; a direct collect
// or a diamond purchase claims it once; a video request holds it (the other buttons do nothing
// meanwhile) until the video answers: a reward claims it, a failure or a request that ended
// without a reward opens it again. Once claimed, every later tap of the same showing is
// ignored, so a tap during the page's hide animation pays nothing more.
#pragma once

class RewardClaim {
public:
    enum class Phase { Closed, Open, WaitingVideo, Claimed };

    // A new showing: the buttons act again.
    void Open() { m_phase = Phase::Open; }
    // The showing ended (the page hid): nothing acts until the next Open.
    void Close() { m_phase = Phase::Closed; }
    // A collect or a diamond purchase: true once per showing, while no video is asked for.
    bool Claim();
    // A video request: true when the page is open; it then waits for the answer.
    bool AskVideo();
    // The video's answer: true (claimed) on a reward while waiting; a failure opens it again.
    bool OnVideoResult(bool success);
    // The request ended without a reward: open again.
    void OnVideoEnded();

    bool IsOpen() const { return m_phase == Phase::Open; }
    Phase phase() const { return m_phase; }

private:
    Phase m_phase = Phase::Closed;
};
