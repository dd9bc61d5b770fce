// Row reading of the race and track records.
#include "data/RaceRecords.h"

#include <charconv>
#include <limits>
#include <random>

#include "data/RowReader.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "foundation/Context.h"
#include "foundation/NumberText.h"

// Turns rows of the race and track tables into records, and draws AI level offsets by weight. Each
// Read fetches plain cells through a RowReader, while compound cells are cut up with SplitText and
// their pieces converted one by one. Most malformed pieces end in RowReader::Fail, which throws,
// but the AI level list and the fog colour let unreadable text pass. CarAILevelCfg has an order to
// keep: szRandom is set, BuildRandomDict fills RandomDict from it, and only then do the sum and
// the draws mean anything.
RoadCfg RoadCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    RoadCfg c;
    c.ID = r.Int("ID");
    c.reward = r.Int("reward");
    c.diamonds = r.Int("diamonds");
    c.carreward = r.Int("carreward");
    c.sceneColor = r.Int("sceneColor");
    c.speedmax = r.Float("speedmax");
    c.blocks = r.BlockList("block");
    c.weatherID = r.Int("weather");
    c.style = r.Int("style");
    c.szSpeedAddPercent = r.Str("AISpeedAddPercent");
    // The parts are views into c.szSpeedAddPercent, so that string must stay unchanged until both
    // numbers are converted. Parts after the second are ignored: "5,3,9" gives 5 and 3.
    const auto parts = SplitText(c.szSpeedAddPercent, ',');
    if (parts.size() < 2) r.Fail("AISpeedAddPercent", c.szSpeedAddPercent, "two numbers separated by \",\"");
    c.speedAddPercent = r.WholeFloat("AISpeedAddPercent", parts[0]);
    c.speedSubPercent = r.WholeFloat("AISpeedAddPercent", parts[1]);
    return c;
}

WeightCandidate::WeightCandidate(int a, int b, int w) : weight(w) {
    // The counter is wider than int so that the loop can end when b is the largest int; an int
    // counter would overflow on the last step. With a = 3 and b = 5 the ids are 3, 4, 5.
    for (long long id = a; id <= b; ++id) datas.push_back(static_cast<int>(id));
    // Both ends are written even for a single id, so the item "7,10" comes back as "7-7,10".
    rangeStr = std::to_string(a) + "-" + std::to_string(b) + "," + std::to_string(w);
}

// Cuts the text three times: by ";" into items, by "," into ids and weight, by "-" into the ends
// of the range. "1-3,10;7,5;" gives ids 1, 2, 3 with weight 10 and id 7 with weight 5; the empty
// item after the last ";" is dropped. The table, row and column arguments serve only to locate an
// error.
std::vector<WeightCandidate> RegionDesc::ParseGroupList(std::string_view text, std::string_view table,
                                                        int row, std::string_view column) {
    const RowReader r(table, row);
    std::vector<WeightCandidate> list;
    for (const std::string_view item : SplitText(text, ';')) {
        if (item.empty()) continue;
        const auto parts = SplitText(item, ',');
        if (parts.size() < 2) r.Fail(column, item, "a group item \"ids,weight\"");
        const std::string_view ids = parts[0];
        const std::string_view weight = parts[1];
        if (ids.empty() || weight.empty()) continue;
        // A leading "-" makes the first part empty, so "-4,10" is skipped and not read as a
        // negative id.
        const auto range = SplitText(ids, '-');
        if (range[0].empty()) continue;
        const int a = r.WholeInt(column, range[0]);
        // A missing or empty upper end falls back to a, so "4,10" and "4-,10" both mean the single
        // id 4.
        const int b = range.size() > 1 && !range[1].empty() ? r.WholeInt(column, range[1]) : a;
        list.emplace_back(a, b, r.WholeInt(column, weight));
    }
    return list;
}

RegionDesc RegionDesc::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    RegionDesc c;
    c.ID = r.Int("id");
    c.range = r.Int("range");
    c.groupLeft = r.Str("groupLeft");
    c.groupRight = r.Str("groupRight");
    c.speed = static_cast<float>(r.Int("speed"));
    c.addSpeed = r.Float("addSpeed");
    c.weather = r.Int("weather");
    c.sceneColor = r.Int("sceneColor");
    c.groupLeftList = ParseGroupList(c.groupLeft, table, row, "groupLeft");
    c.groupRightList = ParseGroupList(c.groupRight, table, row, "groupRight");
    return c;
}

