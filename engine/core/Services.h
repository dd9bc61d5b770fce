// Services the game reads instead of the wall clock, a global random generator or the device:
// each is an interface with a real implementation and a replaceable one for tests.
#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "engine/core/DateTime.h"

namespace eng {

// The local date and time.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
};

// Reads the system's local time, plus an offset that scripted input can move forward.
class SystemClock : public LocalClock {
public:
    DateTime Now() const override;
    void Advance(double seconds) { m_offsetTicks += int64_t(seconds * DateTime::kTicksPerSecond); }

private:
    int64_t m_offsetTicks = 0;
};

// A clock that only moves when told to.
class ManualClock : public LocalClock {
public:
    explicit ManualClock(DateTime start = DateTime(2026, 1, 1, 12, 0, 0)) : m_now(start) {}
    DateTime Now() const override { return m_now; }
    void Set(DateTime t) { m_now = t; }
    void Advance(double seconds) { m_now = m_now.AddSeconds(seconds); }

private:
    DateTime m_now;
};

// A seedable random source. Ranges follow the usual game conventions: integers in
// [min, maxExclusive), floats in [min, max].
class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 5489u) : m_engine(seed) {}
    void Seed(uint64_t seed) { m_engine.seed(seed); }
    int Range(int min, int maxExclusive);
    float Range(float min, float max);
    float Value01() { return Range(0.0f, 1.0f); }

private:
    std::mt19937_64 m_engine;
};

// Facts about the device the game runs on.
struct DeviceFacts {
    std::string model = "desktop";
    int memoryMb = 4096;
    int processorCount = 4;
    int processorFrequencyMhz = 2000;
    int shaderLevel = 50;
    std::string uniqueId;                    // kept in the data folder by the app
    std::string systemLanguage = "English";  // "Chinese", "ChineseSimplified", "French", ...
    int screenWidth = 720;
    int screenHeight = 1280;
    std::string appVersion = "1.0.0";
    std::string productName = "Drift";  // the application's name, as notifications show it

    // Reads what the host offers (cores, memory, locale language).
    static DeviceFacts FromHost();
};

}  // namespace eng
