// Consistency checks of the packaged tables under assets/Data/: the files the
// game ships must parse, refer only to ids that exist, carry every setting and
// every language text the game asks for, and keep the economy, the player
// levels and the tracks playable. The tables are read by a small reader of
// their own here (same cell rule as the game's: an empty, "undefined" or
// missing cell of a later row reads the default row's cell), so these checks
// do not depend on the game's record types.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Ends with a slash because LoadTable appends the bare table name and ".txt" directly. The source
// directory comes from the build as a string literal, so the tests read the tables from the source
// tree whatever the working directory is.
const std::string kDataDir = std::string(DRIFT_SOURCE_DIR) + "/assets/Data/";

// Keeps empty parts, so n separators give n + 1 parts: "a", tab, tab, "b" gives "a", "" and "b".
// An empty text gives one empty part, never an empty list, so callers may read part 0 without a
// check. Cell positions depend on this, since dropping an empty cell would shift the columns after
// it.
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : text) {
        if (c == sep) {
            parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    parts.push_back(cur);
    return parts;
}

// Accepts the text only when the whole of it is one number: "12" gives 12, while "", "12a" and
// "1.5" give no value.
std::optional<long long> ToInt(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    // strtoll reports an out-of-range number through errno but does not clear it on success, so a
    // value left by an earlier call would make a good number look bad.
    errno = 0;
    long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// Same whole-text rule as ToInt. strtod also reads "inf" and "nan" and returns infinity on
// overflow, so the finite check is what keeps those out of later comparisons, where a NaN would
// make each ordering false.
std::optional<double> ToFloat(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(s.c_str(), &end);
    if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A plain decimal text as mantissa and scale, for exact comparisons.
struct Dec {
    // The value is m / 10^scale: "12.50" is held as m = 1250, scale = 2. Trailing zeros are not
    // removed, so equal values can have different fields and must be compared after bringing them
    // to one scale.
    __int128 m = 0;
    int scale = 0;
};

// Reads an optional leading minus, digits and at most one point. Exponents, plus signs and spaces
// give no value. The limit of 30 characters keeps the mantissa below 10^30, well inside the
// roughly 1.7 * 10^38 that a signed 128-bit integer holds.
std::optional<Dec> ToDec(const std::string& s) {
    if (s.empty() || s.size() > 30) return std::nullopt;
    Dec d;
    bool neg = false, point = false, digits = false;
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (i == 0 && c == '-') {
            neg = true;
        } else if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            d.m = d.m * 10 + (c - '0');
            digits = true;
            // Digits after the point still go into the mantissa; the scale records how many there
            // were. For "-0.25" the loop ends with m = 25 and scale = 2, and the sign is applied
            // last.
            if (point) ++d.scale;
        } else {
            return std::nullopt;
        }
    }
    // Without this, "-", "." and "-." would pass as zero, since each of their characters is
    // allowed on its own.
    if (!digits) return std::nullopt;
    if (neg) d.m = -d.m;
    return d;
}

// Gives 1 for zero or a negative n. The result has to fit in 128 bits, so n may be at most 38.
__int128 Pow10(int n) {
    __int128 r = 1;
    while (n-- > 0) r *= 10;
    return r;
}

// a * b == c * e, all plain decimals
bool ProductsEqual(const Dec& a, const Dec& b, const Dec& c, const Dec& e) {
    // Multiplying decimals adds their scales, so the product with the smaller scale is raised to
    // the larger one before comparing. For 2.5 * 4 == 10 * 1 the left side is 100 at scale 1 and
    // the right side 10 at scale 0; the right becomes 100 and they match. Integers avoid the
    // rounding that doubles would bring in. Both products, once scaled, must fit in 128 bits.
    int ls = a.scale + b.scale, rs = c.scale + e.scale;
    __int128 l = a.m * b.m, r = c.m * e.m;
    if (ls < rs) l *= Pow10(rs - ls);
    if (rs < ls) r *= Pow10(ls - rs);
    return l == r;
}

// For ratios and order checks where rounding does not matter; exact equality goes through
// ProductsEqual.
double DecToDouble(const Dec& d) {
    return static_cast<double>(d.m) / std::pow(10.0, d.scale);
}

// One table file as text cells. Nothing is converted at load time; Int, Float and Decimal parse on
// each call and report a bad cell with table, row and column. Row 0 is the first data row and also
// supplies the defaults for the later rows. A row may have fewer or more cells than the header.
struct Table {
    std::string name;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    // This and the next flag are taken from the raw bytes, because splitting at line feeds loses
    // how the file ended.
    bool hasCr = false;
    bool endsWithLf = false;

    // Returns the first column of that name, so a repeated name further right would never be read.
    // Gives -1 when there is no such column.
    int Col(const std::string& col) const {
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == col) return static_cast<int>(i);
        return -1;
    }
    bool Has(const std::string& col) const { return Col(col) >= 0; }
    size_t Count() const { return rows.size(); }

    // The cell as written; "undefined" when the row is short.
    std::string Raw(size_t row, const std::string& col) const {
        int c = Col(col);
        // The negative test has to come before the cast below, which would turn -1 into a huge
        // index and make an absent column look like a short row. An absent column or row gives an
        // empty text instead of "undefined".
        if (c < 0 || row >= rows.size()) return "";
        if (static_cast<size_t>(c) >= rows[row].size()) return "undefined";
        return rows[row][c];
    }
    // The cell as the game reads it (default-row rule).
    std::string Get(size_t row, const std::string& col) const {
        std::string v = Raw(row, col);
        // Row 0 has nothing to fall back on, so its cell is returned as it stands, even when empty
        // or "undefined". For a later row the result can therefore still be empty if row 0 is
        // empty too.
        if (row != 0 && (v.empty() || v == "undefined")) return Raw(0, col);
        return v;
    }
    long long Int(size_t row, const std::string& col) const {
        std::string v = Get(row, col);
        // Drops everything from the first point, so "3.7" reads as 3 and ".5" fails because
        // nothing is left. Without a point, find gives npos and the whole text is kept.
        auto cut = v.substr(0, v.find('.'));
        auto r = ToInt(cut);
        // EXPECT is used because the ASSERT macros need a function returning void. The failure is
        // recorded and 0 is returned, so one bad cell does not stop the other checks, though it
        // can cause follow-up failures in them.
        EXPECT_TRUE(r.has_value()) << name << " row " << row << " column " << col << ": '" << v << "'";
        return r.value_or(0);
    }
    double Float(size_t row, const std::string& col) const {
        std::string v = Get(row, col);
        auto r = ToFloat(v);
        EXPECT_TRUE(r.has_value()) << name << " row " << row << " column " << col << ": '" << v << "'";
        return r.value_or(0);
    }
    // Keeps the digits exactly as written for the checks that must not round. A bad cell is
    // reported and counts as 0 with scale 0.
    Dec Decimal(size_t row, const std::string& col) const {
        std::string v = Get(row, col);
        auto r = ToDec(v);
        EXPECT_TRUE(r.has_value()) << name << " row " << row << " column " << col << ": '" << v << "'";
        return r.value_or(Dec{});
    }
    // Compares the first cell as text and returns the first match, whatever the name of that
    // column. The default-row rule is not applied to keys.
    std::optional<size_t> FindRow(const std::string& key) const {
        for (size_t i = 0; i < rows.size(); ++i)
            if (!rows[i].empty() && rows[i][0] == key) return i;
        return std::nullopt;
    }
    // The number is turned into its plain decimal text, so a key written as "07" or "7.0" is not
    // found by 7.
    std::optional<size_t> FindRow(long long key) const { return FindRow(std::to_string(key)); }
};

Table LoadTable(const std::string& name) {
    Table t;
    t.name = name;
    // Binary mode keeps carriage returns on platforms whose text mode would translate line ends,
    // so hasCr reflects the bytes in the file.
    std::ifstream in(kDataDir + name + ".txt", std::ios::binary);
    // A file that cannot be opened gives a table with a name but no header. The header test turns
    // that into a failure naming the file.
    if (!in) return t;
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    t.hasCr = text.find('\r') != std::string::npos;
    t.endsWithLf = !text.empty() && text.back() == '\n';
    auto lines = Split(text, '\n');
    if (lines.empty() || lines[0].empty()) return t;
    t.header = Split(lines[0], '\t');
    // Blank lines are skipped, including the empty part that Split yields after the final line
    // feed. Row numbers in failure messages start at 0 and count data rows: with no blank lines,
    // row r is on file line r + 2.
    for (size_t i = 1; i < lines.size(); ++i)
        if (!lines[i].empty()) t.rows.push_back(Split(lines[i], '\t'));
    return t;
}

