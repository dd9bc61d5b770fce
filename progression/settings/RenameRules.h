// RenameRules: the device's checks of a new player name before it is sent, and the reading of
// the server's verdict. A name counts in units: each character the 7-bit ASCII encoder keeps
// counts 1, each it turns into "?" counts 2 (a character beyond the basic plane, two such, 4), and
// a literal "?" also counts 2. 4 to 12 units of ASCII letters and digits, "_" and the CJK
// ideographs U+4E00..U+9FA5 pass; the length is checked before the characters.
#pragma once

#include <string>
#include <string_view>

class RenameRules {
public:
    static constexpr int kMinUnits = 4;
    static constexpr int kMaxUnits = 12;

    static int GetNameUnits(std::string_view text);
    // Empty when the name may be sent, else the language key of the error line.
    static std::string CheckName(std::string_view text);

    // The verdict in a "RENAME" reply's result.STATE.
    struct Verdict {
        enum class Kind { NoState, Success, TooFrequent, Banned, ErrorCode };
        Kind kind = Kind::NoState;
        std::string code;  // ErrorCode: the STATE as the server sent it
    };
    // STATE read as an integer (a JSON integer or a decimal text): 0 success, 6 too frequent,
    // 7 banned word, any other value an error code, one that is no integer included. A reply that
    // is no JSON, or holds no "result" object with a "STATE", is NoState.
    static Verdict ReadReply(const std::string& reply);
};
