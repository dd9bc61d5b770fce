// The 128-bit decimal: parsing, text forms, rounding and arithmetic (see Decimal.h for why it is
// hand-written). Intermediate results that can pass 128 bits (aligned sums, products) are kept in
// a small fixed 256-bit integer and then fitted back to 96 bits.
#include "foundation/Decimal.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <ostream>

using u128 = Decimal::u128;

namespace {

constexpr u128 kMax = Decimal::kMaxMantissa;

// Entries run from 10^0 to 10^38, the largest power of ten below 2^128. One more entry would wrap
// around.
constexpr std::array<u128, 39> MakePow10() {
    std::array<u128, 39> p{};
    p[0] = 1;
    for (int i = 1; i < 39; ++i) p[i] = p[i - 1] * 10;
    return p;
}
constexpr std::array<u128, 39> kPow10 = MakePow10();

// Unsigned 256-bit integer, little-endian 64-bit limbs; only what fitting results needs.
struct U256 {
    std::array<std::uint64_t, 4> w{};

    static U256 From(u128 v) {
        U256 r;
        r.w[0] = static_cast<std::uint64_t>(v);
        r.w[1] = static_cast<std::uint64_t>(v >> 64);
        return r;
    }
    // Must hold before Low() is used, because Low() ignores the two upper limbs.
    bool FitsU128() const { return w[2] == 0 && w[3] == 0; }
    u128 Low() const { return (static_cast<u128>(w[1]) << 64) | w[0]; }
    bool IsZero() const { return (w[0] | w[1] | w[2] | w[3]) == 0; }

    // a * b for 128-bit a and b.
    static U256 Mul(u128 a, u128 b) {
        // Schoolbook multiplication on 64-bit halves: each of the four partial products fits 128
        // bits, and they are added at limb offsets 0, 1, 1 and 2.
        const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
        const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
        U256 r;
        const u128 p00 = static_cast<u128>(a0) * b0;
        const u128 p01 = static_cast<u128>(a0) * b1;
        const u128 p10 = static_cast<u128>(a1) * b0;
        const u128 p11 = static_cast<u128>(a1) * b1;
        r.w[0] = static_cast<std::uint64_t>(p00);
        // Three terms below 2^64 add up to less than 2^66, so the sum cannot overflow, and the
        // bits above 64 carry into the high half.
        u128 mid = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
        r.w[1] = static_cast<std::uint64_t>(mid);
        u128 high = (mid >> 64) + (p01 >> 64) + (p10 >> 64) + p11;
        r.w[2] = static_cast<std::uint64_t>(high);
        r.w[3] = static_cast<std::uint64_t>(high >> 64);
        return r;
    }

