// The SDK holder of the game context and the checks of the "ads" settings.
#include "services/AdSdks.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "foundation/Context.h"

namespace {

using Check = bool (*)(const std::string&);

// Checks the "ads" settings text by text and gives the rest of the game one shared holder of SDK
// slots. Small predicates describe the allowed forms, tables of Field rows tie a key to its target
// and predicate, and ReadAll walks a table until a row fails. FromSettings fills a local copy and
// hands it over when everything has passed. The static calls at the end reach the holder through
// the game context and do nothing while their slot is empty.
bool Hex16(const std::string& t) {
    return t.size() == 16 &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isxdigit(c); });
}
// The character class calls take an unsigned char because a negative char would be undefined for
// them. The test for c < 128 keeps out bytes that a locale might count as letters.
bool MediationKey(const std::string& t) {
    return t.size() == 86 && std::all_of(t.begin(), t.end(), [](unsigned char c) {
               return (c < 128 && std::isalnum(c)) || c == '-' || c == '_';
           });
}
bool Letters21(const std::string& t) {
    return t.size() == 21 &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return c < 128 && std::isalpha(c); });
}
// The length is compared first, so a text of the wrong size fails whatever it holds; "12345" fails
// for n = 9.
bool Digits(const std::string& t, std::size_t n) {
    return t.size() == n && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}
bool Digits10(const std::string& t) {
    return Digits(t, 10);
}
bool Digits9(const std::string& t) {
    return Digits(t, 9);
}
bool NotEmpty(const std::string& t) {
    return !t.empty();
}

// One row of a settings table. The pointer to member lets a single Read fill whichever text of
// AdSettings the row names.
struct Field {
    const char* key;
    std::string AdSettings::*target;
    Check check;
    const char* what;  // the form the error asks for
};

// Reads one text of `section`; the error names the key and the form, never the value.
bool Read(const nlohmann::json& section, const char* prefix, const Field& f, AdSettings& out,
          std::string& error) {
    // The order of the tests matters: `it` may not be used at the end position, and
    // get<std::string>() throws on a value that is not a string. A number such as 123456789
    // without quotes is therefore refused with an error, not an exception.
    auto it = section.find(f.key);
    if (it == section.end() || !it->is_string() || !f.check(it->get<std::string>())) {
        error = std::string("\"") + prefix + f.key + "\" must be " + f.what;
        return false;
    }
    out.*f.target = it->get<std::string>();
    return true;
}

// Stops at the first row that fails, so `error` describes that row; the rows before it have
// already been written to `out`.
bool ReadAll(const nlohmann::json& section, const char* prefix, std::initializer_list<Field> fields,
             AdSettings& out, std::string& error) {
    if (!section.is_object()) {
        // Drops the dot that ends the prefix: "videoNetwork." is reported as "videoNetwork".
        const std::string name(prefix);
        error = "\"" + name.substr(0, name.size() - 1) + "\" must be an object";
        return false;
    }
    return std::all_of(fields.begin(), fields.end(),
                       [&](const Field& f) { return Read(section, prefix, f, out, error); });
}

}  // namespace

bool AdSettings::FromSettings(const nlohmann::json& settings, AdSettings& out, std::string& error) {
    // Without an "ads" object inside, the settings are taken to be the section itself. contains
    // comes first because operator[] on a const object needs the key to exist.
    const nlohmann::json& s = settings.is_object() && settings.contains("ads") && settings["ads"].is_object()
                                  ? settings["ads"]
                                  : settings;
    if (!s.is_object()) {
        error = "the ads settings are not an object";
        return false;
    }
    constexpr const char* kHex = "a text of 16 hexadecimal digits";
    constexpr const char* kText = "a text that is not empty";
    // Filled in place of `out`, so the caller's settings stay as they were when any check fails.
    AdSettings r;
    // A null value standing for a missing subsection. ReadAll then reports it as not being an
    // object, the same error as for a subsection of the wrong type.
    const nlohmann::json none;
    const bool ok =
        ReadAll(
            s, "",
            {{"mediationKey", &AdSettings::mediationKey, MediationKey,
              "a text of 86 letters, digits, \"-\" and \"_\""},
             {"rewardedUnitId", &AdSettings::rewardedUnitId, Hex16, kHex},
             {"interstitialUnitId", &AdSettings::interstitialUnitId, Hex16, kHex},
             {"bannerUnitId", &AdSettings::bannerUnitId, Hex16, kHex},
             {"mrecUnitId", &AdSettings::mrecUnitId, Hex16, kHex},
             {"networkName", &AdSettings::networkName, NotEmpty, kText},
             {"attributionDevKey", &AdSettings::attributionDevKey, Letters21, "a text of 21 ASCII letters"},
             {"attributionAppId", &AdSettings::attributionAppId, Digits10, "a text of 10 decimal digits"}},
            r, error) &&
        ReadAll(
            s.contains("videoNetwork") ? s["videoNetwork"] : none, "videoNetwork.",
            {{"rewardIdAndroid", &AdSettings::rewardIdAndroid, Digits9, "a text of 9 decimal digits"},
             {"fullScreenIdAndroid", &AdSettings::fullScreenIdAndroid, Digits9, "a text of 9 decimal digits"},
             {"rewardIdIOS", &AdSettings::rewardIdIOS, Digits9, "a text of 9 decimal digits"},
             {"fullScreenIdIOS", &AdSettings::fullScreenIdIOS, Digits9, "a text of 9 decimal digits"}},
            r, error) &&
        ReadAll(s.contains("appLog") ? s["appLog"] : none, "appLog.",
                {{"aid", &AdSettings::appLogAid, NotEmpty, kText},
                 {"name", &AdSettings::appLogName, NotEmpty, kText},
                 {"channelId", &AdSettings::appLogChannelId, NotEmpty, kText},
                 {"className", &AdSettings::appLogClassName, NotEmpty, kText}},
                r, error);
    if (!ok) return false;
    // These two keys sit in the nested analyticsKeys, which a pointer to a member of AdSettings
    // can't reach, so they are read outside the tables.
    for (auto [key, target] : {std::pair{"analyticsGameKey", &r.analyticsKeys.gameKey},
                               std::pair{"analyticsSecretKey", &r.analyticsKeys.secretKey}}) {
        auto it = s.find(key);
        if (it == s.end() || !it->is_string() || it->get<std::string>().empty()) {
            error = std::string("\"") + key + "\" must be " + kText;
            return false;
        }
        *target = it->get<std::string>();
    }
    out = std::move(r);
    return true;
}

AdSdks& AdSdks::Get() {
    return Context::Of<AdSdks>();
}

void AdSdks::ShowTip(const std::string& key) {
    if (const auto& tip = Get().showTip) tip(key);
}

void AdSdks::OpenMask() {
    if (const auto& open = Get().openMask) open();
}

void AdSdks::CloseMask() {
    if (const auto& close = Get().closeMask) close();
}