GridCfg GridCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    GridCfg c;
    c.ID = r.Int("id");
    c.resId = r.Int("resId");
    c.dir = r.Int("dir");
    c.align = r.Int("align");
    c.length = r.Int("length");
    c.width = r.Int("width");
    c.height = r.Int("height");
    c.liftHeight = static_cast<float>(r.Int("liftHeight"));
    c.block = r.Int("block");
    return c;
}

GridGroupCfg GridGroupCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    GridGroupCfg c;
    c.ID = r.Int("id");
    c.desc = r.Str("desc");
    c.showInEditor = r.Int("showInEditor");
    c.blocks = r.BlockList("block");
    const std::string ids = r.Str("sceneObjID");
    for (const std::string_view item : SplitText(ids, ','))
        c.SceneObjIDs.push_back(r.WholeInt("sceneObjID", item));
    return c;
}

GridResCfg GridResCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    GridResCfg c;
    c.ID = r.Int("id");
    c.name = r.Str("name");
    c.length = r.Int("length");
    c.width = r.Int("width");
    return c;
}

namespace {

// Keeps the cell text in a local string because the parts are views into it. Fewer than three
// parts throw, which makes the indexing below valid; parts after the third are ignored.
glm::vec3 ReadVector(const RowReader& r, std::string_view column) {
    const std::string text = r.Str(column);
    const auto parts = SplitText(text, '|');
    if (parts.size() < 3) r.Fail(column, text, "three numbers separated by \"|\"");
    return glm::vec3(r.WholeFloat(column, parts[0]), r.WholeFloat(column, parts[1]),
                     r.WholeFloat(column, parts[2]));
}

// Without a precision, to_chars writes the shortest text that reads back as the same float,
// whatever the locale: 0.1f gives "0.1". It adds no terminating zero, so the length comes from
// res.ptr.
std::string FloatText(float v) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

std::string VectorText(const glm::vec3& v) {
    return FloatText(v.x) + "|" + FloatText(v.y) + "|" + FloatText(v.z);
}

}  // namespace

SceneObjCfg SceneObjCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    SceneObjCfg c;
    c.ID = r.Int("ID");
    c.Name = r.Str("Name");
    c.Dis = r.Float("Dis");
    c.Type = r.Int("EventType");
    c.szParam = r.Str("EventParam");
    // Type must already be read here. For event type 4 the text is not converted, so it may be
    // something other than a number; it stays available in szParam.
    c.Param = c.Type == 4 ? 0 : r.WholeInt("EventParam", c.szParam);
    c.RelativePos = ReadVector(r, "RelativePos");
    c.RelativeAngle = ReadVector(r, "RelativeAngle");
    c.GridGroupID = r.Int("GridGroupID");
    return c;
}

// Writes szParam and not Param, so the text of an event type 4 row survives. The line carries no
// line feed at its end.
std::string SceneObjCfg::ToTableLine() const {
    return std::to_string(ID) + "\t" + Name + "\t" + FloatText(Dis) + "\t" + std::to_string(Type) + "\t" +
           szParam + "\t" + VectorText(RelativePos) + "\t" + VectorText(RelativeAngle) + "\t" +
           std::to_string(GridGroupID);
}

SceneColorCfg SceneColorCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    SceneColorCfg c;
    c.ID = r.Int("id");
    c.texture = r.Str("texture");
    c.R = r.Int("R");
    c.G = r.Int("G");
    c.B = r.Int("B");
    c.groundR = r.Int("groundR");
    c.groundG = r.Int("groundG");
    c.groundB = r.Int("groundB");
    return c;
}