    // Multiplies in place by a small factor; returns false when the result passes 256 bits.
    bool MulSmall(std::uint64_t f) {
        // The largest limb times the largest factor plus a carry below 2^64 still fits 128 bits.
        // When false is returned, the limbs hold the product modulo 2^256.
        u128 carry = 0;
        for (auto& limb : w) {
            const u128 p = static_cast<u128>(limb) * f + carry;
            limb = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        return carry == 0;
    }

    // Index of the highest set bit plus one, and 0 for zero; 2^96 gives 97. The zero test on each
    // limb is needed because __builtin_clzll is undefined for 0.
    int BitLength() const {
        for (int i = 3; i >= 0; --i)
            if (w[i] != 0) return 64 * i + 64 - __builtin_clzll(w[i]);
        return 0;
    }

    // Divides in place by a small divisor; returns the remainder.
    std::uint64_t DivSmall(std::uint64_t d) {
        // Long division from the top limb down. The remainder stays below d, so (rem << 64 | limb)
        // / d fits one limb. d must not be 0.
        u128 rem = 0;
        int top = 3;
        while (top > 0 && w[top] == 0) --top;
        for (int i = top; i >= 0; --i) {
            const u128 cur = (rem << 64) | w[i];
            w[i] = static_cast<std::uint64_t>(cur / d);
            rem = cur % d;
        }
        return static_cast<std::uint64_t>(rem);
    }

    // A carry out of the top limb is dropped, so callers must keep the sum below 2^256. Aligned
    // decimals stay below 2^191 and parsed digits below 10^70.
    static U256 Add(const U256& a, const U256& b) {
        U256 r;
        u128 carry = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 s = static_cast<u128>(a.w[i]) + b.w[i] + carry;
            r.w[i] = static_cast<std::uint64_t>(s);
            carry = s >> 64;
        }
        return r;
    }
    // a - b for a >= b.
    static U256 Sub(const U256& a, const U256& b) {
        U256 r;
        std::uint64_t borrow = 0;
        for (int i = 0; i < 4; ++i) {
            const u128 lhs = a.w[i];
            // Widened before the borrow is added: a limb of 2^64 - 1 plus a borrow is 2^64, which
            // a 64-bit integer would wrap to 0.
            const u128 rhs = static_cast<u128>(b.w[i]) + borrow;
            if (lhs >= rhs) {
                r.w[i] = static_cast<std::uint64_t>(lhs - rhs);
                borrow = 0;
            } else {
                r.w[i] = static_cast<std::uint64_t>((static_cast<u128>(1) << 64) + lhs - rhs);
                borrow = 1;
            }
        }
        return r;
    }
    // Returns -1, 0 or 1. The highest limb that differs decides, so the scan starts at the top.
    static int Cmp(const U256& a, const U256& b) {
        for (int i = 3; i >= 0; --i)
            if (a.w[i] != b.w[i]) return a.w[i] < b.w[i] ? -1 : 1;
        return 0;
    }
};

// mantissa * 10^k as a 256-bit value (k <= 38).
U256 Scaled(u128 mantissa, int k) {
    // Aligning two decimals needs k of at most 28, which keeps a 96-bit mantissa's result below
    // 2^190 and leaves room for a sum.
    return U256::Mul(mantissa, kPow10[k]);
}

bool RoundsUp(unsigned lastDigit, bool sticky, bool odd, DecimalRounding mode) {
    switch (mode) {
        case DecimalRounding::TowardZero:
            return false;
        case DecimalRounding::HalfAwayFromZero:
            // Sticky is not needed here: a 5 goes up whether or not anything follows it.
            return lastDigit >= 5;
        case DecimalRounding::HalfEven:
        default:
            return lastDigit > 5 || (lastDigit == 5 && (sticky || odd));
    }
}

// Result of Fit. When `overflow` is set, the mantissa and scale carry no value; the parser turns
// it into nullopt and the arithmetic into a saturated value.
struct Fitted {
    u128 mantissa = 0;
    int scale = 0;
    bool overflow = false;
};

// Fits value / 10^scale (any scale >= 0) to a 96-bit mantissa with a scale of at most 28,
// dropping digits with half-to-even rounding. `sticky` says nonzero digits were already dropped
// below the value. Overflow when even the integer part does not fit.
Fitted Fit(U256 value, int scale, bool sticky = false) {
    unsigned lastDigit = 0;
    bool dropped = false;
    const U256 max = U256::From(kMax);
    // Drop the digits that the scale forbids, then those that do not fit, several at a time: the
    // highest dropped digit decides the rounding, every lower one only whether it was exact.
    while (scale > Decimal::kMaxScale || U256::Cmp(value, max) > 0) {
        // With no fraction digits left, the loop can only still be running because the integer
        // part is above the maximum.
        if (scale == 0) return {0, 0, true};
        // First candidate for the number of digits to drop: the excess over scale 28. The size
        // estimate below may raise it.
        int k = scale > Decimal::kMaxScale ? scale - Decimal::kMaxScale : 0;
        const int bits = value.BitLength();
        if (bits > 97) {
            // 30103/100000 approximates log10(2). A value of 192 bits gives 95 * 30103 / 100000 =
            // 28 digits. Rounding down matters: an estimate that is too high would drop digits
            // that could have been kept, while one that is too low only costs another pass.
            const int atLeast = (bits - 97) * 30103 / 100000;  // digits of value / 2^96, rounded down
            if (atLeast > k) k = atLeast;
        }
        if (k < 1) k = 1;
        // Only fraction digits may be dropped, so k never takes the scale below 0.
        if (k > scale) k = scale;
        // 10^19 is the largest power of ten that fits the 64-bit divisor of DivSmall.
        if (k > 19) k = 19;
        const std::uint64_t div = static_cast<std::uint64_t>(kPow10[k]);
        const std::uint64_t below = static_cast<std::uint64_t>(kPow10[k - 1]);
        const std::uint64_t rem = value.DivSmall(div);
        // The digit that led the previous batch now lies below the new leading digit, so it only
        // counts as sticky.
        if (dropped) sticky = sticky || lastDigit != 0;
        sticky = sticky || (rem % below) != 0;
        // Splits the batch into its leading digit and the rest. Value 12350 at scale 30 has k = 2
        // and rem = 50, so lastDigit is 5 with nothing below; 123 is odd and later rounds to 124
        // at scale 28.
        lastDigit = static_cast<unsigned>(rem / below);
        dropped = true;
        scale -= k;
    }
    u128 m = value.Low();
    // Rounding happens once, after the last batch. Rounding in each pass could round twice and
    // turn a value just below a tie into one above it.
    if (dropped && RoundsUp(lastDigit, sticky, (m & 1) != 0, DecimalRounding::HalfEven)) {
        ++m;
        if (m > kMax) {
            // Only 2^96 itself: one more digit goes (its remainder, 6, rounds the quotient up).
            if (scale == 0) return {0, 0, true};
            const unsigned digit = static_cast<unsigned>(m % 10);
            m /= 10;
            --scale;
            if (RoundsUp(digit, true, (m & 1) != 0, DecimalRounding::HalfEven)) ++m;
        }
    }
    return {m, scale, false};
}

// Parsed digits: the significant digits as an integer, a power-of-ten exponent, and whether
// nonzero digits had to be left out of the integer (only for very long texts).
struct DigitsAccumulator {
    U256 digits;
    int exponent = 0;  // value = digits * 10^exponent
    int kept = 0;      // significant digits held in `digits`
    bool sticky = false;
    bool any = false;