// Every table with the columns the game reads (its record's columns).
const std::map<std::string, std::vector<std::string>>& Schemas() {
    // Built on the first call and shared after that. The keys are file names without extension and
    // also drive the loading, so a table must be listed here before T can return it. Column names
    // must match the header letter for letter, "neme" included. A header may hold more columns
    // than are listed; block1 stands for a numbered run that Blocks reads up to block99.
    static const std::map<std::string, std::vector<std::string>> s = {
        {"car",
         {"id",
          "neme",
          "displayname",
          "level",
          "control",
          "turnFwdDuration",
          "turnFwdAngleRate",
          "turnTiltAngle",
          "icon",
          "model",
          "loadScene",
          "output_gold",
          "gold_interval",
          "output_gold_second",
          "gold",
          "unlock_buy_gold_level",
          "buy_gold",
          "add_gold",
          "diamond",
          "share_diamond",
          "unlock_buy_diamond_level",
          "buy_diamond",
          "add_diamond",
          "sell_gold",
          "speed",
          "driftSpeed",
          "driftSpeed_percentage",
          "mass",
          "driftTime",
          "bonusCar_level",
          "FlyTime",
          "FlyScale",
          "desccontrol",
          "merge_exp",
          "uiScale",
          "mapScale",
          "acc_speed",
          "add_speed"}},
        {"sound", {"Type", "Name", "Debug"}},
        {"RoadModel", {"id", "desc", "name", "type"}},
        {"translation", {"key", "Chinese", "English", "Français", "Russian"}},
        {"item", {"id", "name", "level", "desc", "type", "value", "price", "icon"}},
        {"missions",
         {"ID", "task_id", "task_type", "task_subtype", "task_logic", "task_name", "task_desc",
          "accept_level", "complete_condition", "comm_award", "mission_icon", "task_name_eng",
          "task_desc_eng"}},
        {"BoostPrice", {"boost_id", "time_hour", "diamond_price", "text_name", "text_desc", "icon"}},
        {"grid", {"id", "resId", "dir", "align", "length", "width", "height", "liftHeight", "block"}},
        {"gridgroup", {"id", "desc", "showInEditor", "block1", "sceneObjID"}},
        {"gridres", {"id", "name", "length", "width"}},
        {"conf", {"key", "value"}},
        {"road",
         {"ID", "reward", "diamonds", "carreward", "sceneColor", "speedmax", "block1", "weather", "style",
          "AISpeedAddPercent"}},
        {"scenecolor", {"id", "texture", "R", "G", "B", "groundR", "groundG", "groundB"}},
        {"daysLogin", {"day", "type", "reward", "multiple_reward", "extra_reward"}},
        {"prize", {"id", "type", "num", "weight", "icon", "text"}},
        {"ADCars",
         {"id", "random_level_0", "random_level_1", "random_level_2", "random_level_3", "random_level_4",
          "random_level_5", "random_weight_0", "random_weight_1", "random_weight_2", "random_weight_3",
          "random_weight_4", "random_weight_5"}},
        {"FreeBonus", {"ID", "type", "time", "weight", "rate", "desc", "hintImage", "hintText"}},
        {"FreeCarsLevelUp", {"minus_level", "freelevelup_chance", "plus_level"}},
        {"FreeCars",
         {"id", "random_level_0", "random_level_1", "random_level_2", "random_level_3", "random_level_4",
          "random_level_5", "random_weight_0", "random_weight_1", "random_weight_2", "random_weight_3",
          "random_weight_4", "random_weight_5"}},
        {"offlinereward", {"min_time", "max_time", "revenue_multiple"}},
        {"Effect", {"id", "Name", "Debug"}},
        {"hint", {"id", "type", "num", "icon", "text"}},
        {"UserLevelData", {"user_level", "level_up_exp", "max_plane", "level_up_reward", "reward_diamond"}},
        {"UserLevelData2", {"user_level", "level_up_exp", "max_plane", "level_up_reward", "reward_diamond"}},
        {"weather",
         {"id", "Desc", "camera", "light", "intensity", "color", "FogColor", "FogStart", "FogEnd", "control",
          "turnFwdDuration", "ambientLightColor"}},
        {"endless", {"id", "range", "groupLeft", "groupRight", "speed", "addSpeed", "weather", "sceneColor"}},
        {"sceneobj",
         {"ID", "Name", "Dis", "EventType", "EventParam", "RelativePos", "RelativeAngle", "GridGroupID"}},
        {"stagefreecar", {"id", "random_level_01", "num"}},
        {"AICarlevel", {"ID", "RandomLevel", "Aispeed"}},
        {"match_road",
         {"ID", "reward", "diamonds", "carreward", "sceneColor", "speedmax", "block1", "weather", "style",
          "AISpeedAddPercent"}},
        {"car_model",
         {"id", "modelName", "model", "icon", "iconShadow", "openCondition", "openValue", "openDesc",
          "attType", "attValue", "attDesc", "animationTime01", "animationTime02", "animationTime03", "hudong",
          "hudong2"}},
    };
    return s;
}

// Columns whose later-row cells may be empty on purpose: trailing block
// columns of a shorter list, and values that mean "none" by being empty.
bool MayBeEmpty(const Table& t, size_t row, const std::string& col) {
    // The length test leaves out the grid table's own column, named just "block", which must be
    // filled like any other.
    if (col.rfind("block", 0) == 0 && col.size() > 5) {
        // only after the row's last filled block
        int n = std::atoi(col.c_str() + 5);
        // Looks for a filled block to the right. With cells 3, empty, 5, empty, block2 may not be
        // empty because block3 is filled, while block4 may. Raw is needed here: Get would fill the
        // gaps from row 0 and hide where the row's own list ends.
        for (int k = n + 1; k <= 99; ++k)
            if (t.Has("block" + std::to_string(k)) && !t.Raw(row, "block" + std::to_string(k)).empty())
                return false;
        return true;
    }
    if (t.name == "weather" && col == "color") return true;  // "undefined": no colour of its own
    if (t.name == "conf" && col == "value") {
        std::string key = t.Raw(row, "key");
        // With a start position of 0, rfind can match only at the front, which makes this a prefix
        // test.
        return key.rfind("TTAds", 0) == 0;  // slot ids are build settings
    }
    return false;
}

// One road slab. Length runs along the driving direction and width across it; dir 0 is Forward,
// with the length along Z, and dir 1 is Right, with the length along X.
struct Grid {
    int dir = 0;
    double length = 0, width = 0;
};

