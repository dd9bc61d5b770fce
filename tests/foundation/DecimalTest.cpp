// Tests of the money type: both text forms, the canonical text, arithmetic and its rounding,
// saturation, and the float-to-7-digits conversion.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "foundation/Decimal.h"

namespace {

// 2^96 - 1, the largest mantissa, and at scale 0 also the largest value.
const char* const kMaxText = "79228162514264337593543950335";

// Shorthand for literals that must be valid. Bad text throws DecimalError and so fails the test
// that used it.
Decimal D(const char* text) {
    return Decimal::Parse(text);
}

// Results are compared as text, because == ignores the scale and would not tell "0.00" from "0".
TEST(DecimalParse, PlainForm) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    // A sign may stand before or after the digits, group commas are dropped, one side of the point
    // may be empty, and trailing zeros are kept as scale.
    const Case cases[] = {
        {"0", "0"},
        {"12", "12"},
        {"  -12.50  ", "-12.50"},
        {"+7", "7"},
        {"7-", "-7"},
        {"7+", "7"},
        {"1,234,567.25", "1234567.25"},
        {".5", "0.5"},
        {"5.", "5"},
        {"007.0100", "7.0100"},
        {"0.00", "0.00"},
        {kMaxText, kMaxText},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"0.0000000000000000000000000001", "0.0000000000000000000000000001"},
        // More places than a scale can hold: rounded half to even to 28 places.
        {"0.00000000000000000000000000015", "0.0000000000000000000000000002"},
        {"0.00000000000000000000000000025", "0.0000000000000000000000000002"},
        // More digits than 96 bits hold: the last ones are rounded away.
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        {"1.23456789012345678901234567891", "1.2345678901234567890123456789"},
    };
    for (const Case& c : cases) {
        auto v = Decimal::TryParsePlain(c.text);
        // Leaves the test on a failed parse, so that the empty optional is not read below.
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->ToString(), c.canonical) << c.text;
    }
    // The list includes 2^96, one past the maximum: text out of range is refused, whereas
    // arithmetic saturates. Exponents, inner spaces, a second sign and a leading comma are refused
    // too.
    for (const char* bad : {"", "  ", "-", ".", "1.2.3", "--1", "-1-", "1e5", "0x10", "1 2", "- 1", ",5",
                            "abc", "79228162514264337593543950336", "100000000000000000000000000000"}) {
        EXPECT_FALSE(Decimal::TryParsePlain(bad).has_value()) << bad;
    }
}

// The exponent moves the decimal point, and places beyond 28 are rounded away, so 1e-40 becomes a
// zero with 28 places. Text without an exponent is accepted as well.
TEST(DecimalParse, ExponentForm) {
    struct Case {
        const char* text;
        const char* canonical;
    };
    const Case cases[] = {
        {"1.5e20", "150000000000000000000"},
        {"2.5E+20", "250000000000000000000"},
        {" -3e-2 ", "-0.03"},
        {"1e0", "1"},
        {"7.9228162514264337593543950335E28", kMaxText},
        {"1e-40", "0.0000000000000000000000000000"},
        {"12", "12"},
    };
    for (const Case& c : cases) {
        auto v = Decimal::TryParseExponent(c.text);
        ASSERT_TRUE(v.has_value()) << c.text;
        EXPECT_EQ(v->ToString(), c.canonical) << c.text;
    }
    // 8e28 is just over the maximum of about 7.92e28, and so is refused. Unlike the plain form,
    // this one takes no group commas.
    for (const char* bad : {"1e40", "8e28", "1,000e2", "e5", "1e", "1e+", "1.5e2.5", "5e-", "1e5-", "1 e5"}) {
        EXPECT_FALSE(Decimal::TryParseExponent(bad).has_value()) << bad;
    }
    // TryParse picks the form by the letter e.
    EXPECT_EQ(D("2.5E+20"), D("250000000000000000000"));
    EXPECT_FALSE(Decimal::TryParse("1e40").has_value());
    // The plain form would accept the comma, but the letter e has already chosen the exponent
    // form, which does not.
    EXPECT_FALSE(Decimal::TryParse("1,000e2").has_value());
    // Parse throws where TryParse returns an empty optional.
    EXPECT_THROW(Decimal::Parse("twelve"), DecimalError);
}

