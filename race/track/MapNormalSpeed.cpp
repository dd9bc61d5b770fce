/*
 * Adapts a race's top speed to the player's results within a range of levels. LoadConfig sets the
 * range, bounds and steps; GetLevelSpeed hands out the speed before a race, and OnRaceResult moves
 * it afterwards. Both work on the shared player state and leave it alone for levels outside the
 * range.
 */
#include "race/track/MapNormalSpeed.h"

#include <algorithm>
#include <optional>
#include <string>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/NumberText.h"

MapNormalSpeed::MapNormalSpeed() {
    LoadConfig();
}

void MapNormalSpeed::LoadConfig() {
    // Settings only views this text, so the string has to live until LoadConfig returns.
    const std::string scope = ConfKey::GetString(ConfKey::trends_scope);
    LoadConfig(Settings{scope, ConfKey::GetFloat(ConfKey::min_speed), ConfKey::GetFloat(ConfKey::max_speed),
                        ConfKey::GetFloat(ConfKey::speed_increase),
                        ConfKey::GetFloat(ConfKey::speed_descend)});
}

void MapNormalSpeed::LoadConfig(const Settings& s) {
    m_MinSpeed = s.minSpeed;
    m_MaxSpeed = s.maxSpeed;
    m_AddValue = s.addValue;
    m_ReduceValue = s.reduceValue;
    // Switched off first, so that a bad range also ends an adaptation loaded earlier.
    m_enabled = false;
    const size_t comma = s.trendsScope.find(',');
    const auto lo = NumberText::ParseInt32(s.trendsScope.substr(0, comma));
    const auto hi = comma == std::string_view::npos ? std::nullopt
                                                    : NumberText::ParseInt32(s.trendsScope.substr(comma + 1));
    if (!lo || !hi) {
        eng::Log::Warn("trends_scope is not \"min,max\": \"" + std::string(s.trendsScope) +
                       "\"; the adaptive stage speed is off");
        m_MinMapLevel = m_MaxMapLevel = 0;
        return;
    }
    m_MinMapLevel = *lo;
    m_MaxMapLevel = *hi;
    m_enabled = true;
}

float MapNormalSpeed::GetLevelSpeed(int level) {
    return GetLevelSpeed(level, ConfigMgr::GetInstance().GetRoad(level).speedmax);
}

float MapNormalSpeed::GetLevelSpeed(int level, float speedmax) {
    if (!InRange(level)) return speedmax;
    PlayerData& p = PlayerDataHolder::Get();
    // 0 marks a speed not set yet; this getter then writes the player state.
    if (p.fLastSpeed != 0) return p.fLastSpeed;
    p.fLastSpeed = p.fMaxHistorySpeed = std::max(speedmax, m_MinSpeed);
    return m_MinSpeed;
}

void MapNormalSpeed::OnRaceResult(bool won, int level) {
    if (!InRange(level)) return;
    PlayerData& p = PlayerDataHolder::Get();
    if (won) {
        // Reads MapFailCount as it stands, so it must not be cleared before this call. A win after
        // failures goes halfway back to the record: 60 and 50 give 55.
        if (p.MapFailCount != 0) {
            p.fLastSpeed = (p.fMaxHistorySpeed + p.fLastSpeed) / 2;
        } else {
            p.fLastSpeed += m_AddValue;
            p.fMaxHistorySpeed = std::max(p.fMaxHistorySpeed, p.fLastSpeed);
        }
        p.fLastSpeed = std::min(p.fLastSpeed, m_MaxSpeed);
    } else {
        p.fLastSpeed = std::max(m_MinSpeed, p.fLastSpeed - m_ReduceValue);
    }
}