// Loads the tables once for the whole suite and hands them to the tests as const references, so
// the tests can run in any order. The helpers below follow the links between tables and record a
// failure when a link or number is broken, then return a neutral value so the test can go on.
class PackagedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables = new std::map<std::string, Table>();
        // A table whose file is missing still gets an entry, so T works for it and the failure
        // comes from the checks instead of an exception.
        for (const auto& [name, cols] : Schemas()) (*tables)[name] = LoadTable(name);
    }
    static void TearDownTestSuite() {
        delete tables;
        tables = nullptr;
    }
    // Throws std::out_of_range for a name that is not in Schemas, which ends the running test as
    // failed.
    static const Table& T(const std::string& name) { return tables->at(name); }

    static std::string Conf(const std::string& key) {
        const Table& c = T("conf");
        auto r = c.FindRow(key);
        // A missing key gives an empty text, and an empty value takes row 0's value through Get.
        // Row 0 is required to be empty elsewhere, so an unset value stays empty rather than
        // borrowing another setting.
        return r ? c.Get(*r, "value") : "";
    }
    static long long ConfInt(const std::string& key) {
        // Stricter than Table::Int: the point is not cut off, so a setting written as "3.0" fails
        // here.
        auto v = ToInt(Conf(key));
        EXPECT_TRUE(v.has_value()) << "conf " << key << " = '" << Conf(key) << "'";
        return v.value_or(0);
    }
    static double ConfFloat(const std::string& key) {
        auto v = ToFloat(Conf(key));
        EXPECT_TRUE(v.has_value()) << "conf " << key << " = '" << Conf(key) << "'";
        return v.value_or(0);
    }
    // Gives one number per part, with 0 standing in for a part that does not parse, so the size
    // and the positions stay right for the callers. "1|20" split at '|' gives 1 and 20. An empty
    // text has one empty part and so records a failure.
    static std::vector<int> Ints(const std::string& text, char sep) {
        std::vector<int> out;
        for (const auto& p : Split(text, sep)) {
            auto v = ToInt(p);
            EXPECT_TRUE(v.has_value()) << "'" << text << "' item '" << p << "'";
            out.push_back(static_cast<int>(v.value_or(0)));
        }
        return out;
    }
    // Lists the group or grid ids of a row in block number order, whatever the column order in the
    // file. Reading through Get means an empty cell of a later row takes row 0's block: with 1, 2,
    // 3 in row 0 and 7, 8, empty in this row, the result is 7, 8, 3.
    static std::vector<int> Blocks(const Table& t, size_t row) {
        std::vector<int> out;
        for (int k = 1; k <= 99; ++k) {
            std::string col = "block" + std::to_string(k);
            if (!t.Has(col)) continue;
            std::string v = t.Get(row, col);
            if (v.empty() || v == "undefined") continue;
            auto n = ToInt(v);
            EXPECT_TRUE(n.has_value()) << t.name << " row " << row << " " << col;
            out.push_back(static_cast<int>(n.value_or(0)));
        }
        return out;
    }
    // Looks up a grid and settles its size. An unknown id is reported and gives a grid with all
    // fields zero.
    static Grid GridOf(int id) {
        const Table& g = T("grid");
        auto r = g.FindRow(id);
        EXPECT_TRUE(r.has_value()) << "grid " << id;
        Grid out;
        if (!r) return out;
        out.dir = static_cast<int>(g.Int(*r, "dir"));
        out.length = g.Float(*r, "length");
        out.width = g.Float(*r, "width");
        // A negative length or width means that the size of the road piece applies. Each is
        // replaced on its own, so a grid can keep its own width and take just the length from
        // gridres.
        if (out.length < 0 || out.width < 0) {
            auto res = T("gridres").FindRow(g.Int(*r, "resId"));
            if (res) {
                if (out.length < 0) out.length = T("gridres").Float(*res, "length");
                if (out.width < 0) out.width = T("gridres").Float(*res, "width");
            }
        }
        return out;
    }
    // Returns the slabs of a group in driving order. An unknown group gives an empty list, so
    // callers must check before reading the first slab.
    static std::vector<Grid> GroupGrids(int groupId) {
        std::vector<Grid> out;
        auto r = T("gridgroup").FindRow(groupId);
        EXPECT_TRUE(r.has_value()) << "gridgroup " << groupId;
        if (!r) return out;
        for (int g : Blocks(T("gridgroup"), *r)) out.push_back(GridOf(g));
        return out;
    }
    // Ids of an endless candidate list ("a-b,w;c,w").
    static std::vector<int> CandidateIds(const std::string& text) {
        // Expands the ranges into single ids and drops the weights after checking that they parse.
        // "3-5,10;8,2" gives 3, 4, 5 and 8. A trailing ';' is harmless because empty parts are
        // skipped.
        std::vector<int> ids;
        for (const auto& part : Split(text, ';')) {
            if (part.empty()) continue;
            auto iw = Split(part, ',');
            EXPECT_EQ(iw.size(), 2u) << text;
            if (iw.size() != 2) continue;
            EXPECT_TRUE(ToInt(iw[1]).has_value()) << text;
            auto ab = Split(iw[0], '-');
            int a = static_cast<int>(ToInt(ab[0]).value_or(0));
            // A single id is a range of one. When the upper end is below the lower one, the check
            // after this fails and the loop adds nothing.
            int b = ab.size() > 1 ? static_cast<int>(ToInt(ab[1]).value_or(0)) : a;
            EXPECT_GE(b, a) << text;
            for (int i = a; i <= b; ++i) ids.push_back(i);
        }
        return ids;
    }

    // A pointer, so the tables are created when the suite starts and freed when it ends, not
    // during static initialisation.
    static std::map<std::string, Table>* tables;
};

std::map<std::string, Table>* PackagedData::tables = nullptr;

TEST_F(PackagedData, EveryTableHasItsHeaderAndFilledRows) {
    // Pinned on purpose: adding or removing a table in Schemas means changing this number too.
    EXPECT_EQ(Schemas().size(), 31u);  // 30 tables and the alternative player levels
    for (const auto& [name, cols] : Schemas()) {
        const Table& t = T(name);
        // Stops the test, because the cell checks below mean nothing without a header. The other
        // checks use EXPECT so that one run reports the problems of several tables.
        ASSERT_FALSE(t.header.empty()) << name << ".txt missing or without header";
        EXPECT_FALSE(t.hasCr) << name << ": CR characters";
        EXPECT_TRUE(t.endsWithLf) << name << ": last line without LF";
        EXPECT_GT(t.Count(), 0u) << name;
        std::set<std::string> seen;
        for (const auto& h : t.header) {
            // insert returns false in second when the value is already there. Col would find just
            // the left one of two equal names.
            EXPECT_TRUE(seen.insert(h).second) << name << ": column " << h << " twice";
        }
        for (const auto& c : cols) {
            EXPECT_TRUE(t.Has(c)) << name << ": no column " << c;
        }
        for (size_t r = 0; r < t.Count(); ++r) {
            EXPECT_EQ(t.rows[r].size(), t.header.size()) << name << " row " << r;
            // Walks the header of the file, not the schema, so columns that the game's records do
            // not list are checked as well.
            for (const auto& c : t.header) {
                if (MayBeEmpty(t, r, c)) continue;
                // Raw shows what the file holds. Get would replace an empty cell by row 0's value
                // and the gap would pass unseen.
                std::string v = t.Raw(r, c);
                bool emptyOk =
                    r == 0 && ((name == "conf" && c == "value") || (name == "weather" && c == "color"));
                // The first gridres row spells its name "undefined" as real content, so the word
                // is not taken as a missing cell there.
                bool undefinedOk = r == 0 && name == "gridres" && c == "name";
                if (!emptyOk) {
                    EXPECT_FALSE(v.empty()) << name << " row " << r << " column " << c << " empty";
                }
                if (!undefinedOk) {
                    EXPECT_NE(v, "undefined") << name << " row " << r << " column " << c;
                }
            }
        }
    }
}

TEST_F(PackagedData, KeysAreUniqueWhereTablesAreLookedUp) {
    for (const auto& [name, cols] : Schemas()) {
        // In the remaining tables a second row with the same key could not be reached, since
        // FindRow stops at the first match.
        if (name == "sound" || name == "daysLogin" || name == "prize") continue;  // read as whole lists
        const Table& t = T(name);
        std::set<std::string> keys;
        for (size_t r = 0; r < t.Count(); ++r)
            EXPECT_TRUE(keys.insert(t.rows[r][0]).second) << name << ": key " << t.rows[r][0] << " twice";
    }
}

TEST_F(PackagedData, LoadingChainCountsAndRequiredRows) {
    const Table& sound = T("sound");
    // Ten rows with different types between 1 and 11, together with the ten types required below,
    // leave no room for type 3: a new sound means changing both the count and the list.
    EXPECT_EQ(sound.Count(), 10u);
    std::set<long long> types;
    for (size_t r = 0; r < sound.Count(); ++r) {
        long long ty = sound.Int(r, "Type");
        EXPECT_GE(ty, 1);
        EXPECT_LE(ty, 11);
        EXPECT_TRUE(types.insert(ty).second) << "sound type " << ty << " twice";
    }
    // the sounds the game plays
    for (long long ty : {1, 2, 4, 5, 6, 7, 8, 9, 10, 11}) {
        EXPECT_TRUE(types.count(ty)) << "sound type " << ty;
    }

    const Table& effect = T("Effect");
    // The count is exact, but the list below names 18 effects. The other nine are held to just one
    // rule, that their names differ.
    EXPECT_EQ(effect.Count(), 27u);
    std::set<std::string> effects;
    for (size_t r = 0; r < effect.Count(); ++r)
        EXPECT_TRUE(effects.insert(effect.Get(r, "Name")).second) << "effect " << effect.Get(r, "Name");
    for (const char* e :
         {"jinbi_eat", "zuanshi_eat", "kapai_eat", "TX_ZhongDian_1", "TX_ZhongDian_2", "car_compose",
          "car_get", "car_weiqi_1", "TX_TuoWei_1", "light_night", "typeBox_1", "typeBox_2", "typeBox_3",
          "typeBox_4", "typeBox_5", "MoneyEffect_gold", "MoneyEffect_diamond", "car_drop"})
        EXPECT_TRUE(effects.count(e)) << "effect " << e;

    const Table& sc = T("scenecolor");
    EXPECT_EQ(sc.Count(), 20u);
    std::set<std::string> textures;
    // Each row needs a texture of its own, and its six colour parts must fit in a byte, 0 to 255.
    for (size_t r = 0; r < sc.Count(); ++r) {
        EXPECT_TRUE(textures.insert(sc.Get(r, "texture")).second) << "texture " << sc.Get(r, "texture");
        for (const char* c : {"R", "G", "B", "groundR", "groundG", "groundB"}) {
            EXPECT_GE(sc.Int(r, c), 0);
            EXPECT_LE(sc.Int(r, c), 255);
        }
    }

    const Table& res = T("gridres");
    // Guards the direct reads of rows 0 and 1 below.
    ASSERT_GE(res.Count(), 2u);
    EXPECT_EQ(res.rows[0][0], "0");
    EXPECT_EQ(res.Raw(0, "name"), "undefined");  // resource id 0: no piece
    EXPECT_EQ(res.rows[1][0], "1");
    EXPECT_EQ(res.Get(1, "name"), "lu01");  // the plain forward piece
    const std::set<std::string> pieces = {"undefined", "lu01",   "lu02",   "lu02_r", "lu03",
                                          "lu03_r",    "lu04",   "lu04_r", "lu05",   "lu05_r",
                                          "lu06",      "lu06_r", "lu07",   "lu07_r"};
    for (size_t r = 0; r < res.Count(); ++r) {
        EXPECT_TRUE(pieces.count(res.Get(r, "name"))) << res.Get(r, "name");
        // These sizes stand in for negative ones in the grid table, so a zero or negative value
        // here would leave a slab without a usable size.
        EXPECT_GT(res.Float(r, "length"), 0);
        EXPECT_GT(res.Float(r, "width"), 0);
    }

    const Table& so = T("sceneobj");
    for (int id : {7, 9, 15}) {
        auto r = so.FindRow(id);
        // The row must exist before it is dereferenced on the next line.
        ASSERT_TRUE(r.has_value()) << "sceneobj " << id;
        EXPECT_EQ(so.Int(*r, "EventType"), 0) << "sceneobj " << id << " must be a coin row";
    }

    const Table& weather = T("weather");
    EXPECT_EQ(weather.rows[0][0], "0");  // the garage look
}