// Mantissa, scale and sign are compared one by one, because value equality would let "1.50" come
// back as "1.5".
TEST(DecimalText, CanonicalRoundTripKeepsMantissaAndScale) {
    for (const char* text : {"0", "0.00", "1.50", "-0.001", "123456789.123456789", kMaxText,
                             "-7.9228162514264337593543950335", "0.0000000000000000000000000001"}) {
        const Decimal v = D(text);
        const Decimal back = D(v.ToString().c_str());
        EXPECT_EQ(back.Mantissa(), v.Mantissa()) << text;
        EXPECT_EQ(back.Scale(), v.Scale()) << text;
        EXPECT_EQ(back.IsNegative(), v.IsNegative()) << text;
    }
}

// Missing places are filled with zeros and extra ones are rounded, with a tie going to the larger
// magnitude.
TEST(DecimalText, FixedPlacesRoundHalfAwayFromZero) {
    EXPECT_EQ(D("1234.5").ToFixed(2), "1234.50");
    EXPECT_EQ(D("1.234").ToFixed(2), "1.23");
    EXPECT_EQ(D("1.235").ToFixed(2), "1.24");
    EXPECT_EQ(D("-1.235").ToFixed(2), "-1.24");
    // The carry runs through all the digits, so the result has one digit more than the whole part
    // it came from.
    EXPECT_EQ(D("999.6").ToFixed(0), "1000");
    EXPECT_EQ(D("1.5").ToFixed(0), "2");
    EXPECT_EQ(D("0.004").ToFixed(2), "0.00");
    // A negative value that rounds to zero loses its sign.
    EXPECT_EQ(D("-0.004").ToFixed(2), "0.00");
    EXPECT_EQ(Decimal(7).ToFixed(3), "7.000");
}

// 1.0 is mantissa 10 at scale 1 and 1.00 is 100 at scale 2. They are equal because the scales are
// aligned before comparing.
TEST(DecimalCompare, ByValueAcrossScalesAndSigns) {
    EXPECT_EQ(D("1.0"), D("1.00"));
    EXPECT_EQ(D("0"), D("-0.000"));
    EXPECT_LT(D("-1"), D("0.5"));
    // Between two negatives the larger magnitude is the smaller value.
    EXPECT_LT(D("-2"), D("-1.99"));
    // The two differ only in the 28th place, which a comparison through double would lose.
    EXPECT_GT(D("1.0000000000000000000000000001"), Decimal(1));
    // Aligning scales here passes 128 bits.
    EXPECT_GT(Decimal::Max(), D("7.9228162514264337593543950335"));
    EXPECT_LT(D("0.0000000000000000000000000001"), Decimal::Max());
    EXPECT_EQ(Decimal::Max().ToString(), kMaxText);
}

// A sum keeps the larger scale of its two sides, a product adds the scales, and a quotient has no
// needless trailing zeros.
TEST(DecimalArithmetic, ExactWhenTheResultFits) {
    EXPECT_EQ((D("0.1") + D("0.2")).ToString(), "0.3");
    EXPECT_EQ((D("1.5") + D("2.25")).ToString(), "3.75");
    EXPECT_EQ((D("1") - D("1.001")).ToString(), "-0.001");
    // Compared by value, so the scale that the zero is left with does not matter.
    EXPECT_EQ((D("-2.5") + D("2.5")), Decimal(0));
    // 125 x 2 = 250 at scale 2 + 1 = 3, hence the trailing zero.
    EXPECT_EQ((D("1.25") * D("-0.2")).ToString(), "-0.250");
    EXPECT_EQ((D("100") * D("1.520875")).ToString(), "152.087500");
    EXPECT_EQ((Decimal(1) / Decimal(8)).ToString(), "0.125");
    EXPECT_EQ((D("10") / D("4")).ToString(), "2.5");
    EXPECT_EQ((D("1000000") / D("0.001")).ToString(), "1000000000");
    EXPECT_EQ((D("-7.5") / D("2.5")).ToString(), "-3");
    // Large integers: the sum of many earnings of the top of the range stays exact.
    EXPECT_EQ((D("39614081257132168796771975167") + D("39614081257132168796771975168")).ToString(), kMaxText);
}

