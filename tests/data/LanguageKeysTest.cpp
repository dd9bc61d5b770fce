// Every language key the code names literally has a row in the packaged language table. The
// source tree is scanned for the calls that take a key (the localized text getters and setter,
// the tips, the table look-up); a literal key argument (or both literal branches of a `? :`) is
// checked, and a missing one fails with its file and line. Keys held in variables come from the
// tables, whose key columns the packaged-data checks cover.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/common/SourceTree.h"

namespace {

namespace fs = std::filesystem;
using testdata::ReadFile;
using testdata::SourceFiles;

struct Literal {
    size_t begin = 0, end = 0;  // the whole literal, quotes included, in the source text
    std::string value;          // its characters, escapes left as written
};

// The source with comments and literal contents blanked (newlines kept, so offsets and lines
// stay), and the string literals it holds.
struct Masked {
    std::string code;
    std::vector<Literal> literals;
};

Masked Mask(const std::string& src) {
    Masked m{src, {}};
    std::string& c = m.code;
    auto blank = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < c.size(); ++i)
            if (c[i] != '\n') c[i] = ' ';
    };
    const size_t n = src.size();
    size_t i = 0;
    while (i < n) {
        const char ch = src[i];
        if (ch == '/' && i + 1 < n && src[i + 1] == '/') {
            size_t e = src.find('\n', i);
            e = e == std::string::npos ? n : e;
            blank(i, e);
            i = e;
        } else if (ch == '/' && i + 1 < n && src[i + 1] == '*') {
            size_t e = src.find("*/", i + 2);
            e = e == std::string::npos ? n : e + 2;
            blank(i, e);
            i = e;
        } else if (ch == 'R' && i + 1 < n && src[i + 1] == '"' &&
                   (i == 0 || !(std::isalnum(static_cast<unsigned char>(src[i - 1])) || src[i - 1] == '_') ||
                    src[i - 1] == '8' || src[i - 1] == 'L' || src[i - 1] == 'u' || src[i - 1] == 'U')) {
            // A raw string: R"delim( ... )delim". Never a key here; only blanked.
            const size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            size_t e = src.find(close, open + 1);
            e = e == std::string::npos ? n : e + close.size();
            blank(i + 2, e - 1);
            i = e;
        } else if (ch == '"') {
            size_t e = i + 1;
            while (e < n && src[e] != '"' && src[e] != '\n') e += src[e] == '\\' ? 2 : 1;
            e = std::min(e + 1, n);
            m.literals.push_back({i, e, src.substr(i + 1, e - i - 2)});
            blank(i + 1, e - 1);
            i = e;
        } else if (ch == '\'' && !(i > 0 && std::isdigit(static_cast<unsigned char>(src[i - 1])))) {
            // A character literal (a quote after a digit is a digit separator).
            size_t e = i + 1;
            while (e < n && src[e] != '\'' && src[e] != '\n') e += src[e] == '\\' ? 2 : 1;
            e = std::min(e + 1, n);
            blank(i + 1, e - 1);
            i = e;
        } else {
            ++i;
        }
    }
    return m;
}