// Sorts the settings by the form of their value. Whole numbers may be 0, decimal numbers must be
// above 0, and texts are checked for presence first and then, for most of them, by their own
// format further down.
TEST_F(PackagedData, EveryConfKeyIsPresentInItsForm) {
    const std::vector<std::string> ints = {"open_timeItem_level",
                                           "open_spin_level",
                                           "open_airDrop_level",
                                           "end_video_num",
                                           "end_video_car_num",
                                           "daibi_recycle",
                                           "endlessNums",
                                           "endlessOpen",
                                           "endlessTichetPrice",
                                           "typeBox_4_ShowTime",
                                           "freeCarsTime",
                                           "typeBox_4_frequency",
                                           "MaxCardNum",
                                           "offline_time",
                                           "typeBox_4_unlock_car_level",
                                           "cfg_EndlessStartReiviveLength",
                                           "RoleLevelMax",
                                           "RoadMax",
                                           "matchRoadMax",
                                           "SPIN_MaxIntervalTimes",
                                           "SPIN_MaxTimes",
                                           "MaxCarLevel",
                                           "SpeedUpTime",
                                           "FreeUpGradeGunTime",
                                           "ShowFreeFounsTime",
                                           "FreeBonusTime",
                                           "FreeGetCarTime",
                                           "matchOpen",
                                           "TrashGuideOpenLevel",
                                           "TrashGuideShowTime",
                                           "TrashGuideCheckTime",
                                           "open_carModel_level",
                                           "Car_Model_video_time",
                                           "RewardDiamonds",
                                           "wheelsurfCost",
                                           "offlineCoinNums",
                                           "EndlessMaxStyleNum"};
    const std::vector<std::string> floats = {"money_move_interval_time",
                                             "money_move_time",
                                             "money_delay_time",
                                             "trash_delay_time",
                                             "trash_scale_time",
                                             "sceneobj_CoinParam",
                                             "max_speed",
                                             "min_speed",
                                             "speed_increase",
                                             "speed_descend",
                                             "drift_addSpeed_before_time",
                                             "drift_addSpeed_keep_time",
                                             "drift_addSpeed_start_time",
                                             "WaitDieTime",
                                             "PlayerCarMassAdd",
                                             "AICaDeltaDis"};
    const std::vector<std::string> texts = {"trends_scope",
                                            "can_revive_percentage",
                                            "OffGroupIDList",
                                            "DoNotUseOffGroupIDDate",
                                            "DailyCardNum",
                                            "TTAdsRewardVideoIDIOS",
                                            "TTAdsFullScreenVideoIDIOS",
                                            "OpenDriftAddSpeedMode",
                                            "AICarNum"};
    const Table& conf = T("conf");
    for (const auto& list : {ints, floats, texts})
        for (const auto& k : list) {
            // Presence is checked apart from the value, because Conf gives an empty text both for
            // a missing key and for an empty value.
            EXPECT_TRUE(conf.FindRow(k).has_value()) << "conf key " << k;
        }
    for (const auto& k : ints) {
        auto v = ToInt(Conf(k));
        EXPECT_TRUE(v.has_value()) << k << " = '" << Conf(k) << "'";
        if (v) {
            EXPECT_GE(*v, 0) << k;
        }
    }
    for (const auto& k : floats) {
        auto v = ToFloat(Conf(k));
        EXPECT_TRUE(v.has_value()) << k << " = '" << Conf(k) << "'";
        if (v) {
            EXPECT_GT(*v, 0) << k;
        }
    }
    // a key the table lacks reads the first row: an empty value is the safe default
    EXPECT_EQ(conf.Raw(0, "value"), "");

    auto scope = Ints(Conf("trends_scope"), ',');
    // The two numbers are the first and last stage level of a range, both included; the drift test
    // uses them that way.
    ASSERT_EQ(scope.size(), 2u);
    EXPECT_LE(scope[0], scope[1]);
    EXPECT_LE(ConfFloat("min_speed"), ConfFloat("max_speed"));

    // revive entries cover every stage level
    std::vector<int> covered(ConfInt("RoadMax") + 1, 0);
    // Each entry is first level, last level, percentage. With RoadMax 10, "0,3,50;4,99,30" counts
    // levels 1 to 3 and 4 to 10 once each.
    for (const auto& entry : Split(Conf("can_revive_percentage"), ';')) {
        auto v = Ints(entry, ',');
        ASSERT_EQ(v.size(), 3u) << entry;
        EXPECT_GE(v[2], 0);
        EXPECT_LE(v[2], 100);
        // Both ends are clamped to the real levels, so an entry may run past the last stage
        // without writing outside the vector. Slot 0 is unused.
        for (int l = std::max(1, v[0]); l <= std::min<int>(v[1], covered.size() - 1); ++l) covered[l]++;
    }
    for (size_t l = 1; l < covered.size(); ++l) {
        // A count of 0 is a gap between entries and 2 is an overlap; both fail.
        EXPECT_EQ(covered[l], 1) << "revive entry for stage level " << l;
    }

    for (int id : Ints(Conf("OffGroupIDList"), ','))
        EXPECT_TRUE(T("gridgroup").FindRow(id).has_value()) << "off group " << id;
    for (int k : Ints(Conf("DailyCardNum"), ',')) {
        EXPECT_GT(k, 0);
    }
    for (int k : Ints(Conf("OpenDriftAddSpeedMode"), ',')) {
        EXPECT_GE(k, 1);
        EXPECT_LE(k, 3);
    }
    auto aiNum = Ints(Conf("AICarNum"), ',');
    EXPECT_EQ(aiNum.size(), 3u);
    for (int n : aiNum) {
        // The AI level rows are numbered from 1 without gaps, so a count up to the number of rows
        // has a row for each AI car. A negative count becomes huge in the cast and fails too.
        EXPECT_LE(static_cast<size_t>(n), T("AICarlevel").Count()) << "AI level rows for " << n;
    }

    // month.day.hh:mm:ss-month.day.hh:mm:ss
    auto window = Split(Conf("DoNotUseOffGroupIDDate"), '-');
    // The date parts are separated by points and the time by colons, so '-' appears just once.
    // "1.20.08:00:00-2.5.23:59:59" splits into two ends, the first being month 1, day 20 and time
    // "08:00:00".
    ASSERT_EQ(window.size(), 2u);
    for (const auto& end : window) {
        auto md = Split(end, '.');
        ASSERT_EQ(md.size(), 3u) << end;
        // An unreadable month or day becomes 0 and is caught by the lower limits below.
        int month = static_cast<int>(ToInt(md[0]).value_or(0)),
            day = static_cast<int>(ToInt(md[1]).value_or(0));
        EXPECT_GE(month, 1);
        EXPECT_LE(month, 12);
        EXPECT_GE(day, 1);
        EXPECT_LE(day, 31);
        // The numbers are read in base 10, so a leading zero is fine: "08" is 8.
        auto hms = Ints(md[2], ':');
        ASSERT_EQ(hms.size(), 3u);
        EXPECT_LE(hms[0], 23);
        EXPECT_LE(hms[1], 59);
        EXPECT_LE(hms[2], 59);
    }

    // the maxima agree with the tables
    EXPECT_EQ(static_cast<size_t>(ConfInt("MaxCarLevel")), T("car").Count());
    EXPECT_LE(ConfInt("MaxCarLevel"), 50);  // coin purchases are counted for 50 car ids
    EXPECT_EQ(static_cast<size_t>(ConfInt("RoadMax")), T("road").Count());
    EXPECT_EQ(static_cast<size_t>(ConfInt("matchRoadMax")), T("match_road").Count());
    EXPECT_EQ(static_cast<size_t>(ConfInt("RoleLevelMax")), T("UserLevelData").Count());
    EXPECT_LE(ConfInt("typeBox_4_unlock_car_level"), ConfInt("MaxCarLevel"));
    // Strictly below, so at least one stage remains after the mode's opening level; the same holds
    // for the match mode.
    EXPECT_LT(ConfInt("endlessOpen"), ConfInt("RoadMax"));
    EXPECT_LT(ConfInt("matchOpen"), ConfInt("RoadMax"));
}

