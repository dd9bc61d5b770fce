// Records of the race and track tables: "road" and "match_road", "endless", "grid", "gridgroup",
// "gridres", "sceneobj", "scenecolor", "weather", "RoadModel" and "AICarlevel". Plain values read
// from one table row (`Read`) through the cell rule; reading throws TableFormatError for a cell
// that is not of its field's form.
#pragma once

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
class RandomSource;
}

// One stage level ("road") or match level ("match_road").
struct RoadCfg {
    int ID = 0;
    int reward = 0;
    int diamonds = 0;
    int carreward = 0;
    int sceneColor = 0;  // "scenecolor" id
    float speedmax = 0;
    std::vector<int> blocks;  // "block1".."block99": "gridgroup" ids in track order
    int weatherID = 0;        // "weather"
    int style = 0;
    std::string szSpeedAddPercent;  // "AISpeedAddPercent": two numbers separated by ","
    float speedAddPercent = 0;
    float speedSubPercent = 0;

    static RoadCfg Read(std::string_view table, int row);
};

// Candidate group ids of an endless region with their draw weight.
struct WeightCandidate {
    std::vector<int> datas;  // the ids a..b in order; empty when b < a
    int weight = 0;
    std::string rangeStr;  // "a-b,weight"

    WeightCandidate() = default;
    WeightCandidate(int a, int b, int weight);
};

// One region of the endless track ("endless").
struct RegionDesc {
    int ID = 0;  // "id"
    int range = 0;
    std::string groupLeft;
    std::string groupRight;
    float speed = 0;  // read with the int conversion
    float addSpeed = 0;
    int weather = 0;
    int sceneColor = 0;
    std::vector<WeightCandidate> groupLeftList;
    std::vector<WeightCandidate> groupRightList;

    static RegionDesc Read(std::string_view table, int row);
    // Items "a-b,weight" or "a,weight" separated by ";"; empty items and items with an empty id or
    // weight part are skipped; an item without "," or with a non-integer number fails.
    static std::vector<WeightCandidate> ParseGroupList(std::string_view text, std::string_view table, int row,
                                                       std::string_view column);
};

// One track piece kind ("grid").
struct GridCfg {
    int ID = 0;  // "id"
    int resId = 0;
    int dir = 0;
    int align = 0;
    int length = 0;
    int width = 0;
    int height = 0;
    float liftHeight = 0;  // read with the int conversion
    int block = 0;

    static GridCfg Read(std::string_view table, int row);
};

// A group of track pieces with its scenery ("gridgroup").
struct GridGroupCfg {
    int ID = 0;  // "id"
    std::string desc;
    int showInEditor = 0;
    std::vector<int> blocks;       // "block1".."block99": "grid" ids
    std::vector<int> SceneObjIDs;  // "sceneObjID": "sceneobj" ids separated by ","

    static GridGroupCfg Read(std::string_view table, int row);
};

// A track piece resource ("gridres").
struct GridResCfg {
    int ID = 0;  // "id"
    std::string name;
    int length = 0;
    int width = 0;

    static GridResCfg Read(std::string_view table, int row);
};

// An object placed beside the track ("sceneobj").
struct SceneObjCfg {
    int ID = 0;
    std::string Name;
    float Dis = 0;
    int Type = 0;                   // "EventType"
    int Param = 0;                  // "EventParam" as a whole integer; 0 when the event type is 4
    glm::vec3 RelativePos{0.0f};    // "x|y|z"
    glm::vec3 RelativeAngle{0.0f};  // "x|y|z", degrees
    int GridGroupID = 0;
    std::string szParam;  // the raw "EventParam"

    static SceneObjCfg Read(std::string_view table, int row);
    // The record as one table line: ID, Name, Dis, Type, szParam, RelativePos, RelativeAngle,
    // GridGroupID separated by TAB, vectors as x|y|z.
    std::string ToTableLine() const;
};

// Sky and ground colours of a track ("scenecolor"), components 0 to 255.
struct SceneColorCfg {
    int ID = 0;  // "id"
    std::string texture;
    int R = 0, G = 0, B = 0;
    int groundR = 0, groundG = 0, groundB = 0;

    static SceneColorCfg Read(std::string_view table, int row);
};

// One weather look ("weather"); row id 0 is the garage look.
struct WeatherCfg {
    int ID = 0;                // "id"
    std::string desc;          // "Desc"
    std::string CameraPrefab;  // "camera"
    std::string LightPrefab;   // "light"
    float intensity = 0;
    std::string color;
    int FogType = 0;           // from "FogColor": 1 with "#", else -1 with "-1", else 0
    glm::vec4 FogColor{1.0f};  // white unless "FogColor" holds "#" and an HTML colour
    float FogStart = 0;
    float FogEnd = 0;
    float CarControlParam = 0;       // "control"
    float CarTurnFwdDuration = 0;    // "turnFwdDuration"
    std::string _ambientLightColor;  // "ambientLightColor"

    static WeatherCfg Read(std::string_view table, int row);
    // "#RGB", "#RRGGBB", "#RGBA" or "#RRGGBBAA" (white space around allowed).
    static bool ParseHtmlColor(std::string_view text, glm::vec4& color);
};

enum class RoadModelType { Lift = 1, Right = 2 };

struct RoadModelCfg {
    int ID = 0;  // "id"
    std::string desc;
    std::string name;
    RoadModelType type = RoadModelType::Lift;

    static RoadModelCfg Read(std::string_view table, int row);
};

// Levels of the AI cars of a race ("AICarlevel").
struct CarAILevelCfg {
    int ID = 0;
    std::string szRandom;  // "RandomLevel": "offset,weight" items separated by ";"
    float Aispeed = 0;
    // Level offset to weight, in the order offsets were first seen (a repeated offset keeps its
    // place and takes the new weight).
    std::vector<std::pair<int, int>> RandomDict;

    static CarAILevelCfg Read(std::string_view table, int row);
    void BuildRandomDict();

    // A level offset drawn by weight from the runtime's random source (0 when the map is empty).
    int PickRandomLevel() const;
    int PickRandomLevel(eng::RandomSource& random) const;
    // The offset for a draw r in [0, sum of weights): the first whose running sum reaches r.
    int LevelForDraw(std::int64_t r) const;
    std::int64_t WeightSum() const;
};