TEST(DecimalArithmetic, RoundsHalfToEvenWhenTheResultDoesNotFit) {
    // 1/3 keeps as many digits as fit 96 bits at scale 28.
    EXPECT_EQ((Decimal(1) / Decimal(3)).ToString(), "0.3333333333333333333333333333");
    EXPECT_EQ((Decimal(2) / Decimal(3)).ToString(), "0.6666666666666666666666666667");
    // With the digit before the point this has 29 digits, which still fit because 3.33e28 is below
    // 2^96.
    EXPECT_EQ((Decimal(10) / Decimal(3)).ToString(), "3.3333333333333333333333333333");
    // A product with more than 28 places is cut to 28, half to even.
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000015")).ToString(), "0.0000000000000000000000000002");
    // The exact product is 2.5 units of the 28th place, a tie that goes down to the even 2. Its
    // neighbours, 1.5 and 3.5 units, go up to 2 and 4.
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000025")).ToString(), "0.0000000000000000000000000002");
    EXPECT_EQ((D("0.00000000000001") * D("0.000000000000035")).ToString(), "0.0000000000000000000000000004");
    // A product whose digits pass 96 bits loses places from the right.
    EXPECT_EQ((D("1.0000000000000000000000000001") * D("1.0000000000000000000000000001")).ToString(),
              "1.0000000000000000000000000002");
    EXPECT_EQ((Decimal::Max() * D("0.5")).ToString(), "39614081257132168796771975168");  // .5 -> even
    // A sum across scales that passes 96 bits.
    EXPECT_EQ((Decimal::Max() - D("0.5")).ToString(), "79228162514264337593543950334");  // ...334.5 -> even
    // The exact sum ends in 334.5 and would need a mantissa over 96 bits, so the last place is
    // rounded off. The tie stays at 334, and in the next case 333.5 goes up to 334.
    EXPECT_EQ((D("79228162514264337593543950334") + D("0.5")).ToString(), "79228162514264337593543950334");
    EXPECT_EQ((D("79228162514264337593543950333") + D("0.5")).ToString(), "79228162514264337593543950334");
}

// Truncate cuts towards zero, and Round takes a tie to the even digit unless told otherwise.
TEST(DecimalArithmetic, TruncateRoundAndConversions) {
    EXPECT_EQ(D("12.99").Truncate().ToString(), "12");
    EXPECT_EQ(D("-12.99").Truncate().ToString(), "-12");
    EXPECT_EQ(D("2.5").Round(0).ToString(), "2");
    EXPECT_EQ(D("3.5").Round(0).ToString(), "4");
    EXPECT_EQ(D("2.5").Round(0, DecimalRounding::HalfAwayFromZero).ToString(), "3");
    EXPECT_EQ(D("1.500").Normalized().ToString(), "1.5");
    EXPECT_EQ(D("-12.99").ToInt64(), -12);
    // A value too large for 64 bits is held at the end of the range instead of wrapping.
    EXPECT_EQ(Decimal::Max().ToInt64(), INT64_MAX);
    EXPECT_DOUBLE_EQ(D("-1234.5").ToDouble(), -1234.5);
    EXPECT_THROW(Decimal(1) / Decimal(0), DecimalError);
    // Parts out of range are an error and do not saturate: the mantissa may be at most 2^96 - 1
    // and the scale at most 28.
    EXPECT_THROW(Decimal::FromParts(Decimal::kMaxMantissa + 1, 0, false), DecimalError);
    EXPECT_THROW(Decimal::FromParts(1, 29, false), DecimalError);
    // INT64_MIN has no positive counterpart in 64 bits, so its magnitude cannot be had by a plain
    // negation.
    EXPECT_EQ(Decimal(INT64_MIN).ToString(), "-9223372036854775808");
}

