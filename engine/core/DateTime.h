// Local date and time as 100 ns ticks since 0001-01-01 00:00 (proleptic Gregorian calendar),
// with the date parts and the arithmetic the game uses. Plain value type.
#pragma once

#include <cstdint>
#include <string>

namespace eng {

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerDay = 86400 * kTicksPerSecond;

    DateTime() = default;
    explicit DateTime(int64_t ticks) : m_ticks(ticks) {}
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    int64_t Ticks() const { return m_ticks; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return int((m_ticks / (3600 * kTicksPerSecond)) % 24); }
    int Minute() const { return int((m_ticks / (60 * kTicksPerSecond)) % 60); }
    int Second() const { return int((m_ticks / kTicksPerSecond) % 60); }
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const { return int((m_ticks / kTicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(m_ticks - m_ticks % kTicksPerDay); }

    DateTime AddSeconds(double s) const { return DateTime(m_ticks + int64_t(s * kTicksPerSecond)); }
    DateTime AddDays(double d) const { return DateTime(m_ticks + int64_t(d * kTicksPerDay)); }
    // Seconds from `earlier` to this (negative when this is earlier).
    double SecondsSince(const DateTime& earlier) const {
        return double(m_ticks - earlier.m_ticks) / double(kTicksPerSecond);
    }
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    static int64_t DaysFromCivil(int y, int m, int d);

    auto operator<=>(const DateTime&) const = default;

private:
    void Civil(int& y, int& m, int& d) const;
    int64_t m_ticks = 0;
};

}  // namespace eng
