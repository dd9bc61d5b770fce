// The cheat panel's field checks without widgets: out-of-range numbers replaced by the nearest
// bound, texts that are no value of the field (a letter, a number beyond the 32-bit type, a coin
// text the notation accepts but that reads as no number, coins beyond the money type) invalid,
// and apply enabled only while all eight fields are valid.
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "foundation/Decimal.h"
#include "game/debug/DebugPanelRules.h"

namespace {

using R = DebugPanelRules;

const R::Limits kLimits{40, 30, 60, 20};  // cars, player levels, RoadMax, matchRoadMax

struct Case {
    R::Field field;
    const char* text;
    bool valid;
    std::optional<std::string> replacement;
};

TEST(DebugPanelRulesTest, EachFieldChecksItsTextAndNamesTheNearestBound) {
    const Case cases[] = {
        {R::Level, "", true, std::nullopt},
        {R::Level, "0", true, "1"},
        {R::Level, "-4", true, "1"},
        {R::Level, "99999", true, "30"},
        {R::Level, "30", true, std::nullopt},
        {R::Car, "41", true, "40"},
        {R::Car, "0", true, "1"},
        {R::Stage, "0", true, "1"},
        {R::Stage, "61", true, "60"},
        {R::MatchLevel, "0", true, "1"},  // a match level of 0 would be no level
        {R::MatchLevel, "-1", true, "1"},
        {R::MatchLevel, "21", true, "20"},
        {R::Diamond, "12a", false, std::nullopt},
        {R::Diamond, "a", false, std::nullopt},
        {R::Diamond, "1.5", false, std::nullopt},
        {R::Diamond, "-3", true, "0"},
        {R::Diamond, " 7 ", true, std::nullopt},
        {R::Diamond, "2147483647", true, std::nullopt},
        // Beyond the 32-bit field: refused, never wrapped round or cut to the type's end.
        {R::Diamond, "99999999999", false, std::nullopt},
        {R::AdCoin, "2147483648", false, std::nullopt},
        {R::CarNum, "-2147483649", false, std::nullopt},
        {R::Level, "99999999999", false, std::nullopt},
        {R::Coin, "", true, std::nullopt},
        {R::Coin, "1.5k", true, std::nullopt},
        {R::Coin, "20aa", true, std::nullopt},
        {R::Coin, "007", true, std::nullopt},
        {R::Coin, "1.5", false, std::nullopt},   // decimals only with a unit
        {R::Coin, "1.5K", false, std::nullopt},  // units are lower-case
        {R::Coin, "-5", false, std::nullopt},
        // The notation's pattern takes "1.21.2k", which is no number.
        {R::Coin, "1.21.2k", false, std::nullopt},
        {R::Coin, "79228162514264337593543950335", true, std::nullopt},  // the money type's largest
        {R::Coin, "79228162514264337593543950336", false, std::nullopt},
        {R::Coin, "999999999999999ae", false, std::nullopt},
    };
    for (const Case& c : cases) {
        const R::Verdict v = R::Check(c.field, c.text, kLimits);
        EXPECT_EQ(v.valid, c.valid) << R::LogLabel(c.field) << " \"" << c.text << "\"";
        EXPECT_EQ(v.replacement, c.replacement) << R::LogLabel(c.field) << " \"" << c.text << "\"";
    }
}

// The coin check accepts exactly the texts the panel's pattern does: every text of up to five
// characters over digits, a dot and unit letters, compared with a regex engine (short texts only:
// on long digit runs such an engine takes exponential time, which the check must not).
TEST(DebugPanelRulesTest, TheCoinCheckAcceptsThePatternsLanguage) {
    const std::regex pattern(R::kCoinPattern);
    const std::string alphabet = "015.kabe";
    std::vector<std::string> texts = {""};
    for (std::size_t from = 0, len = 0; len < 5; ++len) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i)
            for (char c : alphabet) texts.push_back(texts[i] + c);
        from = to;
    }
    for (const char* extra :
         {"1ab", "1.5ae", "12.34t", "0.0k", "00.1k", "1.21.2k", "1..2k", ".5k", "5.k", "1kk"})
        texts.emplace_back(extra);
    for (const std::string& t : texts) EXPECT_EQ(R::MatchesCoinPattern(t), std::regex_match(t, pattern)) << t;
    // Long digit runs are answered at once, and a text past any money amount's length is refused.
    EXPECT_TRUE(R::MatchesCoinPattern(std::string(60, '7') + "k"));
    EXPECT_FALSE(R::MatchesCoinPattern(std::string(R::kMaxCoinChars + 1, '7')));
}

TEST(DebugPanelRulesTest, CoinTextsReadAsTheirAmounts) {
    EXPECT_EQ(R::CoinAmount("1.5k"), Decimal(1500));
    EXPECT_EQ(R::CoinAmount("3m"), Decimal(3000000));
    EXPECT_EQ(R::CoinAmount("0042"), Decimal(42));
    EXPECT_EQ(R::CoinAmount(""), std::nullopt);
    EXPECT_EQ(R::CoinAmount("1.21.2k"), std::nullopt);
}

TEST(DebugPanelRulesTest, ApplyIsEnabledOnlyWhileAllEightFieldsAreValid) {
    R rules;
    EXPECT_TRUE(rules.ApplyEnabled());
    EXPECT_FALSE(rules.SetValid(R::Diamond, false));
    EXPECT_FALSE(rules.SetValid(R::Coin, false));
    EXPECT_FALSE(rules.SetValid(R::Diamond, true));  // the coin field is still wrong
    EXPECT_TRUE(rules.SetValid(R::Coin, true));
    for (int f = 0; f < R::kFieldCount; ++f) {
        EXPECT_FALSE(rules.SetValid(R::Field(f), false)) << f;
        EXPECT_TRUE(rules.SetValid(R::Field(f), true)) << f;
    }
}

}  // namespace
