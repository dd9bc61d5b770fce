// The depth limit of JSON texts from outside: the linear count of nesting, which brackets it
// counts (none inside strings), the edge of the limit, and what a refusal leaves behind.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/json/JsonText.h"

namespace {

// `depth` arrays nested around `inner`.
std::string Nested(std::size_t depth, const std::string& inner = "") {
    // `inner` ends up inside the deepest pair: Nested(2, "1") gives [[1]], and Nested(2) gives
    // [[]], which still counts as two levels.
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

// `depth` levels alternating objects and arrays: {"k":[{"k":[...]}]}.
std::string NestedMixed(std::size_t depth) {
    // The text is built from both ends, so the closers must come out in the reverse order of the
    // openers.
    std::string open, close;
    for (std::size_t i = 0; i < depth; ++i) {
        open += i % 2 == 0 ? "{\"k\":" : "[";
        // Inserting at the front puts the newest closer first. For depth 3 the openers are
        // {"k":[{"k": and the closers }]}, which gives {"k":[{"k":1}]}.
        close.insert(0, i % 2 == 0 ? "}" : "]");
    }
    // The 1 in the middle is needed at odd depths, where the deepest level is an object whose key
    // would otherwise have no value.
    return open + "1" + close;
}

TEST(JsonTextTest, NestingCountsBracketsOutsideStringsOnly) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t depth;
    };
    const std::vector<Case> cases = {
        {"a scalar", "42", 0},
        {"an empty array", "[]", 1},
        {"siblings do not add up", R"([[1],[2],{"a":[3]}])", 3},
        {"mixed objects and arrays", NestedMixed(10), 10},
        {"brackets inside a string", R"(["[[[[{{{{"])", 1},
        {"an escaped quote does not end the string", R"(["\"[[[["])", 1},
        {"an escaped backslash does end it", R"(["\\",[[]]])", 3},
        {"closing brackets inside a string", R"([["]]]]"],[]])", 2},
        {"keys with brackets", R"({"[{":{"}]":[]}})", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The count is the deepest point, not the number of brackets: [[1],[2],{"a":[3]}] opens
        // five but is never more than three deep.
        EXPECT_EQ(eng::JsonNesting(c.text), c.depth);
        nlohmann::json j;
        std::string error;
        // The parser has to accept the same texts, so a wrong count cannot be put down to a
        // malformed case.
        EXPECT_TRUE(eng::ParseJson(c.text, j, error)) << error;
    }
}

TEST(JsonTextTest, TheLimitIsSixtyFourLevels) {
    // The table below is written around 64 with literal depths, so the test stops here if the
    // constant changes.
    ASSERT_EQ(eng::kMaxJsonDepth, 64u);
    struct Case {
        std::string text;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {Nested(63), true},
        {Nested(64), true},
        {Nested(65), false},
        {NestedMixed(64), true},
        {NestedMixed(65), false},
        {Nested(64, R"("[[[[[[")"), true},  // brackets in a string at the deepest level
        {Nested(20000), false},             // a hostile reply
        {std::string(100000, '['), false},  // not even closed
        {std::string(100000, '{'), false},
    };
    for (const auto& c : cases) {
        // Some texts are 100000 characters long, so a failure shows just the first 80.
        SCOPED_TRACE(c.text.substr(0, 80));
        nlohmann::json j = "untouched";
        std::string error;
        EXPECT_EQ(eng::ParseJson(c.text, j, error), c.accepted) << error;
        if (!c.accepted) {
            // The unclosed texts are bad JSON as well, yet they get the depth message: the limit
            // is checked before the syntax matters.
            EXPECT_EQ(error, "nested deeper than 64 levels");
            EXPECT_EQ(j, "untouched");
        }
    }
    // The count stops at the first level past the limit.
    EXPECT_EQ(eng::JsonNesting(Nested(20000), 64), 65u);
    // With a limit above the real depth the scan runs to the end and gives the true count.
    EXPECT_EQ(eng::JsonNesting(Nested(20000), 30000), 20000u);
    // A caller may ask for another limit.
    nlohmann::json j;
    std::string error;
    EXPECT_TRUE(eng::ParseJson(Nested(3), j, error, 3));
    // Three levels fit a limit of 3 and four do not, and the message names the limit that was
    // passed in.
    EXPECT_FALSE(eng::ParseJson(Nested(4), j, error, 3));
    EXPECT_EQ(error, "nested deeper than 3 levels");
}

TEST(JsonTextTest, TextsThatAreNotJsonAreRefusedWithoutQuotingThem) {
    // Besides plain syntax errors this covers a number too large for a double and a string with a
    // byte that is not UTF-8.
    for (const std::string& text : {std::string("<html>secret-token</html>"), std::string("{\"a\":1,}"),
                                    std::string(""), std::string("[1e999999]"), std::string("\"\xff\"")}) {
        SCOPED_TRACE(text);
        nlohmann::ordered_json j = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(eng::ParseJson(text, j, error));
        EXPECT_EQ(error.rfind("not JSON: ", 0), 0u) << error;
        EXPECT_EQ(error.find("secret"), std::string::npos) << error;
        // The library's own parse errors quote the input after "last read", so that part must not
        // reach the caller.
        EXPECT_EQ(error.find("last read"), std::string::npos) << error;
        EXPECT_EQ(j, nlohmann::ordered_json({{"kept", true}}));
    }
}

TEST(JsonTextTest, OrderedValuesKeepTheirKeyOrder) {
    nlohmann::ordered_json j;
    std::string error;
    // Plain nlohmann::json would sort these keys to a, m, z; the ordered type has to keep them as
    // written.
    ASSERT_TRUE(eng::ParseJson(R"({"z":1,"a":[true,null],"m":"x"})", j, error)) << error;
    std::vector<std::string> keys;
    for (const auto& [k, v] : j.items()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"z", "a", "m"}));
}

}  // namespace
