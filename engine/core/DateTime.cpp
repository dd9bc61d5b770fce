/*
 * Converts between calendar dates and day counts, in both directions through years that start on 1
 * March, so that the leap day comes last. The constructor packs days and time of day into ticks;
 * the date getters unpack them through Civil, a full conversion at each call.
 */
#include "engine/core/DateTime.h"

#include <cstdio>

namespace eng {

namespace {
// Days from 1970-01-01 for a civil date (Howard Hinnant's algorithm).
int64_t DaysFromEpoch(int64_t y, unsigned m, unsigned d) {
    // January and February count as months 10 and 11 of the previous year, so for 1 January doy is
    // (153 * 10 + 2) / 5 = 306.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + int64_t(doe) - 719468;
}
const int64_t kEpochDays = DaysFromEpoch(1, 1, 1);  // 0001-01-01 relative to 1970
}  // namespace

int64_t DateTime::DaysFromCivil(int y, int m, int d) {
    return DaysFromEpoch(y, unsigned(m), unsigned(d)) - kEpochDays;
}

// Parts are not range checked: hour 24 gives midnight of the next day.
DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    m_ticks = DaysFromCivil(year, month, day) * kTicksPerDay +
              (int64_t(hour) * 3600 + int64_t(minute) * 60 + second) * kTicksPerSecond;
}

void DateTime::Civil(int& y, int& m, int& d) const {
    // Shifts to days since 0000-03-01. For 0001-01-01 z is 306, so mp is 10 and the result is day
    // 1, month 1, year 0 + 1.
    int64_t z = m_ticks / kTicksPerDay + kEpochDays + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t yy = int64_t(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int(yy + (m <= 2));
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}
int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}
int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}
int DateTime::DayOfYear() const {
    int y = Year();
    return int(m_ticks / kTicksPerDay - DaysFromCivil(y, 1, 1)) + 1;
}

std::string DateTime::ToString() const {
    int y, m, d;
    Civil(y, m, d);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, m, d, Hour(), Minute(), Second());
    return buf;
}

}  // namespace eng
