#include "engine/core/Services.h"

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

namespace eng {

DateTime SystemClock::Now() const {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto frac = duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000;
    DateTime dt(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                local.tm_sec);
    return DateTime(dt.Ticks() + frac * 10 + m_offsetTicks);
}

int RandomSource::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uniform_int_distribution<int> d(min, maxExclusive - 1);
    return d(m_engine);
}

float RandomSource::Range(float min, float max) {
    if (max <= min) return min;
    std::uniform_real_distribution<float> d(min, max);
    return d(m_engine);
}

DeviceFacts DeviceFacts::FromHost() {
    DeviceFacts f;
    unsigned n = std::thread::hardware_concurrency();
    if (n) f.processorCount = int(n);
    long pages = sysconf(_SC_PHYS_PAGES), pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages > 0 && pageSize > 0) f.memoryMb = int((int64_t(pages) * pageSize) / (1024 * 1024));
    const char* lang = std::getenv("LANG");
    std::string l = lang ? lang : "";
    if (l.rfind("zh_TW", 0) == 0 || l.rfind("zh_HK", 0) == 0)
        f.systemLanguage = "ChineseTraditional";
    else if (l.rfind("zh", 0) == 0)
        f.systemLanguage = "ChineseSimplified";
    else if (l.rfind("fr", 0) == 0)
        f.systemLanguage = "French";
    else if (l.rfind("ru", 0) == 0)
        f.systemLanguage = "Russian";
    else
        f.systemLanguage = "English";
    return f;
}

}  // namespace eng
