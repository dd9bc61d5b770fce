// The settings of the desktop stand-in of the ad SDK.
#include "platform/DesktopAdOptions.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/SettingsSection.h"

namespace plat {

namespace {

// A count of loads to fail first: a whole number from 0 up, as a JSON number or as decimal text.
bool ReadFailCount(const nlohmann::json& v, int& out) {
    constexpr int kMax = std::numeric_limits<int>::max();
    if (v.is_number_unsigned()) {
        // Compared at 64 bits before narrowing, so a huge count is refused instead of wrapping to
        // a small or negative one.
        if (v.get<uint64_t>() > uint64_t(kMax)) return false;
        out = int(v.get<uint64_t>());
        return true;
    }
    // The JSON library also calls unsigned values integers, so the unsigned case has to be handled
    // above; what arrives here is signed.
    if (v.is_number_integer()) {
        int64_t n = v.get<int64_t>();
        if (n < 0 || n > kMax) return false;
        out = int(n);
        return true;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        // A float passes only if it is whole: 2.0 is read as 2, while 2.5 is refused. The range
        // test must come before the cast, which is undefined for values an int cannot hold.
        if (!std::isfinite(d) || d < 0 || d > double(kMax) || d != std::floor(d)) return false;
        out = int(d);
        return true;
    }
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // Digits only: "-1", "+2", " 3" and "1.0" are all refused here. A digit string too large
        // for an int passes this test and is caught by the error code of from_chars.
        if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
        int n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || end != s.data() + s.size()) return false;
        out = n;
        return true;
    }
    return false;
}

}  // namespace

bool DesktopAdOptions::FromSettings(const nlohmann::json& settings, DesktopAdOptions& out,
                                    std::string& error) {
    const nlohmann::json* ads = nullptr;
    if (!SettingsSection(settings, "ads", ads, error)) return false;
    // Settings are gathered in a local copy that starts with the defaults, and `out` is written
    // only once all have passed.
    DesktopAdOptions o;

    if (auto it = ads->find("videoSeconds"); it != ads->end()) {
        // The type is tested first because get<double> throws on a value such as a string.
        if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() <= 0) {
            error = "ads.videoSeconds must be a number of seconds above 0, not " + QuoteSetting(*it);
            return false;
        }
        o.videoSeconds = it->get<double>();
    }

    if (auto it = ads->find("fill"); it != ads->end()) {
        if (it->is_string() && *it == "always") {
            o.fill = AdFill::Always;
        } else if (it->is_string() && *it == "never") {
            // The count is tried after the two words and is stored only when valid. A count of 0
            // selects FailFirst with no load to fail.
            o.fill = AdFill::Never;
        } else if (ReadFailCount(*it, o.failFirst)) {
            o.fill = AdFill::FailFirst;
        } else {
            error = "ads.fill must be \"always\", \"never\" or a whole number of loads to fail first, not " +
                    QuoteSetting(*it);
            return false;
        }
    }

    if (auto it = ads->find("showPlaceholders"); it != ads->end()) {
        if (!it->is_boolean()) {
            error = "ads.showPlaceholders must be true or false, not " + QuoteSetting(*it);
            return false;
        }
        o.showPlaceholders = it->get<bool>();
    }

    out = o;
    return true;
}

}  // namespace plat