TEST_F(PackagedData, EveryLanguageKeyHasFourTexts) {
    const Table& t = T("translation");
    std::map<std::string, size_t> rows;
    // Maps each key to its row, which spares a linear search for each of the many keys below.
    for (size_t r = 0; r < t.Count(); ++r) rows[t.rows[r][0]] = r;

    std::set<std::string> keys = {
        // tips
        "NoNetwork", "NotNetwork", "LoadAdsFailed", "AdvPlayDefeated", "DiamondUnEnoug", "coinEnough",
        "GarageFull", "BuySucessed", "TipsCopy", "SignInDefeated", "endlessCondition", "发送事件完成！",
        // main page, offline earnings, speed-up, airdrop, luxury box
        "BonusNums", "speedNums", "LevelMax", "play", "Level", "endlessTitle", "matchTitle", "Shop",
        "mianfei", "driftContestTitle", "Rank", "Ads", "freespin_title", "speedDesc", "BonusTwo",
        "BonusThree", "OfflineBonus", "GetFreeCoin", "speed1", "speed", "getSpeedUpTime", "SpeedUp2",
        "speedUpDesc", "FreeBonus", "treasureChest", "GetReward1",
        // shop, time warp, new car, free upgrade, free money, never-opened reward pages
        "Garage", "Other", "unLock", "buyed", "Time_Warp", "lockedCar", "CarOperate", "UnLockCarReward",
        "freeUpgrade", "upgradeCar", "freecoins", "videoReward", "GetReward",
        // sell confirm, token recycle, exchange
        "AffirmRecycle", "RecycleHint", "Confirm", "Cancel", "recycleBtn", "recycleTitle", "recycleDesc1",
        "recycleDesc2", "recycleDesc3", "recycleDesc4", "recycleDesc5", "CoinExchange", "Exchange", "min",
        "max",
        // race pages
        "NewRecord", "CurSpeed", "MaxSpeed", "Resurgence", "selectCar", "CarGood", "curUse", "composeLocked",
        "select", "getTichet", "freeGet", "getTicketDesc", "ChallengeSucceed", "ChallengeFail", "BackMainUI",
        "threeReceive", "CarModelAssistant", "matchWin", "matchFail", "CarLv", "rankNums", "fourfoldGet",
        "finishChallenge", "youGet", "CarLength", "DoubleReward", "TrunRight", "TrunLeft", "littleHint",
        "speedDown", "hintSpeedUpDesc", "hintSpeedDownDesc",
        // tutorial, tasks, sign-in, wheel, level-up, car models
        "ClickGame", "ClickBuyCar", "DragCar", "Task", "DailyQuest", "Achievement", "GetReward2",
        "loginSignIn", "Login", "SignDesc1", "SignDesc2", "dayIndex", "signIned", "freeSpinText1",
        "Lotteryprobability", "FreeNums", "RecoverTime", "LevelUp", "TW_Get", "Carport", "Coin", "Diamonds",
        "SelectAssistant", "ActiveAssistantDesc", "ComingSoon", "ScheduleDesc",
        // settings, rename, side menu, rating, rankings, notifications
        "Settings", "sound", "rename", "copy", "PlayerName", "versions", "renameTitle", "renameDesc",
        "renameHint", "renameClientShort", "renameClientLong", "renameClientLegal", "TipsOperatingFrequency",
        "TipsBannedWord", "renameError", "playerFeedBack", "playerfeel", "playerYes", "playerAgain",
        "playerNow", "Stage", "RefreshTime", "Push_OffLineBonusFull", "Push_SpinFull"};

    // keys the tables name
    auto addColumn = [&](const std::string& table, const std::string& col, bool list = false) {
        // Adds the cells of one column to the key set. The set merges keys that are also named
        // above or shared between tables, so each key is checked once.
        const Table& s = T(table);
        for (size_t r = 0; r < s.Count(); ++r) {
            std::string v = s.Get(r, col);
            if (list) {
                // With list set, a cell holds several keys: "a|b" adds "a" and "b". attDesc is the
                // column read this way.
                for (const auto& k : Split(v, '|')) keys.insert(k);
            } else {
                keys.insert(v);
            }
        }
    };
    addColumn("car", "neme");
    addColumn("car", "desccontrol");
    addColumn("item", "name");
    addColumn("item", "desc");
    addColumn("BoostPrice", "text_name");
    addColumn("BoostPrice", "text_desc");
    addColumn("FreeBonus", "desc");
    addColumn("FreeBonus", "hintText");
    addColumn("prize", "text");
    addColumn("hint", "text");
    addColumn("missions", "task_name");
    addColumn("missions", "task_desc");
    addColumn("car_model", "modelName");
    addColumn("car_model", "openDesc");
    addColumn("car_model", "attDesc", true);

    for (const auto& k : keys) {
        auto it = rows.find(k);
        // Must stop here, since the end iterator cannot be dereferenced below. The first missing
        // key in set order is the one reported.
        ASSERT_NE(it, rows.end()) << "no translation row for '" << k << "'";
        // Raw is used so that a missing text shows up. Get would return the first row's text, and
        // the wrong sentence would count as a translation.
        for (const char* lang : {"Chinese", "English", "Français", "Russian"})
            EXPECT_FALSE(t.Raw(it->second, lang).empty()) << k << " has no " << lang << " text";
    }
}

TEST_F(PackagedData, CarChainIsConsistent) {
    const Table& car = T("car");
    const size_t n = car.Count();
    ASSERT_GE(n, 30u);
    // Compares whole numbers by raising the limit to the scale of the price. A price of "15000.5"
    // has m = 150005 at scale 1, and the limit becomes 200000.
    EXPECT_LE(car.Decimal(0, "buy_gold").m, 20000 * Pow10(car.Decimal(0, "buy_gold").scale))
        << "a new player must afford the first car";
    for (size_t r = 0; r < n; ++r) {
        // Other checks rely on this numbering: they read the row of car N directly at index N - 1.
        const long long id = static_cast<long long>(r) + 1;  // shop row i shows car id i + 1
        EXPECT_EQ(car.Int(r, "id"), id);
        EXPECT_EQ(car.Int(r, "level"), id);
        // per-second earnings = per-tick earnings / tick seconds, exactly
        Dec og = car.Decimal(r, "output_gold"), ogs = car.Decimal(r, "output_gold_second");
        Dec iv = car.Decimal(r, "gold_interval");
        // The interval is in milliseconds, hence the 1000. Earning 10 per tick of 5000 ms must be
        // listed as 2 per second: 10 * 1000 equals 2 * 5000.
        EXPECT_TRUE(ProductsEqual(og, Dec{1000, 0}, ogs, iv)) << "car " << id;
        EXPECT_GT(DecToDouble(iv), 0);
        long long gold = car.Int(r, "unlock_buy_gold_level"), dia = car.Int(r, "unlock_buy_diamond_level");
        EXPECT_GE(gold, 1);
        // Together with the lines around it this keeps 1 <= coin level <= diamond level <= car id,
        // so owning a car never opens the purchase of a better one than itself.
        EXPECT_LE(gold, dia) << "car " << id;
        EXPECT_LE(dia, id) << "car " << id;
        long long bonus = car.Int(r, "bonusCar_level");
        // Either -1 or the id of a car no better than this one.
        EXPECT_TRUE(bonus == -1 || (bonus >= 1 && bonus <= id)) << "car " << id;
        EXPECT_GT(car.Float(r, "add_gold"), 1.0f);
        // At table prices, selling a car gives back less than buying it cost.
        EXPECT_LT(DecToDouble(car.Decimal(r, "sell_gold")), DecToDouble(car.Decimal(r, "buy_gold")));
        EXPECT_GT(car.Int(r, "merge_exp"), 0);
        EXPECT_GT(car.Int(r, "buy_diamond"), 0);
        EXPECT_GT(car.Float(r, "control"), 0);
        EXPECT_GT(car.Float(r, "mass"), 0);
        EXPECT_GT(car.Float(r, "acc_speed"), 0);
        // The first car has no predecessor to compare with.
        if (r > 0) {
            double priceStep =
                DecToDouble(car.Decimal(r, "buy_gold")) / DecToDouble(car.Decimal(r - 1, "buy_gold"));
            double earnStep = DecToDouble(car.Decimal(r, "output_gold_second")) /
                              DecToDouble(car.Decimal(r - 1, "output_gold_second"));
            // Prices may grow by 2.5 to 2.9 per car and earnings by 2.0 to 2.4. Even at the
            // closest ends, 2.5 against 2.4, the price grows faster, so each car takes longer to
            // earn back than the one before.
            EXPECT_NEAR(priceStep, 2.7, 0.2) << "car " << id;
            EXPECT_NEAR(earnStep, 2.2, 0.2) << "car " << id;
            EXPECT_GE(gold, car.Int(r - 1, "unlock_buy_gold_level"));
            // The turn factor never rises along the chain, so the first car has the widest one.
            EXPECT_LE(car.Float(r, "control"), car.Float(r - 1, "control"));
        }
    }
}