    static constexpr int kKeep = 70;  // 10^70 < 2^256

    // Takes one digit character. "120.5" ends as digits 1205 with exponent -1, and "0.05" as
    // digits 5 with exponent -2.
    void Push(char c, bool fraction) {
        any = true;
        const unsigned d = static_cast<unsigned>(c - '0');
        // Leading zeros use none of the 70 places, but after the point they still move the
        // exponent.
        if (kept == 0 && d == 0) {
            if (fraction) --exponent;
            return;
        }
        // The result of MulSmall can be ignored here, since at most 70 digits are held and they
        // cannot pass 256 bits.
        if (kept < kKeep) {
            digits.MulSmall(10);
            digits = U256::Add(digits, U256::From(d));
            ++kept;
            if (fraction) --exponent;
        } else {
            sticky = sticky || d != 0;
            // An integer digit that is left out still makes the number ten times larger. A
            // fraction digit that is left out changes only sticky.
            if (!fraction) ++exponent;
        }
    }

    // Turns the collected digits into a Decimal. `extraExponent` is the written exponent, 0 for
    // the plain form. Returns nullopt when the value is too large, while one that is too small
    // becomes 0.
    std::optional<Decimal> Finish(bool negative, long long extraExponent) const {
        long long e = static_cast<long long>(exponent) + extraExponent;
        if (digits.IsZero()) {
            // Zero keeps the places it was written with ("0.00"), as far as a scale can hold them.
            const long long places = e < 0 ? (-e > Decimal::kMaxScale ? Decimal::kMaxScale : -e) : 0;
            return Decimal::FromParts(0, static_cast<int>(places), false);
        }
        U256 v = digits;
        if (e > 0) {
            // The digits are at least 1 here, so 10^41 is already far above the maximum. This also
            // bounds the loop below.
            if (e > 40) return std::nullopt;
            for (long long i = 0; i < e; ++i) {
                if (!v.MulSmall(10)) return std::nullopt;
            }
            if (U256::Cmp(v, U256::From(kMax)) > 0) return std::nullopt;
            return Decimal::FromParts(v.Low(), 0, negative);
        }
        long long scale = -e;
        // The digits are below 10^70, so a scale over 100 means a value under 10^-30. Leaving
        // early also keeps the scale within int for the cast below.
        if (scale > Decimal::kMaxScale + kKeep + 2) return Decimal();  // far below 10^-28
        const Fitted f = Fit(v, static_cast<int>(scale), sticky);
        if (f.overflow) return std::nullopt;
        return Decimal::FromParts(f.mantissa, f.scale, negative);
    }
};

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Writes digits from the end of the buffer backwards. A 128-bit value has at most 39 digits, so 48
// characters are enough. The do-while makes 0 come out as "0".
std::string DigitsOf(u128 v) {
    char buf[48];
    char* p = buf + sizeof buf;
    do {
        *--p = static_cast<char>('0' + static_cast<int>(v % 10));
        v /= 10;
    } while (v != 0);
    return std::string(p, buf + sizeof buf);
}

}  // namespace

