// BoostTimers: the main page's signs of the timed boosts: the speed-up button's label ("X2", or
// the time left while a speed-up runs, refreshed each second by the repeating timer "speedUp"),
// the five-fold earnings effect "GoldEffect" and the airdrop image with its tap and the bus keys
// of its cycle.
#pragma once

#include "engine/core/GameObject.h"

class SubscriptionSet;

namespace eng {
class Text;
}

class BoostTimers {
public:
    static constexpr const char* kSpeedUpTimer = "speedUp";

    BoostTimers() = default;
    ~BoostTimers() { Stop(); }
    BoostTimers(const BoostTimers&) = delete;
    BoostTimers& operator=(const BoostTimers&) = delete;

    // Finds the widgets; the label reads "X2", the effect and the image start hidden. A tap on
    // the image claims the airdrop: the cooldown ends, the image hides, the airdrop page opens.
    void Bind(eng::GameObject* root);
    // "FreeBonusTime" shows the image and starts its show time; "ShowFreeBonusTime" hides it and
    // starts the cooldown.
    void Listen(SubscriptionSet& s);
    // Starts the "speedUp" timer unless it runs or waits to start.
    void StartSpeedUp();
    // Removes the timer; the label reads "X2".
    void StopSpeedUp();
    // "GoldEffect" while five-fold earnings last.
    void ShowFiveFold();
    void ShowAirDrop(bool on);
    // Removes the timer when this added it.
    void Stop();

private:
    void OnSecond();

    eng::Ref<eng::Text> m_speedLabel;
    eng::Ref<eng::GameObject> m_freeCars, m_goldEffect;
    bool m_speedTimerPending = false;
};