TEST_F(PackagedData, EconomyTablesReferToCarsAndStayInRange) {
    const long long cars = static_cast<long long>(T("car").Count());
    for (const char* name : {"FreeCars", "ADCars"}) {
        const Table& t = T(name);
        // Rows are looked up by the player's best car. A new car therefore needs a new row in both
        // drop tables and in stagefreecar.
        for (long long top = 1; top <= cars; ++top) {
            auto r = t.FindRow(top);
            ASSERT_TRUE(r.has_value()) << name << " has no row for top car " << top;
            int pairs = 0;
            for (int i = 0; i < 6; ++i) {
                long long lvl = t.Int(*r, "random_level_" + std::to_string(i));
                long long w = t.Int(*r, "random_weight_" + std::to_string(i));
                // A pair is unused when both numbers are -1. A level of 3 with weight -1, or the
                // reverse, is half filled and fails.
                EXPECT_EQ(lvl == -1, w == -1) << name << " top " << top << " pair " << i;
                if (lvl == -1) continue;
                ++pairs;
                EXPECT_GE(lvl, 1);
                EXPECT_LE(lvl, top) << name << " drops a car above the top car";
                EXPECT_GT(w, 0);
            }
            // At least one pair must be in use, or there would be nothing to draw for this top
            // car.
            EXPECT_GT(pairs, 0) << name << " top " << top;
        }
    }
    const Table& sfc = T("stagefreecar");
    for (long long top = 1; top <= cars; ++top) {
        auto r = sfc.FindRow(top);
        ASSERT_TRUE(r.has_value()) << "stagefreecar top " << top;
        EXPECT_GE(sfc.Int(*r, "random_level_01"), 1);
        EXPECT_LE(sfc.Int(*r, "random_level_01"), top);
        EXPECT_GT(sfc.Int(*r, "num"), 0);
    }

    // a free upgrade never makes a car above the top car
    const Table& car = T("car");
    const Table& up = T("FreeCarsLevelUp");
    // The gap is how many levels below the best coin-purchasable car the upgraded car lies; each
    // gap from 0 to 5 needs a row.
    for (long long gap = 0; gap <= 5; ++gap) {
        auto r = up.FindRow(gap);
        ASSERT_TRUE(r.has_value()) << "FreeCarsLevelUp gap " << gap;
        long long chance = up.Int(*r, "freelevelup_chance"), plus = up.Int(*r, "plus_level");
        EXPECT_GE(chance, 0);
        EXPECT_LE(chance, 10000);
        EXPECT_GE(plus, 1);
        for (long long top = 7; top <= cars; ++top) {
            // The row of the top car gives the best level sold for coins, and the gap is taken
            // from it. If that level is 6 for top car 10 and the gap is 2, the slot is 4; a plus
            // of 3 makes 7, which is within 10.
            long long slot = car.Int(top - 1, "unlock_buy_gold_level") - gap;
            // A gap reaching below level 1 matches no car, so there is nothing to upgrade.
            if (slot < 1) continue;
            EXPECT_LE(slot + plus, top) << "gap " << gap << " top " << top;
        }
    }

    const Table& off = T("offlinereward");
    EXPECT_EQ(off.Int(0, "min_time"), 0);
    for (size_t r = 0; r < off.Count(); ++r) {
        EXPECT_LT(off.Int(r, "min_time"), off.Int(r, "max_time"));
        EXPECT_GT(off.Float(r, "revenue_multiple"), 0);
        if (r > 0) {
            // Each band starts where the one before ends, and the first starts at 0, so no time up
            // to the last limit falls between two bands.
            EXPECT_EQ(off.Int(r, "min_time"), off.Int(r - 1, "max_time")) << "bands must touch";
        }
    }

    // cards: consecutive ids per type, the first of each type buyable
    const Table& item = T("item");
    // -1 equals neither allowed type, so the first row starts a new run without being compared to
    // anything.
    long long prevType = -1, prevId = 0;
    double prevPrice = 0;
    for (size_t r = 0; r < item.Count(); ++r) {
        long long type = item.Int(r, "type"), id = item.Int(r, "id");
        EXPECT_TRUE(type == 1 || type == 2);
        EXPECT_GT(item.Int(r, "value"), 0);
        EXPECT_LE(item.Int(r, "value"), 100);
        double price = DecToDouble(item.Decimal(r, "price"));
        // Within a run of one type, ids go up by one while price and value both rise. A change of
        // type starts a new run, so the rows of a type have to stand together.
        if (type == prevType) {
            EXPECT_EQ(id, prevId + 1);
            EXPECT_GT(price, prevPrice);
            EXPECT_GT(item.Int(r, "value"), item.Int(r - 1, "value"));
        }
        prevType = type;
        prevId = id;
        prevPrice = price;
    }

    const Table& bonus = T("FreeBonus");
    for (size_t r = 0; r < bonus.Count(); ++r) {
        EXPECT_GT(bonus.Int(r, "weight"), 0);
        // Bonuses of type 1 need a duration; for the other types the time is not checked.
        if (bonus.Int(r, "type") == 1) {
            EXPECT_GT(bonus.Int(r, "time"), 0);
        }
    }
    for (size_t r = 0; r < T("BoostPrice").Count(); ++r) {
        EXPECT_GT(T("BoostPrice").Int(r, "time_hour"), 0);
        EXPECT_GT(T("BoostPrice").Int(r, "diamond_price"), 0);
    }
}

TEST_F(PackagedData, ProgressionTablesParse) {
    // tasks
    const Table& m = T("missions");
    for (size_t r = 0; r < m.Count(); ++r) {
        long long type = m.Int(r, "task_type"), sub = m.Int(r, "task_subtype");
        EXPECT_TRUE(type == 1 || type == 2);
        // The condition is "parameter|target": "3|5" has parameter 3 and target 5. For
        // achievements the parameter is a car level, checked below against the car table.
        auto cond = Ints(m.Get(r, "complete_condition"), '|');
        ASSERT_EQ(cond.size(), 2u);
        EXPECT_GT(cond[1], 0) << "target";
        // The award is "type|amount", where the type is 1 or 2 and the amount is above zero.
        auto award = Ints(m.Get(r, "comm_award"), '|');
        ASSERT_EQ(award.size(), 2u);
        EXPECT_TRUE(award[0] == 1 || award[0] == 2);
        EXPECT_GT(award[1], 0);
        if (type == 1) {
            EXPECT_TRUE(sub == 1 || sub == 2) << "a daily task counts merges or videos";
        }
        if (type == 2) {
            // achievements count new cars of their level; subtype 1 or 2 would also count merges or videos
            EXPECT_NE(sub, 1);
            EXPECT_NE(sub, 2);
            EXPECT_GE(cond[0], 1);
            EXPECT_LE(static_cast<size_t>(cond[0]), T("car").Count());
        }
        EXPECT_GE(m.Int(r, "accept_level"), 1);
    }
    // sign-in
    const Table& days = T("daysLogin");
    // Must stop on another count, because the loop below reads exactly seven rows.
    ASSERT_EQ(days.Count(), 7u);
    for (size_t r = 0; r < 7; ++r) {
        EXPECT_EQ(days.Int(r, "day"), static_cast<long long>(r) + 1);
        EXPECT_GT(days.Int(r, "reward"), 0);
        EXPECT_GT(days.Int(r, "multiple_reward"), days.Int(r, "reward"));
    }
    // prize wheel: six sectors whose weights read as per cent, each paid by its hint row
    const Table& prize = T("prize");
    const Table& hint = T("hint");
    ASSERT_EQ(prize.Count(), 6u);
    // Sectors and hints are paired by row number, so each sector needs a hint row at the same
    // index. This also makes the read of hint row 1 below valid.
    ASSERT_GE(hint.Count(), prize.Count());
    long long sum = 0;
    for (size_t r = 0; r < prize.Count(); ++r) {
        sum += prize.Int(r, "weight");
        EXPECT_EQ(prize.Int(r, "type"), hint.Int(r, "type"));
        EXPECT_EQ(prize.Int(r, "num"), hint.Int(r, "num"));
    }
    // With a total of 100, a weight of 25 is a chance of 25 per cent.
    EXPECT_EQ(sum, 100);
    for (size_t r = 0; r < hint.Count(); ++r) {
        EXPECT_GE(hint.Int(r, "type"), 1);
        EXPECT_LE(hint.Int(r, "type"), 5);
        EXPECT_GT(hint.Int(r, "num"), 0);
    }
    EXPECT_EQ(hint.Int(1, "type"), 2) << "the luxury box shows the second hint row: free cars";
    // car models
    const Table& cm = T("car_model");
    std::map<long long, int> perCondition;
    for (size_t r = 0; r < cm.Count(); ++r) {
        long long cond = cm.Int(r, "openCondition");
        EXPECT_GE(cond, 1);
        EXPECT_LE(cond, 8);
        if (cond <= 7) {
            // A map counter starts at 0, so the first model with a condition gives 1 and a second
            // gives 2 and fails. Condition 8 is left out and may be shared.
            EXPECT_EQ(++perCondition[cond], 1) << "two car models with open condition " << cond;
        }
        EXPECT_GT(cm.Int(r, "openValue"), 0);
        auto types = Ints(cm.Get(r, "attType"), '|');
        auto values = Split(cm.Get(r, "attValue"), '|');
        auto descs = Split(cm.Get(r, "attDesc"), '|');
        // The three cells are parallel lists: entry i of each describes the same attribute. Types
        // "1|3" need two values and two description keys.
        EXPECT_EQ(types.size(), values.size());
        EXPECT_EQ(types.size(), descs.size());
        for (int ty : types) {
            EXPECT_GE(ty, 1);
            EXPECT_LE(ty, 5);
        }
        for (const auto& v : values) {
            EXPECT_TRUE(ToFloat(v).has_value()) << v;
        }
        for (const char* c : {"animationTime01", "animationTime02", "animationTime03", "hudong", "hudong2"})
            EXPECT_GT(cm.Float(r, c), 0);
    }
}

