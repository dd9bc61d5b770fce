// Decimal: the 128-bit decimal value type the game keeps money in (coins, prices, earnings), plus the
// saturating money helpers built on it.
//
// A value is a sign, a 96-bit unsigned integer and a scale of 0 to 28: value = integer / 10^scale.
// Written by hand on unsigned __int128: no library in reach has these exact semantics (96-bit
// mantissa with a kept scale, half-to-even rounding only when a result does not fit, locale-free
// parsing of both the plain and the exponent text forms, and conversion of a single-precision
// float to 7 significant digits).
//
// Arithmetic is exact whenever the result fits; otherwise digits are dropped from the right with
// half-to-even rounding until it fits 96 bits with a scale of at most 28. A result whose integer
// part would pass 2^96 - 1 saturates at the largest (or smallest) value instead of failing.
// Division by zero throws DecimalError.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Thrown for division by zero, converting NaN, and Decimal::Parse of a malformed text.
class DecimalError : public std::domain_error {
public:
    using std::domain_error::domain_error;
};

enum class DecimalRounding {
    HalfEven,          // banker's rounding, used inside the arithmetic
    HalfAwayFromZero,  // the rounding of the number patterns of texts
    TowardZero,        // truncation
};

class Decimal {
public:
    using u128 = unsigned __int128;

    static constexpr int kMaxScale = 28;
    // 2^96 - 1 = 79228162514264337593543950335.
    static constexpr u128 kMaxMantissa = (static_cast<u128>(1) << 96) - 1;

    constexpr Decimal() = default;
    template <std::integral T>
    constexpr Decimal(T value)  // NOLINT(google-explicit-constructor): integers are money amounts
        : m_mantissa(MagnitudeOf(value)), m_negative(value < 0) {}

    // Builds a value from its parts; throws DecimalError when mantissa > 2^96 - 1 or scale > 28.
    static Decimal FromParts(u128 mantissa, int scale, bool negative);

    static constexpr Decimal Max() { return Decimal(kMaxMantissa, 0, false); }
    static constexpr Decimal Min() { return Decimal(kMaxMantissa, 0, true); }

    // Plain form: white space, a leading or trailing sign, digits with "," digit groups, one ".".
    // Nothing else (no exponent). Fails (nullopt) on a malformed text or a value out of range.
    static std::optional<Decimal> TryParsePlain(std::string_view text);
    // Exponent form: white space, a leading sign, digits, one ".", an exponent "e"/"E" with an
    // optional sign; no digit groups. Fails on a malformed text or a value out of range.
    static std::optional<Decimal> TryParseExponent(std::string_view text);
    // The exponent form when the text holds "e" or "E", otherwise the plain form.
    static std::optional<Decimal> TryParse(std::string_view text);
    // TryParse that throws DecimalError naming the text.
    static Decimal Parse(std::string_view text);

    // The float's value rounded to 7 significant digits, trailing zeros dropped
    // (1.15f * 1.15f * 1.15f gives 1.520875, 1 - 0.05f gives 0.95). Saturates beyond the range;
    // values below 10^-28 become 0; NaN throws DecimalError.
    static Decimal FromFloat(float value);

    // Canonical text: optional "-", the digits, and "." followed by exactly `Scale()` digits when the
    // scale is above 0 (1.50 stays "1.50"). TryParse of it gives back the same mantissa and scale.
    std::string ToString() const;
    // The value rounded half away from zero to `decimals` places (0 to 28) and written with exactly
    // that many decimals, no point when 0 ("1234.5" with 2 gives "1234.50").
    std::string ToFixed(int decimals) const;

    double ToDouble() const;
    // The integer part, saturated at the int64 range.
    std::int64_t ToInt64() const;

    Decimal Truncate() const { return Round(0, DecimalRounding::TowardZero); }
    // Rounds to at most `decimals` places (0 to 28); a value with fewer places is unchanged.
    Decimal Round(int decimals, DecimalRounding mode = DecimalRounding::HalfEven) const;
    // The same value with trailing zeros of the fraction removed (1.500 -> 1.5).
    Decimal Normalized() const;

    constexpr u128 Mantissa() const { return m_mantissa; }
    constexpr int Scale() const { return m_scale; }
    constexpr bool IsNegative() const { return m_negative; }
    constexpr bool IsZero() const { return m_mantissa == 0; }

    Decimal operator-() const { return m_mantissa == 0 ? *this : Decimal(m_mantissa, m_scale, !m_negative); }
    Decimal operator+() const { return *this; }
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& b) { return *this = *this + b; }
    Decimal& operator-=(const Decimal& b) { return *this = *this - b; }
    Decimal& operator*=(const Decimal& b) { return *this = *this * b; }
    Decimal& operator/=(const Decimal& b) { return *this = *this / b; }

    // Comparison by value: 1.0 == 1.00.
    friend bool operator==(const Decimal& a, const Decimal& b) { return Compare(a, b) == 0; }
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
        return Compare(a, b) <=> 0;
    }

private:
    constexpr Decimal(u128 mantissa, int scale, bool negative)
        : m_mantissa(mantissa),
          m_scale(static_cast<std::uint8_t>(scale)),
          m_negative(negative && mantissa != 0) {}

    template <std::integral T>
    static constexpr u128 MagnitudeOf(T value) {
        if constexpr (std::is_signed_v<T>) {
            // Through the unsigned type so that the most negative value has a magnitude too.
            using U = std::make_unsigned_t<T>;
            return value < 0 ? static_cast<u128>(static_cast<U>(0) - static_cast<U>(value))
                             : static_cast<u128>(value);
        } else {
            return static_cast<u128>(value);
        }
    }

    static int Compare(const Decimal& a, const Decimal& b);

    friend struct DecimalAccess;

    u128 m_mantissa = 0;
    std::uint8_t m_scale = 0;
    bool m_negative = false;
};

std::ostream& operator<<(std::ostream& out, const Decimal& value);

// Money operations. A coin amount never exceeds Decimal::Max() and, where the game clamps, never
// falls below 0.
struct Money {
    // a + b, at most Decimal::Max() (the sum saturates instead of failing).
    static Decimal Add(const Decimal& a, const Decimal& b);
    // a - b, but 0 when that is 0 or less.
    static Decimal SubtractToZero(const Decimal& a, const Decimal& b);
    // amount * the factor converted to 7 significant digits (Decimal::FromFloat), saturating.
    static Decimal MultiplyByFloat(const Decimal& amount, float factor);
    // The value limited to [0, Decimal::Max()].
    static Decimal Clamp(const Decimal& value);
};
