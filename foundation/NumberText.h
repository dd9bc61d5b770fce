// Locale-free number parsing of table cells and setting values. Each function parses the whole
// text it is given and returns nothing when the text is not a number of that form (or is out of
// the type's range); callers decide whether that is a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace NumberText {

// An integer: white space around it and a leading "+" or "-" allowed, nothing else.
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);

// The integer of the text before its first "." (12.9 -> 12, -3.5 -> -3; .5 and empty text fail).
std::optional<std::int32_t> ParseInt32BeforePoint(std::string_view text);
std::optional<std::int64_t> ParseInt64BeforePoint(std::string_view text);
std::optional<std::uint64_t> ParseUInt64BeforePoint(std::string_view text);

// A floating-point number: white space, a leading sign, a decimal point, an exponent and ","
// digit groups in the integer part allowed. A value beyond the type's range fails, and so do
// "nan", "inf" and "infinity" (a non-finite value is never a number here).
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// The text without leading and trailing white space.
std::string_view Trim(std::string_view text);

}  // namespace NumberText
