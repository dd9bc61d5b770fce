// RedPoints: the main page's marks of something to collect: the shop's free-car red point and
// its discount dot (never both), the contest point on the car-model button and the free-spin
// point on the prize wheel button, and the bus keys that change them. The rules are the idle
// garage's.
#pragma once

#include "engine/core/GameObject.h"

class IdleGarage;
class SubscriptionSet;

class RedPoints {
public:
    // Finds the points and writes their fixed texts.
    void Bind(eng::GameObject* root);
    // The shop's red point; when it shows, the discount dot goes off.
    void ShowShop();
    // The discount dot, while the shop's red point is off.
    void ShowDiscount();
    void ShowContest(bool on);
    // While free spins are left.
    void ShowSpin();
    // Every point, as at the page's load.
    void ShowAll(bool contest);
    // Listens to the shop and spin refreshes, a recovered free spin, the ad coins and the
    // web activity's join state.
    void Listen(SubscriptionSet& s, IdleGarage& idle);

private:
    eng::Ref<eng::GameObject> m_shopRedPoint, m_shopDot, m_contestRedPoint, m_spinRedPoint;
};
