// The ad options and the reachability of the desktop stand-ins, read from settings: good values,
// bad values named in the error, the section alone or a whole settings object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/DesktopAdOptions.h"
#include "platform/DesktopReachability.h"
#include "tests/common/SourceTree.h"

namespace plat {
namespace {

using nlohmann::json;

// Feeds JSON to the two FromSettings() functions and checks the returned bool, the values filled
// in and the error text. Both functions accept a whole settings object, with the values under
// "ads" or "net", or that section alone. Each table entry gets a fresh target, so nothing carries
// over from one entry to the next. A refused setting must leave the target unchanged, so the tests
// that check this start from values other than the defaults.
TEST(DesktopAdOptions, ReadsGoodValues) {
    struct Case {
        json ads;
        double seconds;
        AdFill fill;
        int failFirst;
        bool placeholders;
    };
    // Absent keys give 3 seconds, Always, 0 and false. A whole number in "fill" selects FailFirst
    // with that count, whether it comes as an integer, as digits in a string or as 2.0. Zero still
    // means FailFirst, and 2147483647 is the largest 32-bit signed value.
    const Case cases[] = {
        {json::object(), 3.0, AdFill::Always, 0, false},
        {{{"videoSeconds", 0.5}, {"fill", "never"}, {"showPlaceholders", true}}, 0.5, AdFill::Never, 0, true},
        {{{"videoSeconds", 10}, {"fill", "always"}}, 10.0, AdFill::Always, 0, false},
        {{{"fill", 3}}, 3.0, AdFill::FailFirst, 3, false},  // what --set ads.fill=3 gives
        {{{"fill", "3"}}, 3.0, AdFill::FailFirst, 3, false},
        {{{"fill", 0}}, 3.0, AdFill::FailFirst, 0, false},
        {{{"fill", 2.0}}, 3.0, AdFill::FailFirst, 2, false},
        {{{"fill", "2147483647"}}, 3.0, AdFill::FailFirst, 2147483647, false},
        {{{"mediationKey", "k"}, {"rewardedUnitId", "r"}},
         3.0,
         AdFill::Always,
         0,
         false},  // others are ignored
    };
    for (const Case& c : cases) {
        // Each case runs twice, as the bare section and wrapped beside a "net" section that must
        // not disturb it.
        for (const json& settings : {c.ads, json{{"ads", c.ads}, {"net", {{"offline", true}}}}}) {
            DesktopAdOptions o;
            std::string error;
            ASSERT_TRUE(DesktopAdOptions::FromSettings(settings, o, error))
                << settings.dump() << ": " << error;
            EXPECT_EQ(o.videoSeconds, c.seconds) << settings.dump();
            EXPECT_EQ(o.fill, c.fill) << settings.dump();
            EXPECT_EQ(o.failFirst, c.failFirst) << settings.dump();
            EXPECT_EQ(o.showPlaceholders, c.placeholders) << settings.dump();
        }
    }
}

TEST(DesktopAdOptions, RefusesBadValuesNamingTheSettingAndKeepsTheOptions) {
    // Types are strict: "3" is no duration although "fill" takes digits in a string, and 1 is no
    // boolean. Durations must be above zero, words match by exact case, spaces are not trimmed,
    // and 99999999999 does not fit a 32-bit int.
    const std::pair<json, std::string> cases[] = {
        {{{"videoSeconds", 0}}, "ads.videoSeconds"},
        {{{"videoSeconds", -2}}, "ads.videoSeconds"},
        {{{"videoSeconds", "3"}}, "ads.videoSeconds"},
        {{{"videoSeconds", nullptr}}, "ads.videoSeconds"},
        {{{"fill", "sometimes"}}, "ads.fill"},
        {{{"fill", "Always"}}, "ads.fill"},
        {{{"fill", -1}}, "ads.fill"},
        {{{"fill", 1.5}}, "ads.fill"},
        {{{"fill", "-1"}}, "ads.fill"},
        {{{"fill", " 3"}}, "ads.fill"},
        {{{"fill", ""}}, "ads.fill"},
        {{{"fill", "99999999999"}}, "ads.fill"},
        {{{"fill", 99999999999}}, "ads.fill"},
        {{{"fill", true}}, "ads.fill"},
        {{{"showPlaceholders", "true"}}, "ads.showPlaceholders"},
        {{{"showPlaceholders", 1}}, "ads.showPlaceholders"},
    };
    for (const auto& [ads, setting] : cases) {
        DesktopAdOptions o;
        // Differs from the default 3, so a reset to the defaults would be noticed as well as a
        // partial write.
        o.videoSeconds = 7;
        std::string error;
        EXPECT_FALSE(DesktopAdOptions::FromSettings(json{{"ads", ads}}, o, error)) << ads.dump();
        EXPECT_NE(error.find(setting), std::string::npos) << ads.dump() << ": " << error;
        EXPECT_EQ(o.videoSeconds, 7) << ads.dump();
    }
    // Here the shape is wrong rather than a value: the section is a number, or the settings are
    // not an object at all.
    for (const json& settings : {json{{"ads", 3}}, json("ads"), json::array()}) {
        DesktopAdOptions o;
        std::string error;
        EXPECT_FALSE(DesktopAdOptions::FromSettings(settings, o, error)) << settings.dump();
        EXPECT_NE(error.find("ads"), std::string::npos) << error;
    }
}

TEST(DesktopAdOptions, ThePackagedSettingsReadAsTheDefaults) {
    // The path starts from the source directory fixed at build time, so the working directory does
    // not matter.
    const json settings =
        json::parse(testdata::ReadFile(std::string(DRIFT_SOURCE_DIR) + "/assets/settings.json"));
    DesktopAdOptions o;
    std::string error;
    ASSERT_TRUE(DesktopAdOptions::FromSettings(settings, o, error)) << error;
    EXPECT_EQ(o.videoSeconds, 3.0);
    EXPECT_EQ(o.fill, AdFill::Always);
    EXPECT_FALSE(o.showPlaceholders);
    // Starts offline, so the reachable result below can only come from reading the settings.
    DesktopReachability r(true);
    ASSERT_TRUE(DesktopReachability::FromSettings(settings, r, error)) << error;
    EXPECT_EQ(r.Current(), Reach::ViaLocalNetwork);
}

TEST(DesktopReachability, FollowsNetOffline) {
    // Without an "offline" value the network counts as reachable.
    const std::pair<json, Reach> good[] = {
        {json{{"net", {{"offline", true}}}}, Reach::NotReachable},
        {json{{"net", {{"offline", false}}}}, Reach::ViaLocalNetwork},
        {json{{"offline", true}}, Reach::NotReachable},  // the section alone
        {json{{"net", json::object()}}, Reach::ViaLocalNetwork},
        {json::object(), Reach::ViaLocalNetwork},
    };
    for (const auto& [settings, reach] : good) {
        DesktopReachability r;
        std::string error;
        ASSERT_TRUE(DesktopReachability::FromSettings(settings, r, error)) << settings.dump() << error;
        EXPECT_EQ(r.Current(), reach) << settings.dump();
    }
    // Only a real boolean is accepted for "offline", so neither "yes" nor 0 is converted, and the
    // section itself must be an object.
    for (const json& settings :
         {json{{"net", {{"offline", "yes"}}}}, json{{"net", {{"offline", 0}}}}, json{{"net", "offline"}}}) {
        // Starts offline because empty settings give the reachable state, so a silent fall back to
        // that would show.
        DesktopReachability r(true);
        std::string error;
        EXPECT_FALSE(DesktopReachability::FromSettings(settings, r, error)) << settings.dump();
        EXPECT_NE(error.find("net"), std::string::npos) << error;
        EXPECT_EQ(r.Current(), Reach::NotReachable) << "left as it was";
    }
}

}  // namespace
}  // namespace plat
