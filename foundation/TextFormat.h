// Composite format strings of the game's texts: "{0}" is replaced by the text of value 0, "{1:D2}"
// by integer value 1 written with at least two digits (zero-padded, the minus sign before the
// digits), "{{" and "}}" stand for single braces. Values are only ever substituted, never read
// as a pattern, so outside text (a player name) cannot change the result's shape.
//
// A pattern that cannot be applied (an index beyond the values, a malformed placeholder, a digit
// format on a value that is not an integer) is logged and its text returned as it stands; the
// formatter never throws.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/Decimal.h"

class TextValue {
public:
    enum class Kind { Int, UInt, Real, Text, Money };

    template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
        TextValue(T v) {  // NOLINT(google-explicit-constructor)
        if constexpr (std::is_signed_v<T>) {
            m_kind = Kind::Int;
            m_int = v;
        } else {
            m_kind = Kind::UInt;
            m_uint = v;
        }
    }
    TextValue(float v) : m_kind(Kind::Real), m_real(v), m_isFloat(true) {}  // NOLINT
    TextValue(double v) : m_kind(Kind::Real), m_real(v) {}                  // NOLINT
    TextValue(std::string v) : m_kind(Kind::Text), m_text(std::move(v)) {}  // NOLINT
    TextValue(std::string_view v) : m_kind(Kind::Text), m_text(v) {}        // NOLINT
    TextValue(const char* v) : m_kind(Kind::Text), m_text(v ? v : "") {}    // NOLINT
    TextValue(const Decimal& v) : m_kind(Kind::Money), m_money(v) {}        // NOLINT

    Kind GetKind() const { return m_kind; }
    // The value's own text: integers in decimal digits, reals in their shortest round-trip form,
    // money in its canonical form, texts as they are.
    std::string ToText() const;
    // The "D<n>" form; false when the value is not an integer.
    bool ToDigits(int minDigits, std::string& out) const;

private:
    Kind m_kind;
    std::int64_t m_int = 0;
    std::uint64_t m_uint = 0;
    double m_real = 0;
    bool m_isFloat = false;
    std::string m_text;
    Decimal m_money;
};

class TextFormat {
public:
    static std::string Format(std::string_view pattern, std::span<const TextValue> values);
    static std::string Format(std::string_view pattern, std::initializer_list<TextValue> values) {
        return Format(pattern, std::span<const TextValue>(values.begin(), values.size()));
    }
    static std::string Format(std::string_view pattern, const std::vector<TextValue>& values) {
        return Format(pattern, std::span<const TextValue>(values.data(), values.size()));
    }
};
