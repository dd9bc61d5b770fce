// Seeded mutations of the game's input files for the start-up fuzz tests: a table text damaged at
// the byte, cell, row or column level, and a save document damaged at the byte level or through
// its JSON tree (type swaps, out-of-range and huge numbers, deleted and repeated keys, arrays of
// other lengths, deep nesting, truncation). Everything follows from the random source alone, so a
// case is replayed from its seed; each mutation appends a short account of itself to `what`.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace fuzz {

// splitmix64: a small generator whose output is the same on every platform and library (the
// standard distributions are not), so a seed names one case everywhere.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (n > 0).
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }
    template <class T>
    const T& Pick(const std::vector<T>& list) {
        return list[Below(list.size())];
    }

private:
    std::uint64_t m_state;
};

// The seed of case `index` of the case family `family` under the run's seed.
inline std::uint64_t CaseSeed(std::uint64_t seed, std::uint64_t family, std::uint64_t index) {
    Rng r(seed ^ (family * 0xD1B54A32D192ED03ULL) ^ (index * 0x8CB92BA72F3D8DD7ULL));
    return r.Next();
}

// ---- tables ---------------------------------------------------------------------------------

// Cell texts that a table reader must refuse or survive: empty, huge, negative, not numbers.
inline const std::vector<std::string>& OddCells() {
    static const std::vector<std::string> cells = {
        "",
        "undefined",
        "0",
        "-0",
        "-1",
        "1",
        "-7",
        "2147483647",
        "2147483648",
        "-2147483648",
        "-2147483649",
        "9223372036854775807",
        "18446744073709551616",
        "99999999999999999999999999999999",
        "1e10",
        "1e38",
        "3.5e38",
        "1e308",
        "1e309",
        "-1e309",
        "1e-45",
        "NaN",
        "nan",
        "-nan",
        "inf",
        "-inf",
        "infinity",
        "0.0001",
        "-0.5",
        "1.5",
        "1,000",
        " 12 ",
        "abc",
        "中文",
        "0x1F",
        "1e",
        ".",
        "-",
        "+",
        "1;2;3",
        "1,2,3",
        "1|2",
        "\xFF\xFE",
        std::string(5000, 'x'),
        std::string(400, '9'),
        "-" + std::string(40, '9'),
    };
    return cells;
}

// A table text as its lines (LF-separated; a last line without LF counts) and cells (TAB).
struct TableText {
    std::vector<std::vector<std::string>> lines;

    static TableText Parse(const std::string& text) {
        TableText t;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t lf = text.find('\n', start);
            if (lf == std::string::npos) lf = text.size();
            std::vector<std::string> cells;
            const std::string line = text.substr(start, lf - start);
            std::size_t c = 0;
            while (true) {
                const std::size_t tab = line.find('\t', c);
                cells.push_back(line.substr(c, tab == std::string::npos ? std::string::npos : tab - c));
                if (tab == std::string::npos) break;
                c = tab + 1;
            }
            t.lines.push_back(std::move(cells));
            start = lf + 1;
        }
        return t;
    }
    std::string Text() const {
        std::string out;
        for (const auto& cells : lines) {
            for (std::size_t i = 0; i < cells.size(); ++i) out += (i ? "\t" : "") + cells[i];
            out += '\n';
        }
        return out;
    }
};

// Byte-level damage of any text: bits flipped, bytes put in or taken out, the end cut off, a
// byte-order mark put first.
inline std::string MutateBytes(Rng& r, std::string text, std::string& what) {
    switch (r.Below(5)) {
        case 0: {
            const std::size_t flips = 1 + r.Below(4);
            for (std::size_t i = 0; i < flips && !text.empty(); ++i)
                text[r.Below(text.size())] ^= static_cast<char>(1u << r.Below(8));
            what += "bits flipped; ";
            break;
        }
        case 1: {
            static const std::string kBytes =
                std::string("\t\n\r\"\\{}[],:0-9eE.\xFF\xC3") + std::string(1, '\0');
            const std::size_t at = r.Below(text.size() + 1);
            std::string bytes;
            for (std::size_t i = 0, n = 1 + r.Below(8); i < n; ++i)
                bytes += r.OneIn(2) ? kBytes[r.Below(kBytes.size())] : static_cast<char>(r.Below(256));
            text.insert(at, bytes);
            what += "bytes inserted at " + std::to_string(at) + "; ";
            break;
        }
        case 2: {
            if (text.empty()) break;
            const std::size_t at = r.Below(text.size());
            const std::size_t n = 1 + r.Below(32);
            text.erase(at, n);
            what += "bytes deleted at " + std::to_string(at) + "; ";
            break;
        }
        case 3: {
            const std::size_t at = r.OneIn(8) ? 0 : r.Below(text.size() + 1);
            text.resize(at);
            what += "cut at " + std::to_string(at) + "; ";
            break;
        }
        default:
            text.insert(0, r.OneIn(4) ? "\xEF\xBB\xBF\xEF\xBB\xBF" : "\xEF\xBB\xBF");
            what += "byte-order mark; ";
            break;
    }
    return text;
}