std::string Trimmed(const std::string& code, size_t& b, size_t& e) {
    while (b < e && std::isspace(static_cast<unsigned char>(code[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(code[e - 1]))) --e;
    return code.substr(b, e - b);
}

// The literal that is exactly code[b, e) after trimming, if any.
const Literal* WholeLiteral(const Masked& m, size_t b, size_t e) {
    Trimmed(m.code, b, e);
    for (const Literal& l : m.literals)
        if (l.begin == b && l.end == e) return &l;
    return nullptr;
}

struct KeyUse {
    std::string key;
    int line = 0;
};

// The literal language keys of one source text. The calls that take a key, and which argument it
// is: the localized text getters and the tips (first), the widget text setter (second).
std::vector<KeyUse> LiteralKeys(const std::string& src) {
    static const std::regex kCall(
        R"(\b(GetLocalText|CommonTool::GetText|GetTranslation|ShowTips|SetLocalText)\s*\()");
    const Masked m = Mask(src);
    std::vector<KeyUse> out;
    auto lineOf = [&](size_t at) { return 1 + int(std::count(src.begin(), src.begin() + long(at), '\n')); };
    for (auto it = std::sregex_iterator(m.code.begin(), m.code.end(), kCall); it != std::sregex_iterator();
         ++it) {
        const size_t keyArg = (*it)[1] == "SetLocalText" ? 1 : 0;
        // Split the argument list at its top-level commas.
        std::vector<std::pair<size_t, size_t>> args;
        size_t start = size_t(it->position() + it->length()), depth = 0, i = start;
        for (; i < m.code.size(); ++i) {
            const char ch = m.code[i];
            if (ch == '(' || ch == '[' || ch == '{') {
                ++depth;
            } else if (ch == ')' || ch == ']' || ch == '}') {
                if (depth == 0) break;
                --depth;
            } else if (ch == ',' && depth == 0) {
                args.emplace_back(start, i);
                start = i + 1;
            }
        }
        args.emplace_back(start, i);
        if (keyArg >= args.size()) continue;
        auto [b, e] = args[keyArg];
        if (const Literal* l = WholeLiteral(m, b, e)) {
            out.push_back({l->value, lineOf(l->begin)});
            continue;
        }
        // cond ? "A" : "B"
        depth = 0;
        size_t q = std::string::npos, colon = std::string::npos;
        for (size_t k = b; k < e; ++k) {
            const char ch = m.code[k];
            if (ch == '(' || ch == '[' || ch == '{') ++depth;
            if (ch == ')' || ch == ']' || ch == '}') --depth;
            if (depth != 0) continue;
            if (ch == '?' && q == std::string::npos) q = k;
            const bool scope = (k + 1 < e && m.code[k + 1] == ':') || (k > b && m.code[k - 1] == ':');
            if (ch == ':' && q != std::string::npos && !scope) colon = k;
        }
        if (q == std::string::npos || colon == std::string::npos) continue;
        const Literal* yes = WholeLiteral(m, q + 1, colon);
        const Literal* no = WholeLiteral(m, colon + 1, e);
        if (!yes || !no) continue;
        out.push_back({yes->value, lineOf(yes->begin)});
        out.push_back({no->value, lineOf(no->begin)});
    }
    return out;
}

std::set<std::string> TableKeys() {
    std::set<std::string> keys;
    std::istringstream in(ReadFile(fs::path(DRIFT_SOURCE_DIR) / "assets/Data/translation.txt"));
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) keys.insert(line.substr(0, line.find('\t')));
    }
    return keys;
}

TEST(LanguageKeys, ScannerFindsLiteralKeysOfEveryCallForm) {
    const std::string src =
        "// GameTool::SetLocalText(t, \"InAComment\");\n"
        "/* ShowTips(\"InABlock\") */\n"
        "void f() {\n"
        "    GameTool::SetLocalText(Widget<eng::Text>(root, \"a/path\"), \"First\");\n"
        "    GameTool::SetLocalText(Widget<eng::Text>(root, \"b/path\"),\n"
        "                           \"Second\", {TextValue(1'000)});\n"
        "    TipsMgr::Instance().ShowTips(\"Third\", {TextValue(\"not, a key\")});\n"
        "    auto s = CommonTool::GetLocalText(\"Fourth\") + \"Nope\";\n"
        "    auto t = CommonTool::GetText(on ? \"Fifth\" : \"Sixth\");\n"
        "    auto u = ConfigMgr::GetInstance().GetTranslation(\"Seventh\");\n"
        "    auto v = CommonTool::GetLocalText(key);\n"
        "    auto w = CommonTool::GetLocalText(std::string(\"Built\") + x);\n"
        "    auto x = label->GetText(\"NotOurs\");\n"
        "    char q = '\"'; ShowTips(\"Eighth\");\n"
        "}\n"
        "void TipsMgr::ShowTips(const std::string& key, std::vector<TextValue> args) {}\n";
    std::vector<std::string> keys;
    std::vector<int> lines;
    for (const KeyUse& k : LiteralKeys(src)) {
        keys.push_back(k.key);
        lines.push_back(k.line);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"First", "Second", "Third", "Fourth", "Fifth", "Sixth",
                                              "Seventh", "Eighth"}));
    EXPECT_EQ(lines, (std::vector<int>{4, 6, 7, 8, 9, 9, 10, 14}));
}

TEST(LanguageKeys, EveryLiteralKeyInTheCodeIsInTheLanguageTable) {
    const std::set<std::string> table = TableKeys();
    ASSERT_GT(table.size(), 100u);
    size_t checked = 0;
    for (const fs::path& file : SourceFiles()) {
        for (const KeyUse& use : LiteralKeys(ReadFile(file))) {
            ++checked;
            EXPECT_TRUE(table.count(use.key))
                << fs::relative(file, DRIFT_SOURCE_DIR).string() << ":" << use.line << ": language key \""
                << use.key << "\" has no row in assets/Data/translation.txt (add it in scripts/gen_data.py)";
        }
    }
    // The scan does see the game's calls.
    EXPECT_GT(checked, 20u);
}

}  // namespace