TEST_F(PackagedData, PlayerLevelTablesHaveTheirShape) {
    const Table& a = T("UserLevelData");
    const Table& b = T("UserLevelData2");
    for (const Table* t : {&a, &b}) {
        // Also guards the last-row reads below, since Count() - 1 would wrap around on an empty
        // table.
        ASSERT_GE(t->Count(), 25u) << t->name;
        EXPECT_EQ(t->Int(0, "max_plane"), 4) << t->name;
        EXPECT_EQ(t->Int(t->Count() - 1, "max_plane"), 12) << t->name;
        for (size_t r = 0; r < t->Count(); ++r) {
            EXPECT_EQ(t->Int(r, "user_level"), static_cast<long long>(r) + 1) << t->name;
            bool last = r + 1 == t->Count();
            if (last) {
                // Compared as text, so the cell must be written exactly "0".
                EXPECT_EQ(t->Raw(r, "level_up_exp"), "0") << t->name << ": the last level has no target";
            } else {
                EXPECT_GT(t->Int(r, "level_up_exp"), 0) << t->name << " level " << r + 1;
            }
            EXPECT_LE(t->Int(r, "max_plane"), 12);
            if (r > 0) {
                EXPECT_GE(t->Int(r, "max_plane"), t->Int(r - 1, "max_plane")) << t->name;
                // The last level's 0 would break the rule that targets never fall, so it is left
                // out of the comparison.
                if (!last) {
                    EXPECT_GE(t->Int(r, "level_up_exp"), t->Int(r - 1, "level_up_exp")) << t->name;
                }
            }
            EXPECT_GE(DecToDouble(t->Decimal(r, "level_up_reward")), 0);
            EXPECT_GE(t->Int(r, "reward_diamond"), 0);
        }
    }
    // Needed before the row-by-row comparison, which indexes both tables with the same number. One
    // differing cell anywhere is enough to pass.
    ASSERT_EQ(a.Count(), b.Count());
    bool differs = false;
    for (size_t r = 0; r < a.Count(); ++r) differs = differs || a.rows[r] != b.rows[r];
    EXPECT_TRUE(differs) << "the alternative player levels must be another curve";
}

TEST_F(PackagedData, TrackTablesReferToEachOther) {
    const Table& grid = T("grid");
    for (size_t r = 0; r < grid.Count(); ++r) {
        // GridOf takes missing sizes from this row, and each grid needs it even when it has sizes
        // of its own.
        EXPECT_TRUE(T("gridres").FindRow(grid.Int(r, "resId")).has_value()) << "grid row " << r;
        long long dir = grid.Int(r, "dir"), align = grid.Int(r, "align");
        EXPECT_TRUE(dir == 0 || dir == 1);
        EXPECT_TRUE(align == 0 || align == 1);
    }
    const Table& gg = T("gridgroup");
    const Table& so = T("sceneobj");
    const long long styles = ConfInt("EndlessMaxStyleNum");
    for (size_t r = 0; r < gg.Count(); ++r) {
        auto blocks = Blocks(gg, r);
        EXPECT_FALSE(blocks.empty()) << "gridgroup row " << r;
        for (int g : blocks) {
            EXPECT_TRUE(grid.FindRow(g).has_value()) << "gridgroup row " << r << " grid " << g;
        }
        auto groupGrids = GroupGrids(static_cast<int>(gg.Int(r, "id")));
        // Reading the first slab of an empty list is undefined; the empty group has already been
        // reported above.
        if (groupGrids.empty()) continue;
        const Grid& first = groupGrids.front();
        // pickups are placed from the group's first grid corner
        for (int id : Ints(gg.Get(r, "sceneObjID"), ',')) {
            // Ids of 0 or below mean no pickup.
            if (id <= 0) continue;
            auto o = so.FindRow(id);
            ASSERT_TRUE(o.has_value()) << "gridgroup row " << r << " pickup " << id;
            auto pos = Split(so.Get(*o, "RelativePos"), '|');
            ASSERT_EQ(pos.size(), 3u);
            // An unreadable coordinate becomes a large positive number, which puts the object off
            // the road.
            double x = ToFloat(pos[0]).value_or(1e9), z = ToFloat(pos[2]).value_or(1e9);
            // The slab reaches from its corner towards negative X and Z, with the sides swapped by
            // direction. A Forward slab 40 long and 10 wide covers X from -10 to 0 and Z from -40
            // to 0, so "-5|0|-20" is on it. For a Right slab of that size X runs to -40 and Z to
            // -10, and the same point is off. The middle number, the height, is not looked at.
            double spanX = first.dir == 0 ? first.width : first.length;
            double spanZ = first.dir == 0 ? first.length : first.width;
            bool onRoad = x <= 0 && x >= -spanX && z <= 0 && z >= -spanZ;
            if (so.Int(*o, "EventType") == 2) {
                EXPECT_FALSE(onRoad) << "scenery " << id << " stands on the road of group "
                                     << gg.Get(r, "id");
            } else {
                EXPECT_TRUE(onRoad) << "pickup " << id << " is off the road of group " << gg.Get(r, "id");
            }
        }
    }
    for (size_t r = 0; r < so.Count(); ++r) {
        long long type = so.Int(r, "EventType");
        EXPECT_GE(type, 0);
        EXPECT_LE(type, 4);
        auto ang = Split(so.Get(r, "RelativeAngle"), '|');
        ASSERT_EQ(ang.size(), 3u);
        for (const auto& a : ang) {
            EXPECT_TRUE(ToFloat(a).has_value());
        }
        // The meaning of the parameter depends on the event type. Type 4 carries three decimal
        // numbers, the first being the speed boost that the drift test reads; the other types
        // carry one whole number.
        if (type == 4) {
            auto p = Split(so.Get(r, "EventParam"), '|');
            ASSERT_EQ(p.size(), 3u) << "speed pad " << so.Get(r, "ID");
            for (const auto& v : p) {
                EXPECT_TRUE(ToFloat(v).has_value()) << v;
            }
        } else {
            auto param = ToInt(so.Get(r, "EventParam"));
            ASSERT_TRUE(param.has_value()) << "sceneobj " << so.Get(r, "ID");
            // For scenery the parameter is a style number, which must lie within the configured
            // styles.
            if (type == 2) {
                EXPECT_GE(*param, 1);
                EXPECT_LE(*param, styles);
            }
            if (type == 0) {
                // Either -1 or a positive number; 0 is refused.
                EXPECT_TRUE(*param == -1 || *param > 0);
            }
            if (type == 1 || type == 3) {
                EXPECT_GT(*param, 0);
            }
        }
        EXPECT_TRUE(gg.FindRow(so.Int(r, "GridGroupID")).has_value());
    }

    const Table& weather = T("weather");
    for (size_t r = 0; r < weather.Count(); ++r) {
        // Accepts "-1", "0" or '#' followed by six hex digits, such as "#A0B1C2". The search
        // starts at position 1 to skip the '#'.
        std::string fog = weather.Get(r, "FogColor");
        bool hex = fog.size() == 7 && fog[0] == '#' &&
                   fog.find_first_not_of("0123456789ABCDEFabcdef", 1) == std::string::npos;
        EXPECT_TRUE(fog == "-1" || fog == "0" || hex) << "FogColor " << fog;
        EXPECT_GE(weather.Float(r, "FogEnd"), weather.Float(r, "FogStart"));
        // Only the number of parts is checked here, not their values.
        EXPECT_EQ(Split(weather.Get(r, "ambientLightColor"), ',').size(), 3u);
    }

    const Table& endless = T("endless");
    for (size_t r = 0; r < endless.Count(); ++r) {
        EXPECT_GT(endless.Int(r, "range"), 0);
        EXPECT_TRUE(weather.FindRow(endless.Int(r, "weather")).has_value());
        EXPECT_TRUE(T("scenecolor").FindRow(endless.Int(r, "sceneColor")).has_value());
        // the left list serves the Forward side, the right list the Right side
        for (const char* side : {"groupLeft", "groupRight"}) {
            auto ids = CandidateIds(endless.Get(r, side));
            EXPECT_FALSE(ids.empty()) << "endless row " << r << " " << side;
            for (int id : ids) {
                auto grids = GroupGrids(id);
                // Must hold before the first slab is read, both on the next line and in the
                // start-group check after the loop.
                ASSERT_FALSE(grids.empty()) << "endless group " << id;
                // The side is made a std::string because comparing two character pointers would
                // compare addresses, not text.
                EXPECT_EQ(grids.front().dir, std::string(side) == "groupLeft" ? 0 : 1)
                    << "endless group " << id;
            }
        }
    }
    // the endless run starts with a group of region 1's left list
    for (int id : CandidateIds(endless.Get(0, "groupLeft")))
        EXPECT_GE(GroupGrids(id).front().length, 30) << "endless start group " << id;

    const Table& ai = T("AICarlevel");
    for (size_t r = 0; r < ai.Count(); ++r) {
        EXPECT_EQ(ai.Int(r, "ID"), static_cast<long long>(r) + 1);
        // The cell lists "level,weight" pairs, as in "2,30;3,70"; each weight must be above zero.
        for (const auto& pair : Split(ai.Get(r, "RandomLevel"), ';')) {
            auto v = Ints(pair, ',');
            ASSERT_EQ(v.size(), 2u) << pair;
            EXPECT_GT(v[1], 0);
        }
    }
}

