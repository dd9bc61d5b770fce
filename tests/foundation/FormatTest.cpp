/*
 * Checks how amounts, times, lists and translated texts are turned into strings and read back.
 * Most tests are tables or short lists of input and expected output, run against static functions.
 * The language, the country and the loaded translation table are set through static calls too, so
 * in those tests the order of the lines decides the result.
 */
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/TextFormat.h"

namespace {

class FormatTest : public FoundationTest {};

// Exact for n from 0 to 28. From 29 on the product passes the maximum and saturates.
Decimal Pow10(int n) {
    Decimal v(1);
    for (int i = 0; i < n; ++i) v *= Decimal(10);
    return v;
}

// Amounts under 1000 are written whole with no unit. Above that the largest unit that fits is
// chosen, and then the quotient is rounded to fixNum places.
TEST_F(FormatTest, FormatMoneyTable) {
    struct Case {
        Decimal amount;
        int fixNum;
        const char* text;
    };
    // Units go up by 1000 as far as ad, at 10^24. Since ae is at 10^26, 10^25 is still 10.00ad,
    // and the maximum, about 7.9228e28, gives 792.28ae.
    const std::vector<Case> cases = {
        {Decimal(1234), 2, "1.23k"},
        {Decimal(1000000), 2, "1.00m"},
        {Decimal(999999), 2, "1000.00k"},  // the unit is chosen before rounding
        {Decimal::Parse("999.6"), 2, "1000"},
        {Decimal(999), 2, "999"},
        {Decimal(0), 2, "0"},
        {Decimal(1500), 0, "2k"},  // half away from zero, no decimal point
        {Decimal(2500), 0, "3k"},
        {Decimal(1005), 2, "1.01k"},
        {Decimal::Parse("-1234.5"), 2, "-1235"},  // negative: whole, no unit
        {Pow10(9) * Decimal(7), 1, "7.0b"},
        {Pow10(12), 2, "1.00t"},
        {Pow10(15), 2, "1.00aa"},
        {Pow10(18) * Decimal(2), 2, "2.00ab"},
        {Pow10(21), 2, "1.00ac"},
        {Pow10(25), 2, "10.00ad"},
        {Pow10(26), 2, "1.00ae"},  // ae is one hundred times ad
        {Decimal::Max(), 2, "792.28ae"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GameTool::FormatMoney(c.amount, c.fixNum), c.text)
            << c.amount.ToString() << " / " << c.fixNum;
}

// Reads a number and multiplies it by its unit, so "2ab" is 2 x 10^18. Text without a unit is
// taken as it is.
TEST_F(FormatTest, ParseMoneyTable) {
    struct Case {
        const char* text;
        Decimal amount;
    };
    const std::vector<Case> cases = {
        {"1.5k", Decimal(1500)},          {"1.23k", Decimal(1230)},      {"2ab", Pow10(18) * Decimal(2)},
        {"1000", Decimal(1000)},          {"3m", Decimal(3000000)},      {"1.00ae", Pow10(26)},
        {"0.5t", Pow10(12) / Decimal(2)}, {"7b", Pow10(9) * Decimal(7)},
    };
    for (const auto& c : cases) EXPECT_EQ(GameTool::ParseMoney(c.text), c.amount) << c.text;
    // Formatting to two places drops the 4, so the round trip gives 1230 and not 1234.
    EXPECT_EQ(GameTool::ParseMoney(GameTool::FormatMoney(Decimal(1234), 2)), Decimal(1230));
    EXPECT_THROW(GameTool::ParseMoney("abc"), DecimalError);
    EXPECT_THROW(GameTool::ParseMoney("1.5K"), DecimalError);  // units are lower-case
}

TEST_F(FormatTest, MoneyAndDistanceOnWidgets) {
    // The helpers take a pointer to the widget and here need nothing from it but SetText.
    struct Label {
        std::string text;
        void SetText(std::string t) { text = std::move(t); }
    } label;
    // The last argument says where the extra text goes: false puts it before the amount, true
    // after it.
    GameTool::SetMoneyText(&label, Decimal(5000), 1, "+", false);
    EXPECT_EQ(label.text, "+5.0k");
    GameTool::SetMoneyText(&label, Decimal(5000), 1, "/s", true);
    EXPECT_EQ(label.text, "5.0k/s");
    // The fraction is cut off, not rounded: 123.9 gives 123.
    GameTool::SetDistanceText(&label, 123.9f, 2);
    EXPECT_EQ(label.text, "123m");
}

TEST_F(FormatTest, CompositeFormats) {
    EXPECT_EQ(TextFormat::Format("{0}-{1:D2}", {2026, 3}), "2026-03");
    // D2 pads the digits to two and does not count the sign.
    EXPECT_EQ(TextFormat::Format("{0:D2}", {-5}), "-05");
    EXPECT_EQ(TextFormat::Format("{0:D2}", {123}), "123");
    // Doubled braces stand for one literal brace, so this is an opening brace, the value and a
    // closing brace.
    EXPECT_EQ(TextFormat::Format("{{{0}}}", {"x"}), "{x}");
    EXPECT_EQ(TextFormat::Format("{1} {0}", {Decimal::Parse("1.50"), 0.5f}), "0.5 1.50");
    EXPECT_EQ(TextFormat::Format("no placeholders", {}), "no placeholders");
    // Outside text is a value, never part of the pattern.
    EXPECT_EQ(TextFormat::Format("Hello {0}!", {"{1}{0:D9}"}), "Hello {1}{0:D9}!");
}

// A pattern that cannot be applied comes back unchanged and is logged, and nothing is thrown.
TEST_F(FormatTest, BadPatternsLeaveTheTextAndLog) {
    eng::LogCapture log;
    for (const char* p : {"{1} of {0}", "{0", "}", "{x}", "{0:N2}"})
        EXPECT_EQ(TextFormat::Format(p, {5}), p) << p;
    EXPECT_EQ(TextFormat::Format("{0:D2}", {"text"}), "{0:D2}");
    EXPECT_EQ(TextFormat::Format("{0:D2}", {1.5}), "{0:D2}");
    // Five patterns from the loop and the two D2 cases below it, with one log entry each.
    EXPECT_EQ(log.Count("text format"), 7u);
}

TEST_F(FormatTest, TimeTexts) {
    EXPECT_EQ(CommonTool::FormatMinSec(59), "00:59");
    // Minutes run on past 59, because this form has no hours to carry into.
    EXPECT_EQ(CommonTool::FormatMinSec(3600), "60:00");
    EXPECT_EQ(CommonTool::FormatHourMinSec(3661), "01:01:01");
    EXPECT_EQ(CommonTool::FormatHourMinSec(0), "00:00:00");
    // The fixture's clock is set by hand, so the expected text does not depend on the real time.
    clock->Set(eng::DateTime(2026, 7, 4, 9, 5, 3));
    EXPECT_EQ(CommonTool::NowText(), "2026-07-04 09:05:03");
}

// An empty item between or after separators counts as 0 or "". Wholly empty text differs: the
// array form returns nothing, the list form a single 0.
TEST_F(FormatTest, SplitOperations) {
    EXPECT_EQ(CommonTool::SplitToIntArray("1,,3", ','), (std::vector<int>{1, 0, 3}));
    EXPECT_TRUE(CommonTool::SplitToIntArray("", ',').empty());
    EXPECT_EQ(CommonTool::SplitToIntList("", ','), std::vector<int>{0});
    EXPECT_EQ(CommonTool::SplitToIntList("4|-5", '|'), (std::vector<int>{4, -5}));
    EXPECT_EQ(CommonTool::SplitToFloatArray("0.5, 2,", ','), (std::vector<float>{0.5f, 2.0f, 0.0f}));
    EXPECT_EQ(CommonTool::SplitToStringArray("a|b||", '|'), (std::vector<std::string>{"a", "b", "", ""}));
    EXPECT_THROW(CommonTool::SplitToIntArray("1,x", ','), TextParseError);
}

// Empty text is read as zero and spaces around a number are ignored, but malformed text throws
// TextParseError.
TEST_F(FormatTest, ParseOperations) {
    EXPECT_EQ(CommonTool::ParseInt(""), 0);
    EXPECT_EQ(CommonTool::ParseInt(" -12 "), -12);
    EXPECT_FLOAT_EQ(CommonTool::ParseFloat("+1.25"), 1.25f);
    EXPECT_EQ(CommonTool::ParseDecimal(" 12.50 "), Decimal::Parse("12.5"));
    EXPECT_EQ(CommonTool::ParseDecimal(""), Decimal(0));
    EXPECT_THROW(CommonTool::ParseInt("1.5"), TextParseError);
    EXPECT_THROW(CommonTool::ParseFloat("one"), TextParseError);
    EXPECT_THROW(CommonTool::ParseDecimal("1..2"), TextParseError);
}

TEST_F(FormatTest, LocalizedTextsFollowTheLanguageAndFormatValues) {
    // A tab-separated table with one column for each language, and the current language picks the
    // column.
    TableReader::LoadFromText(
        "key\tChinese\tEnglish\tFrançais\tRussian\n"
        "hello\t你好{0}\tHello {0}\tBonjour {0}\tПривет {0}\n"
        "plain\t中\tplain\tplat\tпросто\n",
        "translation");
    CommonTool::SetCurLanguage(LanguageType::French);
    EXPECT_EQ(CommonTool::GetLocalText("hello", {"Ana"}), "Bonjour Ana");
    CommonTool::SetCurLanguage(LanguageType::English);
    // The value looks like a placeholder but is inserted as it is, not filled in again.
    EXPECT_EQ(CommonTool::GetText("hello", {"{0}"}), "Hello {0}");
    EXPECT_EQ(CommonTool::GetLocalText("hello"), "Hello {0}");  // no values: unformatted
    EXPECT_EQ(CommonTool::GetLocalText("plain", {}), "plain");
    struct Label {
        std::string text;
        void SetText(std::string t) { text = std::move(t); }
    } label;
    CommonTool::SetCurLanguage(LanguageType::Chinese);
    GameTool::SetLocalText(&label, "hello", {3});
    EXPECT_EQ(label.text, "你好3");
    // The language is held outside the test object, so it is put on English again at the end.
    CommonTool::SetCurLanguage(LanguageType::English);
}

// Region 1 goes with China and 2 with everything else. A country that is set wins over the
// language, and an empty one leaves the choice to the language.
TEST_F(FormatTest, LanguageRegionPrefersTheServersCountry) {
    CommonTool::SetCurLanguage(LanguageType::Chinese);
    EXPECT_EQ(SaveTool::GetLanguageRegion(), 1);
    SaveTool::SetCountry("其他");
    EXPECT_EQ(SaveTool::GetLanguageRegion(), 2);
    CommonTool::SetCurLanguage(LanguageType::English);
    SaveTool::SetCountry("中国");
    EXPECT_EQ(SaveTool::GetLanguageRegion(), 1);
    SaveTool::SetCountry("");
    EXPECT_EQ(SaveTool::GetLanguageRegion(), 2);
    EXPECT_EQ(SaveTool::GetCountryCode(), "");
}

}  // namespace
