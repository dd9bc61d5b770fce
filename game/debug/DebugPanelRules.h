// DebugPanelRules: the rules of the tester's cheat panel, without its widgets. Eight fields
// (highest car, player level, stage, coins, diamonds, a car count, ad coins, match level) are
// checked on every change: an empty text is valid; a text that is no integer of the field's
// 32-bit type (a letter, "99999999999") is invalid, never wrapped or cut to the type's range; a
// number outside the field's range is to be replaced in the field by its nearest bound. The coin
// field takes money notation ("1.5k", "20aa") matching kCoinPattern and must also read as an
// amount within the money type ("1.21.2k" matches the pattern but is no number). Apply is enabled
// only while all eight fields are valid; Apply writes the non-empty fields into the live player
// state in the panel's order, logging each with its label and announcing it on the bus.
#pragma once

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/Decimal.h"

class DebugPanelRules {
public:
    enum Field { Car, Level, Stage, Coin, Diamond, CarNum, AdCoin, MatchLevel, kFieldCount };
    using Texts = std::array<std::string, kFieldCount>;

    // The money notation the coin field accepts, exactly as the panel gives it.
    static constexpr const char* kCoinPattern =
        "^(((([0-9]+\\.[0-9]*[1-9][0-9]*)|([0-9]*[1-9][0-9]*\\.[0-9]+)|([0-9]*[1-9][0-9]*))+"
        "(k|m|b|t|aa|ab|ac|ad|ae))|([0-9]*))$";
    static constexpr glm::vec4 rightColor{0.40784314f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 wrongColor{1.0f, 0.0f, 0.0f, 1.0f};

    // The upper bounds of the ranges: rows of "car" and "UserLevelData", "conf" RoadMax and
    // matchRoadMax.
    struct Limits {
        int maxCarCount = 1;
        int maxPlayerLv = 1;
        int roadMax = 1;
        int matchRoadMax = 1;
    };
    // The limits of the loaded tables.
    static Limits LoadedLimits();

    struct Verdict {
        bool valid = true;
        // The text the field is to show instead (the nearest bound), when the number was outside.
        std::optional<std::string> replacement;
    };
    // The check of one field's text.
    static Verdict Check(Field field, std::string_view text, const Limits& limits);
    // A decimal integer of the 32-bit range, with an optional sign and blanks around it.
    static std::optional<std::int32_t> ParseInt(std::string_view text);
    // The longest coin text read: a money amount needs far fewer characters.
    static constexpr std::size_t kMaxCoinChars = 64;
    // Whether the text is of kCoinPattern's language (and no longer than kMaxCoinChars), checked
    // without a regex engine: a backtracking one takes exponential time on a long run of digits
    // against this pattern, and a tester's paste would stall the game.
    static bool MatchesCoinPattern(std::string_view text);
    // The coin amount of a text the coin field accepts; none for an empty text, one the pattern
    // refuses, one that is no number and one beyond the money type.
    static std::optional<Decimal> CoinAmount(std::string_view text);

    // The label Apply logs a field with ("Car:", "Level:", ...).
    static const char* LogLabel(Field field);

    // The validity flags (all true at first) and the apply switch that follows them.
    bool SetValid(Field field, bool valid);
    bool IsValid(Field field) const { return m_valid[size_t(field)]; }
    bool ApplyEnabled() const;

    // Writes the non-empty fields into the live player state, in field order: the highest car
    // (and the car-model unlock check of that kind); a level that differs (the check of the player
    // level kind, experience 0, the main page's slots beyond the level's count removed with their
    // cars, "RefreshPlayerExp" and "RefreshCarList"); the stage ("ChangeLevel",
    // "RefreshEndlessNum"); coins and diamonds ("RefreshMoneyDiamondText" each); the car count is
    // only logged; ad coins are added; the match level (at least 1). A field that does not pass
    // its check is skipped with a warning.
    static void Apply(const Texts& texts, const Limits& limits);

private:
    std::array<bool, kFieldCount> m_valid{true, true, true, true, true, true, true, true};
};
