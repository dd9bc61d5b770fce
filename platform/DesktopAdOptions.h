// How the desktop stand-in of the ad SDK behaves, read from the "ads" section of the settings:
// how long a video plays, whether loads find an ad, and whether banners are drawn as placeholders.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

namespace plat {

enum class AdFill {
    Always,     // every load finds an ad
    Never,      // every load fails
    FailFirst,  // the first `failFirst` loads (of every unit together) fail, then every load fills
};

struct DesktopAdOptions {
    double videoSeconds = 3.0;  // how long the progress bar of a shown ad takes to fill
    AdFill fill = AdFill::Always;
    int failFirst = 0;              // with AdFill::FailFirst
    bool showPlaceholders = false;  // draw banners and medium rectangles as labelled boxes

    // Reads "videoSeconds" (a number above 0), "fill" ("always", "never", or a whole number
    // N >= 0, as a number or as its decimal text) and "showPlaceholders" (true or false) from
    // the "ads" section of `settings`, or from `settings` itself when it has no such section.
    // Missing settings keep their defaults. False with `error` naming the setting when one is
    // bad; `out` is then left as it was.
    static bool FromSettings(const nlohmann::json& settings, DesktopAdOptions& out, std::string& error);
};

}  // namespace plat
