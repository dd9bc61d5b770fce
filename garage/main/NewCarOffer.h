// NewCarOffer: the rules of the new car popup without its widgets. At every show it reads the top
// car: its diamonds for a video (share_diamond) and the texts. A video pays those diamonds once
// per show: after the reward the buttons stay off until the popup closes (the diamond flight's end
// closes it). Leaving by the get or the close button asks for an interstitial once the top car is
// above car 8.
#pragma once

#include <string>

#include "data/GarageRecords.h"

class NewCarOffer {
public:
    static constexpr int kInterstitialAboveCar = 8;

    // A new show: the top car's reward; the buttons on.
    void Show();
    // The video button: true when a video may be asked for (not once the reward is paid).
    bool TapVideo() const { return !m_paid; }
    // The video's answer: the diamonds to pay (0 on failure or once paid).
    int OnVideoResult(bool success);
    // The get button: true the first time (it pays nothing; the buttons go off).
    bool TapGet();
    bool ButtonsOn() const { return !m_paid && !m_leaving; }

    static bool AsksInterstitial(int topCarId) { return topCarId > kInterstitialAboveCar; }
    // "Lv." + the car id + " " + the localized name.
    static std::string NameText(const CarCfg& car);

    int topCarId = 1;
    CarCfg top;
    int diamond = 0;

private:
    bool m_paid = false;
    bool m_leaving = false;
};