// Overflow gives Max or Min according to the sign of the true result, for all four operators.
TEST(DecimalArithmetic, ResultsPastTheMaximumSaturate) {
    EXPECT_EQ(Decimal::Max() + Decimal(1), Decimal::Max());
    EXPECT_EQ(Decimal::Max() * Decimal(2), Decimal::Max());
    EXPECT_EQ(Decimal::Min() - Decimal(1), Decimal::Min());
    EXPECT_EQ(Decimal::Max() * Decimal(-2), Decimal::Min());
    EXPECT_EQ(Decimal::Max() / D("0.5"), Decimal::Max());
    EXPECT_EQ(Decimal::Max() / D("-0.0000000000000000000000000001"), Decimal::Min());
    // Rounding up to 2^96 itself does not wrap: 79228162514264337593543950335.5 saturates.
    EXPECT_EQ(Decimal::Max() + D("0.5"), Decimal::Max());
    // Here the exact sum rounds down to the maximum, so the limit is reached by rounding alone.
    EXPECT_EQ(Decimal::Max() + D("0.4"), Decimal::Max());
}

// Seven digits are enough to drop the binary noise of a float, so 0.1f becomes 0.1 and not the
// longer value it really holds.
TEST(DecimalFloat, SevenSignificantDigits) {
    float f = 1.15f;
    float cube = 1.0f;
    for (int i = 0; i < 3; ++i) cube *= f;
    EXPECT_EQ(Decimal::FromFloat(cube).ToString(), "1.520875");
    EXPECT_EQ(Decimal::FromFloat(1.0f - 0.05f).ToString(), "0.95");
    EXPECT_EQ(Decimal::FromFloat(0.1f).ToString(), "0.1");
    EXPECT_EQ(Decimal::FromFloat(1.0f).ToString(), "1");
    EXPECT_EQ(Decimal::FromFloat(-2.5f).ToString(), "-2.5");
    // The nearest float is 123456792, and seven digits of it with the rest filled by zeros give
    // 123456800.
    EXPECT_EQ(Decimal::FromFloat(123456789.0f).ToString(), "123456800");
    EXPECT_EQ(Decimal::FromFloat(0.0f).ToString(), "0");
    // Far below the 28th place, so it becomes zero. Values beyond the range, infinity included,
    // saturate, while NaN has no side to go to and throws.
    EXPECT_EQ(Decimal::FromFloat(1e-30f), Decimal(0));
    EXPECT_EQ(Decimal::FromFloat(1e30f), Decimal::Max());
    EXPECT_EQ(Decimal::FromFloat(-INFINITY), Decimal::Min());
    EXPECT_THROW(Decimal::FromFloat(NAN), DecimalError);
}

// Amounts stay between zero and the maximum: adding stops at the top, subtracting stops at zero.
TEST(Money, SaturatesAtTheMaximumAndClampsAtZero) {
    // Leaves room for 10 more, so adding 50 passes the maximum by 40.
    const Decimal nearMax = Decimal::Max() - Decimal(10);
    EXPECT_EQ(Money::Add(nearMax, Decimal(50)), Decimal::Max());
    EXPECT_EQ(Money::Add(Decimal::Max(), Decimal::Max()), Decimal::Max());
    EXPECT_EQ(Money::Add(Decimal(20000), Decimal(150)), Decimal(20150));
    EXPECT_EQ(Money::SubtractToZero(Decimal(300), Decimal(500)), Decimal(0));
    // Equality treats -0 as 0, so the sign has to be checked separately.
    EXPECT_FALSE(Money::SubtractToZero(Decimal(300), Decimal(500)).IsNegative());
    EXPECT_EQ(Money::SubtractToZero(Decimal(300), Decimal(300)), Decimal(0));
    EXPECT_EQ(Money::SubtractToZero(Decimal(300), D("0.5")).ToString(), "299.5");
    // The factor is first cut to seven digits, 1.520875, and then multiplied exactly. Its six
    // places stay in the result.
    EXPECT_EQ(Money::MultiplyByFloat(Decimal(100), 1.15f * 1.15f * 1.15f).ToString(), "152.087500");
    EXPECT_EQ(Money::MultiplyByFloat(Decimal(200), 1.0f - 0.05f), Decimal(190));
    EXPECT_EQ(Money::MultiplyByFloat(Decimal::Max(), 5.0f), Decimal::Max());
    EXPECT_EQ(Money::Clamp(Decimal(-5)), Decimal(0));
    EXPECT_EQ(Money::Clamp(Decimal(5)), Decimal(5));
}

}  // namespace
