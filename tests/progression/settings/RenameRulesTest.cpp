// The device's rename checks and the reading of the server's verdict: the units (a "?" and any
// character the ASCII encoder cannot keep count 2), the length before the characters, the
// allowed characters after UTF-8 decoding, and STATE read as an integer.
#include <gtest/gtest.h>

#include <string>

#include "progression/settings/RenameRules.h"

namespace {

TEST(RenameRules, NamesAreCheckedByLengthInUnitsThenByTheirCharacters) {
    struct Case {
        std::string name;
        int units;
        const char* key;  // "" accepted
    };
    const std::string six = "赛车手真厉害";  // six CJK ideographs
    const Case cases[] = {
        {"", 0, "renameClientShort"},
        {"abc", 3, "renameClientShort"},
        {"abcd", 4, ""},
        {"abcdefghijkl", 12, ""},
        {"abcdefghijklm", 13, "renameClientLong"},
        {six, 12, ""},
        {six + "啊", 14, "renameClientLong"},
        {"ab cd", 5, "renameClientLegal"},
        {"ab-cd", 5, "renameClientLegal"},
        {"Racer_01", 8, ""},
        {"a?b", 4, "renameClientLegal"},                 // a literal "?" counts 2
        {"ab?", 4, "renameClientLegal"},                 // and the length passes, the pattern does not
        {"a?", 3, "renameClientShort"},                  // the length goes first
        {"éab", 4, "renameClientLegal"},                 // a Latin letter beyond ASCII
        {"ab\xF0\x9F\x9A\x97", 6, "renameClientLegal"},  // a character beyond the basic plane counts 4
        {"abcd\xff", 6, "renameClientLegal"},            // a byte that is no UTF-8 (read as U+FFFD)
        {"龥一ab", 6, ""},                               // both ends of the ideograph range
        {"\xE9\xBE\xA6"
         "abc",
         5, "renameClientLegal"},  // U+9FA6, just past it
        {"<color=red>x", 12, "renameClientLegal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RenameRules::GetNameUnits(c.name), c.units);
        EXPECT_EQ(RenameRules::CheckName(c.name), c.key);
    }
}

TEST(RenameRules, TheVerdictIsStateReadAsAnInteger) {
    using K = RenameRules::Verdict::Kind;
    struct Case {
        const char* reply;
        K kind;
        const char* code;
    };
    const Case cases[] = {
        {R"({"result":{"STATE":0}})", K::Success, ""},
        {R"({"result":{"STATE":"0"}})", K::Success, ""},
        {R"({"result":{"STATE":6}})", K::TooFrequent, ""},
        {R"({"result":{"STATE":7}})", K::Banned, ""},
        {R"({"result":{"STATE":3}})", K::ErrorCode, "3"},
        {R"({"result":{"STATE":-2}})", K::ErrorCode, "-2"},
        {R"({"result":{"STATE":"busy"}})", K::ErrorCode, "busy"},  // no integer: shown, not thrown
        {R"({"result":{"STATE":1.5}})", K::ErrorCode, "1.5"},
        {R"({"result":{"STATE":null}})", K::ErrorCode, "null"},
        {R"({"result":{}})", K::NoState, ""},
        {R"({"result":"0"})", K::NoState, ""},
        {R"({"response":"success"})", K::NoState, ""},
        {"not json", K::NoState, ""},
        {"[1,2]", K::NoState, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        const RenameRules::Verdict v = RenameRules::ReadReply(c.reply);
        EXPECT_EQ(v.kind, c.kind);
        EXPECT_EQ(v.code, c.code);
    }
}

}  // namespace
