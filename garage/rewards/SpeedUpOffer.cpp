/*
 * Load reads the configured seconds and derives the bar's scale from them; until it has run the
 * scale is 0 and Show leaves the bar empty.
 */
#include "garage/rewards/SpeedUpOffer.h"

#include <algorithm>

#include "data/ConfKey.h"
#include "engine/log/Log.h"
#include "foundation/CommonTool.h"

void SpeedUpOffer::Load() {
    m_speedUpTime = ConfKey::GetInt(ConfKey::SpeedUpTime);
    if (m_speedUpTime <= 0) {
        eng::Log::Warn("\"SpeedUpTime\" is " + std::to_string(m_speedUpTime) +
                       ": a speed-up adds no time and its bar stays empty");
        m_speedUpTime = std::max(m_speedUpTime, 0);
    }
    m_fullScale = float(kPurchasesOnBar) * float(m_speedUpTime);
}

SpeedUpOffer::Display SpeedUpOffer::Show(float remaining) const {
    Display d;
    // At 0.4 seconds left the text already reads zero while ticking is still true.
    const int seconds = remaining > 0 ? int(remaining) : 0;
    d.text = CommonTool::FormatMinSec(seconds);
    d.ticking = remaining > 0;
    // With 300 seconds per purchase the scale is 3600, so 900 remaining fills 0.25; longer times
    // are capped at a full bar.
    if (d.ticking && m_fullScale > 0) d.bar = std::min(1.0f, remaining / m_fullScale);
    return d;
}