// One mutation of a table text: bytes, one cell, a row or a column.
inline std::string MutateTable(Rng& r, const std::string& text, std::string& what) {
    if (r.OneIn(4)) return MutateBytes(r, text, what);
    TableText t = TableText::Parse(text);
    auto& lines = t.lines;
    if (lines.empty()) lines.push_back({""});
    // A data row, with row 0 (the default row every empty cell reads) chosen often.
    auto dataRow = [&]() -> std::size_t {
        if (lines.size() < 2) return 0;
        return r.OneIn(3) ? 1 : 1 + r.Below(lines.size() - 1);
    };
    const std::size_t width = lines[0].size();
    switch (r.Below(11)) {
        case 0:
        case 1:
        case 2: {  // a cell replaced (the most telling damage, so the most frequent)
            const std::size_t row = dataRow();
            auto& cells = lines[row];
            const std::size_t col = r.Below(std::max(width, cells.size()) + 0);
            if (col >= cells.size()) cells.resize(col + 1);
            const std::string& value = r.Pick(OddCells());
            cells[col] = value;
            what += "line " + std::to_string(row) + " cell " + std::to_string(col) + " = \"" +
                    value.substr(0, 24) + (value.size() > 24 ? "..." : "") + "\"; ";
            break;
        }
        case 3: {  // a row dropped (the header too, now and then)
            const std::size_t row = r.OneIn(6) ? 0 : dataRow();
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(row));
            what += "line " + std::to_string(row) + " dropped; ";
            break;
        }
        case 4: {  // a row repeated, next to itself or elsewhere, once or many times
            const std::size_t row = dataRow();
            const std::size_t times = r.OneIn(8) ? 300 : 1;
            const std::size_t at = r.OneIn(2) ? row : 1 + r.Below(lines.size());
            const std::vector<std::string> copy = lines[row];
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(std::min(at, lines.size())), times,
                         copy);
            what += "line " + std::to_string(row) + " repeated " + std::to_string(times) + "x; ";
            break;
        }
        case 5: {  // a column dropped from every line
            const std::size_t col = r.Below(width);
            for (auto& cells : lines)
                if (col < cells.size()) cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(col));
            what += "column " + std::to_string(col) + " dropped; ";
            break;
        }
        case 6: {  // a column repeated in every line
            const std::size_t col = r.Below(width);
            for (auto& cells : lines)
                if (col < cells.size())
                    cells.insert(cells.begin() + static_cast<std::ptrdiff_t>(col), cells[col]);
            what += "column " + std::to_string(col) + " repeated; ";
            break;
        }
        case 7: {  // a row cut short or made longer
            const std::size_t row = dataRow();
            auto& cells = lines[row];
            if (r.OneIn(2))
                cells.resize(r.Below(cells.size() + 1));
            else
                cells.resize(cells.size() + 1 + r.Below(4), r.Pick(OddCells()));
            what += "line " + std::to_string(row) + " now " + std::to_string(cells.size()) + " cells; ";
            break;
        }
        case 8:  // only the header left
            lines.resize(1);
            what += "every data row dropped; ";
            break;
        case 9: {  // a column name changed
            const std::size_t col = r.Below(width);
            lines[0][col] = r.OneIn(2) ? "" : lines[0][col] + "_";
            what += "header cell " + std::to_string(col) + " renamed; ";
            break;
        }
        default: {  // two rows swapped
            const std::size_t a = dataRow(), b = dataRow();
            std::swap(lines[a], lines[b]);
            what += "lines " + std::to_string(a) + " and " + std::to_string(b) + " swapped; ";
            break;
        }
    }
    std::string out = t.Text();
    if (r.OneIn(10)) {  // CRLF line ends, or none at the end
        if (r.OneIn(2)) {
            std::string crlf;
            for (char c : out) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
            out = std::move(crlf);
            what += "CRLF; ";
        } else if (!out.empty()) {
            out.pop_back();
        }
    }
    return out;
}

// ---- saves ----------------------------------------------------------------------------------

using OJson = nlohmann::ordered_json;

// The text of a tree; bytes that are not UTF-8 in its strings become U+FFFD.
inline std::string Dump(const OJson& j) {
    return j.dump(-1, ' ', false, OJson::error_handler_t::replace);
}

