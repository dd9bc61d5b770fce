// The rename rules (see RenameRules.h).
#include "progression/settings/RenameRules.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Utf8Text.h"

namespace {

// Digits, Latin letters, the underscore and Chinese characters from U+4E00 to U+9FA5 pass; a
// space, a hyphen or an emoji does not.
bool AllowedInName(char32_t cp) {
    const bool ascii =
        (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || cp == '_';
    return ascii || (cp >= 0x4E00 && cp <= 0x9FA5);
}

// The STATE as a whole number, when it is one.
std::optional<long long> StateNumber(const nlohmann::json& state) {
    if (state.is_number_integer()) return state.get<long long>();
    if (!state.is_string()) return std::nullopt;
    const std::string& s = state.get_ref<const std::string&>();
    long long n = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    // The whole string must be used up: "7" gives 7, but "7a" stops at the letter and counts as no
    // number.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return n;
}

}  // namespace

int RenameRules::GetNameUnits(std::string_view text) {
    int units = 0;
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = eng::CodePointAt(text, at);
        at += length;
        // Units measure width, not letters: "ab中" is 1 + 1 + 2 = 4, and a character above U+FFFF
        // counts 4.
        units += cp == '?' ? 2 : cp < 0x80 ? 1 : cp < 0x10000 ? 2 : 4;
    }
    return units;
}

std::string RenameRules::CheckName(std::string_view text) {
    if (text.empty()) return "renameClientShort";
    // The length is judged before the characters, so a name that is too long and also holds a
    // forbidden character is reported as too long.
    const int n = GetNameUnits(text);
    if (n > kMaxUnits) return "renameClientLong";
    if (n < kMinUnits) return "renameClientShort";
    for (std::size_t at = 0; at < text.size();) {
        const auto [cp, length] = eng::CodePointAt(text, at);
        at += length;
        if (!AllowedInName(cp)) return "renameClientLegal";
    }
    return {};
}

RenameRules::Verdict RenameRules::ReadReply(const std::string& reply) {
    // With exceptions turned off, broken text gives a discarded value instead of a throw. Such a
    // reply, like one without result.STATE, ends in the default Verdict.
    const nlohmann::json j = nlohmann::json::parse(reply, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("result") || !j["result"].is_object() ||
        !j["result"].contains("STATE"))
        return {};
    const nlohmann::json& state = j["result"]["STATE"];
    const std::optional<long long> n = StateNumber(state);
    if (n && *n == 0) return {Verdict::Kind::Success, {}};
    if (n && *n == 6) return {Verdict::Kind::TooFrequent, {}};
    if (n && *n == 7) return {Verdict::Kind::Banned, {}};
    // Other numbers are kept as text. A STATE string that is no number is passed on as it is,
    // since dump would put quotes around it.
    return {Verdict::Kind::ErrorCode, n                   ? std::to_string(*n)
                                      : state.is_string() ? state.get<std::string>()
                                                          : state.dump()};
}
