// Locale-free number parsing on std::from_chars (which never consults the process locale).
#include "foundation/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

namespace NumberText {

namespace {

// Turns text into integers and floating-point numbers, giving an empty optional unless the whole
// trimmed text is one number in range. Both parsing templates trim first, deal with what
// std::from_chars does not take (a leading plus, digit groups), and then require it to consume
// everything that is left. The typed public functions pick the number type, and the before-point
// variants cut the text at its first dot before the integer path sees it.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

template <typename T>
std::optional<T> ParseInteger(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // A second sign stops here: "+-5" leaves "-5", whose front is not a digit. A lone sign and
    // empty text fail here too.
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    // Parse the magnitude unsigned, then apply the sign with a range check.
    std::uint64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    if constexpr (std::is_signed_v<T>) {
        using U = std::make_unsigned_t<T>;
        // The negative limit is one larger than the positive one: for int32 a magnitude of
        // 2147483648 passes with a minus sign and fails without it.
        const std::uint64_t limit =
            negative ? static_cast<std::uint64_t>(static_cast<U>(std::numeric_limits<T>::max())) + 1
                     : static_cast<std::uint64_t>(std::numeric_limits<T>::max());
        if (magnitude > limit) return std::nullopt;
        // Subtracting in the unsigned type wraps by definition, so the lowest value needs no
        // signed negation, which would overflow.
        if (negative) return static_cast<T>(static_cast<U>(0) - static_cast<U>(magnitude));
        return static_cast<T>(magnitude);
    } else {
        // For an unsigned type "-0" passes as 0, while "-1" fails instead of wrapping to a huge
        // value.
        if (negative && magnitude != 0) return std::nullopt;
        if (magnitude > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(magnitude);
    }
}

std::string_view BeforePoint(std::string_view text) {
    const auto dot = text.find('.');
    return dot == std::string_view::npos ? text : text.substr(0, dot);
}

template <typename T>
std::optional<T> ParseFloating(std::string_view text) {
    std::string_view s = Trim(text);
    // from_chars reads a leading minus itself but does not accept a plus, so the plus is removed
    // first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    // Drop "," digit groups of the integer part (before any "." or exponent).
    std::string buffer;
    const auto groupEnd = s.find_first_of(".eE");
    const std::string_view integerPart = s.substr(0, groupEnd);
    if (integerPart.find(',') != std::string_view::npos) {
        for (std::size_t i = 0; i < integerPart.size(); ++i) {
            const char c = integerPart[i];
            if (c == ',') {
                // A comma must follow a digit, but group lengths are not checked: "1,23" reads as
                // 123, while ",5" and "1,,2" fail.
                if (i == 0 || integerPart[i - 1] < '0' || integerPart[i - 1] > '9') return std::nullopt;
                continue;
            }
            buffer.push_back(c);
        }
        if (groupEnd != std::string_view::npos) buffer.append(s.substr(groupEnd));
        // The view now points into buffer, which is declared outside this block so that it lives
        // until the parse is done.
        s = buffer;
    }
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    // from_chars also reads "nan", "inf" and "infinity": no number a table or a setting means.
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace

// The result points into the caller's characters and must not outlive them; text of white space
// alone gives an empty view.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseInteger<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseInteger<std::int64_t>(text);
}
std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    return ParseInteger<std::uint64_t>(text);
}

// Whatever follows the dot is not looked at, so "7.abc" gives 7, and a fraction is cut off, not
// rounded.
std::optional<std::int32_t> ParseInt32BeforePoint(std::string_view text) {
    return ParseInt32(BeforePoint(text));
}
std::optional<std::int64_t> ParseInt64BeforePoint(std::string_view text) {
    return ParseInt64(BeforePoint(text));
}
std::optional<std::uint64_t> ParseUInt64BeforePoint(std::string_view text) {
    return ParseUInt64(BeforePoint(text));
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseFloating<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseFloating<double>(text);
}

}  // namespace NumberText