// Every level starts on a long Forward grid and its drift arc fits its slabs:
// the turn radius is speed x control, and the fastest a car can go on a level
// (top speed, drift boost or speed pad, AI extra speed) with the widest-turning
// car must not exceed the narrowest slab of that level.
TEST_F(PackagedData, LevelsAreBuiltFromGroupsAndFitTheDrift) {
    const Table& car = T("car");
    double maxControl = 0, maxBoost = 0;
    for (size_t r = 0; r < car.Count(); ++r) {
        maxControl = std::max(maxControl, car.Float(r, "control"));
        maxBoost = std::max(maxBoost, car.Float(r, "add_speed"));
    }
    const Table& so = T("sceneobj");
    // A car's own boost and a speed pad's are not added up: the larger one over the whole data
    // counts as the worst case.
    for (size_t r = 0; r < so.Count(); ++r)
        if (so.Int(r, "EventType") == 4)
            maxBoost = std::max(maxBoost, ToFloat(Split(so.Get(r, "EventParam"), '|')[0]).value_or(0));
    double maxAi = 0;
    for (size_t r = 0; r < T("AICarlevel").Count(); ++r)
        maxAi = std::max(maxAi, T("AICarlevel").Float(r, "Aispeed"));
    auto scope = Ints(Conf("trends_scope"), ',');
    ASSERT_EQ(scope.size(), 2u);
    const double adaptiveMax = ConfFloat("max_speed");
    const double aiGap = ConfFloat("AICaDeltaDis");

    for (const char* name : {"road", "match_road"}) {
        const Table& t = T(name);
        const bool match = std::string(name) == "match_road";
        // How many groups level 1 has. Since row 0 is the default row, this is the least that each
        // later level must write itself.
        const size_t firstCount = Blocks(t, 0).size();
        for (size_t r = 0; r < t.Count(); ++r) {
            const long long level = t.Int(r, "ID");
            EXPECT_EQ(level, static_cast<long long>(r) + 1) << name;
            EXPECT_TRUE(T("scenecolor").FindRow(t.Int(r, "sceneColor")).has_value()) << name << " " << level;
            EXPECT_TRUE(T("weather").FindRow(t.Int(r, "weather")).has_value()) << name << " " << level;
            EXPECT_GE(t.Int(r, "style"), 1);
            EXPECT_LE(t.Int(r, "style"), ConfInt("EndlessMaxStyleNum"));
            auto pct = Split(t.Get(r, "AISpeedAddPercent"), ',');
            ASSERT_EQ(pct.size(), 2u) << name << " " << level;
            // An unreadable number becomes -1 and fails the check below.
            double addPct = ToFloat(pct[0]).value_or(-1);
            EXPECT_GT(addPct, 0);
            EXPECT_TRUE(ToFloat(pct[1]).has_value());

            // a later row with fewer blocks than the default row would take the default row's rest
            auto groups = Blocks(t, r);
            // Counts the row's own cells with Raw. With 8 groups in level 1 and 6 here, Blocks
            // would return these 6 followed by level 1's last 2, a track nobody laid out.
            size_t written = 0;
            for (int k = 1; k <= 99; ++k) {
                if (t.Has("block" + std::to_string(k)) && !t.Raw(r, "block" + std::to_string(k)).empty())
                    ++written;
            }
            EXPECT_GE(written, firstCount) << name << " " << level << " has fewer groups than level 1";
            std::vector<Grid> grids;
            // Joins the groups into one run of slabs, so that the checks below also cover the seam
            // between two groups.
            for (int g : groups) {
                auto gg = GroupGrids(g);
                grids.insert(grids.end(), gg.begin(), gg.end());
            }
            ASSERT_FALSE(grids.empty()) << name << " " << level;
            EXPECT_EQ(grids.front().dir, 0) << name << " " << level << " must start with a Forward grid";
            EXPECT_GE(grids.front().length, 30) << "the car starts 14 units into the first grid";
            double minWidth = 1e9;
            for (size_t i = 0; i < grids.size(); ++i) {
                minWidth = std::min(minWidth, grids[i].width);
                // a turn puts the next slab beside the far end of this one
                if (i + 1 < grids.size() && grids[i + 1].dir != grids[i].dir) {
                    // The slab must be longer than the next one is wide, or the turned slab would
                    // take up its whole side. A slab of 30 followed by a turn onto one 12 wide
                    // passes.
                    EXPECT_GT(grids[i].length, grids[i + 1].width) << name << " " << level << " grid " << i;
                }
            }
            double speed = t.Float(r, "speedmax");
            // Inside the configured level range the adaptive top speed may exceed the table's, so
            // the higher counts. Match levels do not use it.
            if (!match && level >= scope[0] && level <= scope[1]) speed = std::max(speed, adaptiveMax);
            // The AI percentage can raise the boost but not lower it, as the player gets the plain
            // boost. With speed 25, boost 10, percentage 1.2 and no match the top is 25 + 12 = 37;
            // at a control of 0.2 the radius is 7.4, which the narrowest slab must hold.
            double top = speed + maxBoost * std::max(1.0, addPct) + (match ? maxAi : 0);
            EXPECT_LE(top * maxControl, minWidth) << name << " " << level << ": drift radius too wide";
            if (match) {
                // AI cars start up to two gaps beside the player, who starts in the middle
                EXPECT_LE(2 * aiGap, grids.front().width / 2) << name << " " << level;
            }
        }
    }
    const Table& endless = T("endless");
    double narrow = 1e9;
    const Table& grid = T("grid");
    // Takes the narrowest of all grids, not just those the endless groups use, since the groups
    // are drawn at random. This makes the limit at least as strict as any single run needs.
    for (size_t r = 0; r < grid.Count(); ++r) narrow = std::min(narrow, grid.Float(r, "width"));
    for (size_t r = 0; r < endless.Count(); ++r)
        EXPECT_LE((endless.Int(r, "speed") + maxBoost) * maxControl, narrow) << "endless region " << r + 1;
}

}  // namespace
