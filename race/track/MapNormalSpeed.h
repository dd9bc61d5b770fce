// MapNormalSpeed: the adaptive top speed of stage and match races. Inside a configured range of
// levels the speed starts at the minimum, rises after each win and falls after each loss, within
// the configured bounds; outside it the level row's own top speed applies. Its running values
// live in the player state (fLastSpeed, fMaxHistorySpeed), so they are saved with it.
#pragma once

#include <string_view>

class MapNormalSpeed {
public:
    struct Settings {
        std::string_view trendsScope;  // "min,max" levels
        float minSpeed = 0;
        float maxSpeed = 0;
        float addValue = 0;
        float reduceValue = 0;
    };

    // Reads the "conf" settings.
    MapNormalSpeed();
    explicit MapNormalSpeed(const Settings& s) { LoadConfig(s); }

    void LoadConfig();
    // A range that is not two integers separated by "," is logged and turns the adaptation off
    // (every level then runs at its row's speed).
    void LoadConfig(const Settings& s);

    // The top speed of a race at `level` (its "road" row's speedmax outside the range).
    float GetLevelSpeed(int level);
    // The same with the row's speed given.
    float GetLevelSpeed(int level, float speedmax);
    void OnRaceResult(bool won, int level);

    bool InRange(int level) const { return m_enabled && level >= m_MinMapLevel && level <= m_MaxMapLevel; }
    int MinMapLevel() const { return m_MinMapLevel; }
    int MaxMapLevel() const { return m_MaxMapLevel; }

private:
    bool m_enabled = false;
    int m_MinMapLevel = 0;
    int m_MaxMapLevel = 0;
    float m_MinSpeed = 0;
    float m_MaxSpeed = 0;
    float m_AddValue = 0;
    float m_ReduceValue = 0;
};