// The checked way to build a value from parts; the private constructor it calls does not test the
// range. That constructor drops the sign of a zero mantissa, so no negative zero comes out.
Decimal Decimal::FromParts(u128 mantissa, int scale, bool negative) {
    if (mantissa > kMaxMantissa) throw DecimalError("decimal mantissa above 2^96 - 1");
    if (scale < 0 || scale > kMaxScale) throw DecimalError("decimal scale outside 0..28");
    return Decimal(mantissa, scale, negative);
}

std::optional<Decimal> Decimal::TryParsePlain(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false, signSeen = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        signSeen = true;
        s.remove_prefix(1);
    }
    if (!s.empty() && (s.back() == '+' || s.back() == '-')) {
        // A sign is accepted at one end only: "5-" is -5, but "-5-" fails.
        if (signSeen) return std::nullopt;
        negative = s.back() == '-';
        s.remove_suffix(1);
    }
    // A sign must touch the number: "- 5" and "5 -" are not numbers.
    if (s.empty() || IsSpace(s.front()) || IsSpace(s.back())) return std::nullopt;
    DigitsAccumulator acc;
    bool fraction = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            acc.Push(c, fraction);
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else if (c == ',' && !fraction && acc.any) {
            // digit group separator: only inside the integer part, after a digit
        } else {
            return std::nullopt;
        }
    }
    // Rejects texts without a digit, such as ".". Both "5." and ".5" pass.
    if (!acc.any) return std::nullopt;
    return acc.Finish(negative, 0);
}

std::optional<Decimal> Decimal::TryParseExponent(std::string_view text) {
    std::string_view s = Trim(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    DigitsAccumulator acc;
    bool fraction = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            acc.Push(c, fraction);
        } else if (c == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    if (!acc.any) return std::nullopt;
    long long exponent = 0;
    if (i < s.size()) {
        // After the digits only an exponent may follow, so a comma, a second point, an inner space
        // or a trailing sign fails here.
        if (s[i] != 'e' && s[i] != 'E') return std::nullopt;
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            expNegative = s[i] == '-';
            ++i;
        }
        // An exponent marker needs at least one digit: "1e" and "1e+" fail.
        if (i >= s.size()) return std::nullopt;
        for (; i < s.size(); ++i) {
            if (!IsDigit(s[i])) return std::nullopt;
            // Stops growing once it reaches 100000, so it is at most 999999 and a long run of
            // exponent digits cannot overflow. The remaining characters are still checked.
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        }
        if (expNegative) exponent = -exponent;
    }
    return acc.Finish(negative, exponent);
}

std::optional<Decimal> Decimal::TryParse(std::string_view text) {
    // The exponent form takes no digit groups, so "1,000" parses but "1,000e2" does not.
    if (text.find_first_of("eE") != std::string_view::npos) return TryParseExponent(text);
    return TryParsePlain(text);
}

Decimal Decimal::Parse(std::string_view text) {
    if (auto v = TryParse(text)) return *v;
    throw DecimalError("not a decimal number: \"" + std::string(text) + "\"");
}

Decimal Decimal::FromFloat(float value) {
    if (std::isnan(value)) throw DecimalError("cannot convert NaN to a decimal");
    if (std::isinf(value)) return value > 0 ? Max() : Min();
    if (value == 0.0f) return Decimal();
    // The float's exact value rounded to 7 significant digits (correctly rounded, locale-free).
    char buf[40];
    // Scientific form with 6 decimals means 7 significant digits. 0.95f becomes "9.500000e-01",
    // which parses to 0.9500000 and is normalized to 0.95. Widening to double is exact, so it adds
    // no rounding.
    const auto res =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::scientific, 6);
    const auto parsed = TryParseExponent(std::string_view(buf, static_cast<std::size_t>(res.ptr - buf)));
    if (!parsed) return value > 0 ? Max() : Min();  // beyond 2^96 - 1
    return parsed->Normalized();
}

