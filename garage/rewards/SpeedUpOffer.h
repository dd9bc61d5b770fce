// SpeedUpOffer: the rules of the speed-up page without its widgets. What one purchase adds
// ("SpeedUpTime" seconds; a value of 0 or less is logged and adds nothing), the bar's full scale
// (12 purchases' worth), and the remaining time as the page shows it: whole seconds cut down
// as "MM:SS", the bar's fill, and whether the page's second timer has to run.
#pragma once

#include <string>

class SpeedUpOffer {
public:
    static constexpr int kPurchasesOnBar = 12;

    struct Display {
        std::string text;      // "{0:D2}:{1:D2}" of the whole seconds left
        float bar = 0;         // remaining / full scale, 0 when nothing remains
        bool ticking = false;  // time remains: the second timer runs
    };

    // Reads "SpeedUpTime" (seconds per purchase); logs a value of 0 or less.
    void Load();
    int SpeedUpSeconds() const { return m_speedUpTime; }
    float FullScale() const { return m_fullScale; }

    // The display of `remaining` seconds. With a full scale of 0 the bar stays at 0.
    Display Show(float remaining) const;

private:
    int m_speedUpTime = 0;
    float m_fullScale = 0;
};