// Writes color only on success; on false the caller's value is untouched, which Read relies on to
// keep its default.
bool WeatherCfg::ParseHtmlColor(std::string_view text, glm::vec4& color) {
    const std::string_view s = NumberText::Trim(text);
    if (s.empty() || s.front() != '#') return false;
    const std::string_view hex = s.substr(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    int digits[8] = {};
    for (std::size_t i = 0; i < n; ++i) {
        const char h = hex[i];
        if (h >= '0' && h <= '9')
            digits[i] = h - '0';
        else if (h >= 'a' && h <= 'f')
            digits[i] = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F')
            digits[i] = h - 'A' + 10;
        else
            return false;
    }
    // Alpha starts at 1, so the forms with three or six digits come out opaque.
    float c[4] = {1, 1, 1, 1};
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    for (std::size_t k = 0; k < channels; ++k) {
        // A short digit stands for itself doubled, and d * 16 + d is d * 17: "8" gives 136 and "F"
        // gives 255. In the long form "80" gives 8 * 16 + 0 = 128, about 0.502 after the division.
        const int v = shortForm ? digits[k] * 17 : digits[2 * k] * 16 + digits[2 * k + 1];
        c[k] = static_cast<float>(v) / 255.0f;
    }
    color = glm::vec4(c[0], c[1], c[2], c[3]);
    return true;
}

WeatherCfg WeatherCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    WeatherCfg c;
    c.ID = r.Int("id");
    c.desc = r.Str("Desc");
    c.CameraPrefab = r.Str("camera");
    c.LightPrefab = r.Str("light");
    c.intensity = r.Float("intensity");
    c.color = r.Str("color");
    const std::string fog = r.Str("FogColor");
    // "#" is looked for first and anywhere in the cell, so it wins over "-1". FogType stays 1 even
    // if the colour can't be parsed.
    if (fog.find('#') != std::string::npos) {
        c.FogType = 1;
        glm::vec4 parsed;
        if (ParseHtmlColor(fog, parsed)) c.FogColor = parsed;
    } else if (fog.find("-1") != std::string::npos) {
        c.FogType = -1;
    } else {
        c.FogType = 0;
    }
    c.FogStart = r.Float("FogStart");
    c.FogEnd = r.Float("FogEnd");
    c.CarControlParam = r.Float("control");
    c.CarTurnFwdDuration = r.Float("turnFwdDuration");
    c._ambientLightColor = r.Str("ambientLightColor");
    return c;
}

RoadModelCfg RoadModelCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    RoadModelCfg c;
    c.ID = r.Int("id");
    c.desc = r.Str("desc");
    c.name = r.Str("name");
    c.type = static_cast<RoadModelType>(r.Int("type"));
    return c;
}

CarAILevelCfg CarAILevelCfg::Read(std::string_view table, int row) {
    const RowReader r(table, row);
    CarAILevelCfg c;
    c.ID = r.Int("ID");
    c.szRandom = r.Str("RandomLevel");
    c.Aispeed = r.Float("Aispeed");
    // Must follow the reading of szRandom and come before the sum check, which works on
    // RandomDict.
    c.BuildRandomDict();
    // Draws are made in 32 bits: a row whose weights sum past that is malformed data.
    if (c.WeightSum() > std::numeric_limits<std::int32_t>::max() || c.WeightSum() < 0)
        r.Fail("RandomLevel", c.szRandom, "weights whose sum is within 0..2^31-1");
    return c;
}

// Skips items that are not exactly two integers instead of failing. "0,50;1,30;0,20" gives (0,
// 20), (1, 30). The list order matters, since LevelForDraw walks it from the front.
void CarAILevelCfg::BuildRandomDict() {
    RandomDict.clear();
    for (const std::string_view item : SplitText(szRandom, ';')) {
        const auto parts = SplitText(item, ',');
        if (parts.size() != 2) continue;
        const auto offset = NumberText::ParseInt32(parts[0]);
        const auto weight = NumberText::ParseInt32(parts[1]);
        if (!offset || !weight) continue;
        bool found = false;
        for (auto& entry : RandomDict) {
            if (entry.first == *offset) {
                entry.second = *weight;
                found = true;
                break;
            }
        }
        if (!found) RandomDict.emplace_back(*offset, *weight);
    }
}

// Adds in 64 bits so that a total beyond int32 is still exact when Read tests it.
std::int64_t CarAILevelCfg::WeightSum() const {
    std::int64_t sum = 0;
    for (const auto& entry : RandomDict) sum += entry.second;
    return sum;
}

// With weights 10 and 20, draws 0 to 10 give the first offset and 11 to 29 the second. A draw
// above the total, or an empty list, gives 0.
int CarAILevelCfg::LevelForDraw(std::int64_t r) const {
    std::int64_t running = 0;
    for (const auto& entry : RandomDict) {
        running += entry.second;
        if (running >= r) return entry.first;
    }
    return 0;
}

int CarAILevelCfg::PickRandomLevel(eng::RandomSource& random) const {
    if (RandomDict.empty()) return 0;
    const std::int64_t sum = WeightSum();
    // A zero sum skips the random source and uses draw 0, so if all weights are zero the first
    // offset is returned. The cast keeps the value because Read limits the sum to int32.
    const int r = sum > 0 ? random.Range(0, static_cast<int>(sum)) : 0;
    return LevelForDraw(r);
}

// Only chooses the generator; both paths end in the overload above, so the weighting is the same
// with and without a runtime.
int CarAILevelCfg::PickRandomLevel() const {
    if (eng::Runtime* runtime = eng::Runtime::Current()) return PickRandomLevel(runtime->Random());
    // Without a frame loop (tools): the game context's own source.
    struct FallbackRandom {
        eng::RandomSource random;
    };
    return PickRandomLevel(Context::Of<FallbackRandom>().random);
}