std::string Decimal::ToString() const {
    std::string digits = DigitsOf(m_mantissa);
    if (m_scale > 0) {
        // Pads so that one digit stands before the point: mantissa 5 at scale 2 becomes "005",
        // then "0.05".
        if (digits.size() <= m_scale) digits.insert(0, m_scale - digits.size() + 1, '0');
        digits.insert(digits.size() - m_scale, 1, '.');
    }
    if (m_negative) digits.insert(0, 1, '-');
    return digits;
}

std::string Decimal::ToFixed(int decimals) const {
    if (decimals < 0 || decimals > kMaxScale) throw DecimalError("decimals outside 0..28");
    const Decimal r = Round(decimals, DecimalRounding::HalfAwayFromZero);
    // Pad the rounded value up to exactly `decimals` places.
    std::string digits = DigitsOf(r.m_mantissa);
    // Not negative, because Round never returns more than `decimals` places. 1234.5 with 2
    // decimals has pad 1: "12345" becomes "123450", then "1234.50".
    const int pad = decimals - r.m_scale;
    digits.append(static_cast<std::size_t>(pad), '0');
    if (decimals > 0) {
        if (digits.size() <= static_cast<std::size_t>(decimals))
            digits.insert(0, static_cast<std::size_t>(decimals) - digits.size() + 1, '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, '.');
    }
    // Takes the sign of the rounded value, so -0.004 with 2 decimals gives "0.00" without a minus.
    if (r.m_negative) digits.insert(0, 1, '-');
    return digits;
}

// Going through the text makes from_chars round once to the nearest double. Converting the
// mantissa and then dividing by a power of ten could round twice.
double Decimal::ToDouble() const {
    const std::string s = ToString();
    double d = 0;
    std::from_chars(s.data() + (m_negative ? 1 : 0), s.data() + s.size(), d);
    return m_negative ? -d : d;
}

std::int64_t Decimal::ToInt64() const {
    // Integer division cuts the fraction, so the result goes toward zero: -1.9 gives -1.
    const u128 whole = m_mantissa / kPow10[m_scale];
    constexpr u128 kLimit = static_cast<u128>(std::numeric_limits<std::int64_t>::max());
    if (m_negative) {
        // A magnitude of 2^63 is also above kLimit, and min() is then its exact value. The branch
        // keeps the negation below within range.
        if (whole > kLimit) return std::numeric_limits<std::int64_t>::min();
        return -static_cast<std::int64_t>(whole);
    }
    return whole > kLimit ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(whole);
}

// Negative `decimals` count as 0. A value that already has few enough places is returned as it is,
// without padding.
Decimal Decimal::Round(int decimals, DecimalRounding mode) const {
    if (decimals < 0) decimals = 0;
    if (decimals >= m_scale) return *this;
    const int drop = m_scale - decimals;
    const u128 div = kPow10[drop];
    u128 q = m_mantissa / div;
    const u128 rem = m_mantissa % div;
    // div is a power of ten of at least 10 and therefore even, so half is exact and a tie can be
    // tested by equality. For 2.5 to 0 places, q = 2 and rem = half = 5: HalfEven gives 2,
    // HalfAwayFromZero gives 3.
    const u128 half = div / 2;
    bool up = false;
    switch (mode) {
        case DecimalRounding::TowardZero:
            up = false;
            break;
        case DecimalRounding::HalfAwayFromZero:
            up = rem >= half;
            break;
        case DecimalRounding::HalfEven:
            up = rem > half || (rem == half && (q & 1) != 0);
            break;
    }
    if (up) ++q;  // cannot pass 2^96 - 1: q <= mantissa / 10
    return Decimal(q, decimals, m_negative);
}

Decimal Decimal::Normalized() const {
    u128 m = m_mantissa;
    int s = m_scale;
    // A zero mantissa also passes the test, so 0.00 ends as 0 with scale 0.
    while (s > 0 && m % 10 == 0) {
        m /= 10;
        --s;
    }
    return Decimal(m, s, m_negative);
}

// Returns a negative number, 0 or a positive number by value; the comparison operators in the
// header rest on it. Signs decide first, then the magnitudes at a common scale.
int Decimal::Compare(const Decimal& a, const Decimal& b) {
    const bool an = a.m_negative && a.m_mantissa != 0;
    const bool bn = b.m_negative && b.m_mantissa != 0;
    if (an != bn) {
        if (a.m_mantissa == 0 && b.m_mantissa == 0) return 0;
        return an ? -1 : 1;
    }
    int mag;
    if (a.m_scale == b.m_scale) {
        mag = a.m_mantissa < b.m_mantissa ? -1 : (a.m_mantissa > b.m_mantissa ? 1 : 0);
    } else if (a.m_scale < b.m_scale) {
        // The side with fewer places is scaled up, in 256 bits, so nothing is rounded: 1.0 against
        // 1.00 compares 10 * 10 with 100.
        mag = U256::Cmp(Scaled(a.m_mantissa, b.m_scale - a.m_scale), U256::From(b.m_mantissa));
    } else {
        mag = U256::Cmp(U256::From(a.m_mantissa), Scaled(b.m_mantissa, a.m_scale - b.m_scale));
    }
    // Of two negative values, the one with the larger magnitude is the smaller.
    return an ? -mag : mag;
}

namespace {

Decimal Saturated(bool negative) {
    return negative ? Decimal::Min() : Decimal::Max();
}

// Turns an overflow into the largest or smallest value, so sums and products do not throw on
// range.
Decimal FromFitted(const Fitted& f, bool negative) {
    if (f.overflow) return Saturated(negative);
    return Decimal::FromParts(f.mantissa, f.scale, negative);
}

}  // namespace

// Access to the parts for the arithmetic below.
struct DecimalAccess {
    // Addition and subtraction in one: `negateB` flips the sign of b. Equal signs add magnitudes;
    // different signs subtract the smaller from the larger and take the larger one's sign.
    static Decimal AddSigned(const Decimal& a, const Decimal& b, bool negateB) {
        const bool bNeg = negateB ? !b.m_negative : b.m_negative;
        const int scale = a.m_scale > b.m_scale ? a.m_scale : b.m_scale;
        // Fast path: same scale, both fit easily (96-bit values never overflow 128 bits here).
        if (a.m_scale == b.m_scale) {
            if (a.m_negative == bNeg) {
                const u128 sum = a.m_mantissa + b.m_mantissa;
                if (sum <= kMax) return Decimal(sum, scale, bNeg);
                // A sum just above 2^96 - 1 loses its last fraction digit to rounding, or
                // saturates when the scale is 0.
                return FromFitted(Fit(U256::From(sum), scale), bNeg);
            }
            // Equal magnitudes give zero at the common scale here: 1.50 - 1.50 is 0.00.
            if (a.m_mantissa >= b.m_mantissa)
                return Decimal(a.m_mantissa - b.m_mantissa, scale, a.m_negative);
            return Decimal(b.m_mantissa - a.m_mantissa, scale, bNeg);
        }
        // Both mantissas are brought to the larger scale: 1.5 + 0.25 becomes 150 + 25 at scale 2,
        // which is 1.75.
        const U256 av = Scaled(a.m_mantissa, scale - a.m_scale);
        const U256 bv = Scaled(b.m_mantissa, scale - b.m_scale);
        if (a.m_negative == bNeg) return FromFitted(Fit(U256::Add(av, bv), scale), bNeg);
        const int c = U256::Cmp(av, bv);
        // Equal values written with different scales give zero with scale 0.
        if (c == 0) return Decimal();
        if (c > 0) return FromFitted(Fit(U256::Sub(av, bv), scale), a.m_negative);
        return FromFitted(Fit(U256::Sub(bv, av), scale), bNeg);
    }

    static Decimal Multiply(const Decimal& a, const Decimal& b) {
        const bool negative = a.m_negative != b.m_negative;
        // Scales add up, so 1.15 * 1.15 is 115 * 115 = 13225 at scale 4, or 1.3225. The sum can
        // reach 56, which Fit brings back to 28.
        const int scale = a.m_scale + b.m_scale;
        if (a.m_mantissa == 0 || b.m_mantissa == 0)
            return Decimal(0, scale > Decimal::kMaxScale ? Decimal::kMaxScale : scale, false);
        // With both mantissas below 2^64, the product fits 128 bits and can be computed directly.
        // It is returned only if no rounding is needed.
        if ((a.m_mantissa >> 64) == 0 && (b.m_mantissa >> 64) == 0) {
            const u128 p = a.m_mantissa * b.m_mantissa;
            if (p <= kMax && scale <= Decimal::kMaxScale) return Decimal(p, scale, negative);
        }
        return FromFitted(Fit(U256::Mul(a.m_mantissa, b.m_mantissa), scale), negative);
    }

    static Decimal Divide(const Decimal& a, const Decimal& b) {
        if (b.m_mantissa == 0) throw DecimalError("decimal division by zero");
        const bool negative = a.m_negative != b.m_negative;
        if (a.m_mantissa == 0) return Decimal();
        // a / b = (ma / mb) * 10^e with e = sb - sa; long division produces digits after the point
        // until the quotient is exact, the scale reaches 28 or another digit would not fit.
        const int e = b.m_scale - a.m_scale;
        const u128 mb = b.m_mantissa;
        // 1 / 8 starts with q = 0 and r = 1. The steps add the digits 1, 2 and 5, and r reaches 0
        // with q = 125 at scale 3: 0.125.
        u128 q = a.m_mantissa / mb;
        u128 r = a.m_mantissa % mb;
        int digits = 0;
        while (true) {
            const int scale = digits - e;
            // An exact quotient can still have a negative scale. 6 / 0.5 starts as 6 / 5 with e =
            // 1 and needs one more digit, 12, to reach scale 0.
            if (r == 0 && scale >= 0) return Decimal(q, scale, negative);
            if (scale >= Decimal::kMaxScale) break;
            const u128 r10 = r * 10;
            // q stays within 96 bits and r below mb, so both products by 10 fit 128 bits.
            const u128 nq = q * 10 + r10 / mb;
            if (nq > kMax) break;
            q = nq;
            r = r10 % mb;
            ++digits;
        }
        int scale = digits - e;
        // The digits ran out of room before the units place was reached, so the integer part is
        // above the maximum.
        if (scale < 0) return Saturated(negative);
        // Round half to even on the next digit and whatever remains below it.
        const u128 r10 = r * 10;
        const unsigned next = static_cast<unsigned>(r10 / mb);
        const bool sticky = (r10 % mb) != 0;
        if (RoundsUp(next, sticky, (q & 1) != 0, DecimalRounding::HalfEven)) {
            ++q;
            // Rounding up can reach 2^96 exactly. Its last digit is then dropped as in Fit, or the
            // result saturates when no fraction digit is left.
            if (q > kMax) {
                if (scale == 0) return Saturated(negative);
                const unsigned digit = static_cast<unsigned>(q % 10);
                q /= 10;
                --scale;
                if (RoundsUp(digit, true, (q & 1) != 0, DecimalRounding::HalfEven)) ++q;
            }
        }
        return Decimal(q, scale, negative);
    }
};

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, b, false);
}
Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalAccess::AddSigned(a, b, true);
}
Decimal operator*(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Multiply(a, b);
}
Decimal operator/(const Decimal& a, const Decimal& b) {
    return DecimalAccess::Divide(a, b);
}

// Writes the ToString form, so the stream's precision setting has no effect on the digits.
std::ostream& operator<<(std::ostream& out, const Decimal& value) {
    return out << value.ToString();
}

Decimal Money::Add(const Decimal& a, const Decimal& b) {
    const Decimal sum = a + b;
    return sum > Decimal::Max() ? Decimal::Max() : sum;
}

// Both zero and negative differences return zero with scale 0, so 1.50 less 1.50 prints as "0" and
// not "0.00".
Decimal Money::SubtractToZero(const Decimal& a, const Decimal& b) {
    const Decimal d = a - b;
    return d <= Decimal() ? Decimal() : d;
}

// The factor is rounded to 7 digits before multiplying, so 1.1f acts as exactly 1.1 and 100 gives
// 110.0. A NaN factor throws, and an infinite one acts as the largest or smallest decimal.
Decimal Money::MultiplyByFloat(const Decimal& amount, float factor) {
    return amount * Decimal::FromFloat(factor);
}

Decimal Money::Clamp(const Decimal& value) {
    // Negative amounts become 0; others come back with their scale unchanged.
    if (value.IsNegative()) return Decimal();
    return value;
}