// Values that a save reader must refuse or hold in range.
inline OJson OddValue(Rng& r) {
    switch (r.Below(34)) {
        case 0:
            return nullptr;
        case 1:
            return true;
        case 2:
            return false;
        case 3:
            return 0;
        case 4:
            return -1;
        case 5:
            return 2147483647;
        case 6:
            return 2147483648LL;
        case 7:
            return -2147483649LL;
        case 8:
            return std::numeric_limits<std::int64_t>::max();
        case 9:
            return std::numeric_limits<std::int64_t>::min();
        case 10:
            return std::numeric_limits<std::uint64_t>::max();
        case 11:
            return 1.5;
        case 12:
            return -0.0;
        case 13:
            return 1e300;
        case 14:
            return -1e300;
        case 15:
            return 3.5e38;
        case 16:
            return "";
        case 17:
            return "abc";
        case 18:
            return "-5";
        case 19:
            return "1e400";
        case 20:
            return "NaN";
        case 21:
            return "Infinity";
        case 22:
            return std::string(40, '9');
        case 23:
            return "-" + std::string(30, '9');
        case 24:
            return "0.00000000000000000000000000000001";
        case 25:
            return OJson::object();
        case 26:
            return OJson::array();
        case 27:
            return OJson::array({OJson::array()});
        case 28:
            return OJson::array({1, 2});
        case 29:
            return OJson{{"a", 1}};
        case 30:
            return std::string(65536, 'n');
        case 31:
            return 3'155'378'975'999'999'999LL;  // the last tick of the calendar
        case 32:
            return std::string("\xC3\x28\x00\x7F", 4);
        default:
            return 255;
    }
}

// Every node of the tree with where it sits (its parent and key or index), the root first; the
// path text is made only for the node a mutation picks.
struct NodeRef {
    OJson* node;
    OJson* parent;
    std::string key;  // in an object parent
    std::size_t index;
    std::ptrdiff_t up;  // the parent's entry, -1 for the root
};

inline void CollectNodes(OJson& node, OJson* parent, std::string key, std::size_t index, std::ptrdiff_t up,
                         std::vector<NodeRef>& out) {
    const auto self = static_cast<std::ptrdiff_t>(out.size());
    out.push_back({&node, parent, std::move(key), index, up});
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            CollectNodes(it.value(), &node, it.key(), 0, self, out);
    } else if (node.is_array()) {
        for (std::size_t i = 0; i < node.size(); ++i) CollectNodes(node[i], &node, {}, i, self, out);
    }
}

inline std::string PathOf(const std::vector<NodeRef>& nodes, std::ptrdiff_t at) {
    std::string path;
    for (; at > 0; at = nodes[static_cast<std::size_t>(at)].up) {
        const NodeRef& n = nodes[static_cast<std::size_t>(at)];
        path.insert(0, n.parent->is_object() ? "." + n.key : "[" + std::to_string(n.index) + "]");
    }
    return path.empty() ? "document" : path;
}

// `depth` nested arrays or objects around a value, as text (the tree writer would recurse).
inline std::string Nested(std::size_t depth, bool objects) {
    std::string text;
    text.reserve(depth * 6 + 1);
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "{\"a\":" : "[";
    text += "1";
    for (std::size_t i = 0; i < depth; ++i) text += objects ? "}" : "]";
    return text;
}

// One mutation of the save tree. Deep nesting cannot live in the tree (writing it would recurse
// as deep), so it is left as a marker string that SaveText replaces.
inline constexpr const char* kNestMarker = "@@nest@@";

inline void MutateTree(Rng& r, OJson& doc, std::string& what, std::string& nestText) {
    std::vector<NodeRef> nodes;
    CollectNodes(doc, nullptr, {}, 0, -1, nodes);
    // Any node but the root, the root itself now and then.
    const std::size_t pick = nodes.size() > 1 && !r.OneIn(30) ? 1 + r.Below(nodes.size() - 1) : 0;
    const NodeRef& n = nodes[pick];
    const std::string at = PathOf(nodes, static_cast<std::ptrdiff_t>(pick));
    switch (r.Below(9)) {
        case 0:
        case 1:  // a value of another kind or out of range
            *n.node = OddValue(r);
            what += at + " = " + Dump(*n.node).substr(0, 40) + "; ";
            break;
        case 2: {  // the same value, of another kind
            OJson& v = *n.node;
            if (v.is_number())
                v = Dump(v);
            else if (v.is_string())
                v = v.get<std::string>().size();
            else if (v.is_array())
                v = OJson::object();
            else if (v.is_object())
                v = OJson::array({v});
            else if (v.is_boolean())
                v = v.get<bool>() ? 1 : 0;
            else
                v = 0;
            what += at + " kind swapped; ";
            break;
        }
        case 3:  // deleted
            if (n.parent && n.parent->is_object()) {
                n.parent->erase(n.key);
                what += at + " deleted; ";
            } else if (n.parent && n.parent->is_array()) {
                n.parent->erase(n.index);
                what += at + " deleted; ";
            }
            break;
        case 4: {  // an array of another length: cut, padded with its own entries or odd values, emptied
            OJson* arr =
                n.node->is_array() ? n.node : (n.parent && n.parent->is_array() ? n.parent : nullptr);
            if (!arr) {
                *n.node = OJson::array({*n.node});
                what += at + " wrapped in an array; ";
                break;
            }
            const std::size_t size = arr->size();
            switch (r.Below(4)) {
                case 0:
                    if (size)
                        arr->erase(arr->begin() + static_cast<std::ptrdiff_t>(r.Below(size)), arr->end());
                    break;
                case 1:
                    for (std::size_t i = 0, k = 1 + r.Below(20); i < k; ++i)
                        arr->push_back(size && r.OneIn(2) ? (*arr)[r.Below(size)] : OddValue(r));
                    break;
                case 2:
                    *arr = OJson::array();
                    break;
                default:
                    for (std::size_t i = 0; i < 2000; ++i) arr->push_back(size ? (*arr)[i % size] : OJson(i));
                    break;
            }
            what += "an array of " + std::to_string(size) + " now holds " + std::to_string(arr->size()) +
                    " (" + at + "); ";
            break;
        }
        case 5: {  // deep nesting
            static const std::size_t kDepths[] = {8, 60, 300, 600, 5000, 100000};
            const std::size_t depth = kDepths[r.Below(6)];
            nestText = Nested(depth, r.OneIn(2));
            *n.node = kNestMarker;
            what += at + " nested " + std::to_string(depth) + " deep; ";
            break;
        }
        case 6: {  // an entry of a [key, value] list repeated, or its pair spoilt
            OJson* arr =
                n.node->is_array() ? n.node : (n.parent && n.parent->is_array() ? n.parent : nullptr);
            if (!arr || arr->empty()) {
                *n.node = OddValue(r);
                what += at + " replaced; ";
                break;
            }
            OJson entry = (*arr)[r.Below(arr->size())];
            if (entry.is_array() && !entry.empty() && r.OneIn(2)) entry.push_back(entry[0]);
            arr->push_back(entry);
            what += at + " entry repeated; ";
            break;
        }
        case 7:  // a small number: a step, level, car or count just inside or outside its range
            *n.node = static_cast<std::int64_t>(r.Below(61)) - 5;
            what += at + " = " + Dump(*n.node) + "; ";
            break;
        default: {  // a date, a count or an id out of reach
            static const std::int64_t kNumbers[] = {-1,
                                                    0,
                                                    10,
                                                    13,
                                                    999999,
                                                    std::numeric_limits<std::int32_t>::max(),
                                                    std::numeric_limits<std::int32_t>::min(),
                                                    621355968000000000LL,
                                                    3'155'378'975'999'999'999LL};
            *n.node = kNumbers[r.Below(sizeof kNumbers / sizeof kNumbers[0])];
            what += at + " = " + Dump(*n.node) + "; ";
            break;
        }
    }
}

// A damaged save: a few tree mutations (the base parsed leniently), then now and then text-level
// damage: a key repeated in the text, bytes, a cut, a whole other document.
inline std::string MutateSave(Rng& r, const std::string& base, std::string& what) {
    if (r.OneIn(40)) {
        static const std::vector<std::string> kWhole = {"",
                                                        "null",
                                                        "[]",
                                                        "{}",
                                                        "0",
                                                        "\"PlayerData\"",
                                                        "{\"type\":\"PlayerData\"}",
                                                        "{\"type\":\"PlayerData\",\"version\":1}"};
        const std::string& text = r.Pick(kWhole);
        what += "the whole file is \"" + text + "\"; ";
        return text;
    }
    OJson doc = OJson::parse(base, nullptr, false);
    std::string nestText;
    for (std::size_t i = 0, n = 1 + r.Below(4); i < n && !doc.is_discarded(); ++i)
        MutateTree(r, doc, what, nestText);
    std::string text = Dump(doc);
    if (!nestText.empty()) {
        const std::string marker = std::string("\"") + kNestMarker + "\"";
        if (const std::size_t at = text.find(marker); at != std::string::npos)
            text.replace(at, marker.size(), nestText);
    }
    if (r.OneIn(5) && text.size() > 2 && text[0] == '{' && doc.is_object() && !doc.empty()) {
        // A key twice: the reader keeps one of them, whichever, and never both.
        auto it = doc.begin();
        std::advance(it, static_cast<std::ptrdiff_t>(r.Below(doc.size())));
        const std::string pair =
            Dump(OJson(it.key())) + ":" + Dump(r.OneIn(2) ? it.value() : OddValue(r)) + ",";
        text.insert(1, pair);
        what += "key " + it.key() + " twice; ";
    }
    if (r.OneIn(4)) text = MutateBytes(r, std::move(text), what);
    return text;
}

}  // namespace fuzz
