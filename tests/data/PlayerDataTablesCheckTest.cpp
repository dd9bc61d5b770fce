// Hand-edited saves: read, then checked against the packaged tables as the game does when its
// scene starts. Each loads to a state the tables allow, and every change is logged.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerData.h"
#include "data/TableReader.h"
#include "engine/log/Log.h"
#include "tests/common/GameHarness.h"

namespace {

// Checks that a save with out-of-range values or unknown ids ends as a state the packaged tables
// accept. SavedPlayer supplies a valid document, a case edits one field of it, and the fixture's
// Load reads the text and then runs CheckAgainstTables on the result. The first test runs a list
// of such cases and looks at the edited field, the log and the fields that no case edits. The
// second takes the car table away and expects the fields that depend on it to stay as read. The
// tables have to be loaded before Load is called, because the limits come from them.
constexpr std::int64_t kIntMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kIntMin = std::numeric_limits<std::int32_t>::min();

// A saved player a few hours into the game: every value is one the tables allow.
nlohmann::json SavedPlayer() {
    PlayerData p;
    p.iGuideId = GuideId::Complete;
    // The cases depend on these numbers: a used car of 999999 is expected to become 12, this
    // value, and the case that raises this field to 999999 expects iCurUsedCarId to stay 9.
    p.m_iMaxLockedCarId = 12;
    p.iCurUsedCarId = 9;
    // Both 0 and -1 have to pass the check silently: the cases that expect an empty log load this
    // same array, apart from the slot they edit.
    p.curItemCarId = {12, 11, 11, -1, 0, 7, 7, 3, 0, 0, 0, 0};
    p.iMapLevel = 6;
    p.iMatchMapLevel = 3;
    p.m_iPlayerLv = 8;
    p.iPlayerExp = 40;
    p.nOwnMoney = Decimal(20056);
    p.CacheCarDataList =
        std::vector<CacheCarData>{{5, CarBoxType::Type02, false}, {-1, CarBoxType::Type05, true}};
    p.CarModelUseId = 2;
    p.m_CarModelDataDic = std::map<std::int32_t, CarModelInfo>{{2, {2, 1, 0}}};
    // Going through SaveText gives the cases the field names and layout of a real save, so an edit
    // by key hits what LoadText will read.
    return nlohmann::json::parse(p.SaveText());
}

class PlayerDataTablesCheckTest : public ::testing::Test {
protected:
    // LoadTables has to come first, since back() on an empty list is undefined. The last row is
    // taken as the highest id or level, which relies on the rows being in ascending order.
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        game->LoadTables();
        ConfigMgr& cfg = ConfigMgr::GetInstance();
        topCar = cfg.GetCarList().back().ID;
        topLevel = cfg.GetUserLevelList().back().user_level;
    }
    // Reads `doc` and runs the checks; the state must read.
    PlayerData Load(const nlohmann::json& doc) {
        PlayerData p;
        std::string error;
        // An ASSERT cannot be used in a function that returns a value, so after a failed read the
        // checks still run and the test goes on with whatever p holds.
        EXPECT_TRUE(PlayerData::LoadText(doc.dump(), p, error)) << error;
        p.CheckAgainstTables();
        return p;
    }

    std::unique_ptr<GameHarness> game;
    int topCar = 0;
    int topLevel = 0;
};

// Each case expects the smallest repair: a number outside its range goes to the nearer end, an
// unknown car empties its slot, and a value already allowed is kept without a log line.
TEST_F(PlayerDataTablesCheckTest, HandEditedSavesLoadToTheStateTheTablesAllow) {
    ASSERT_EQ(topCar, 40);  // the packaged tables the cases below are written for
    ASSERT_EQ(topLevel, 30);
    using Edit = std::function<void(nlohmann::json&)>;
    using Check = std::function<bool(const PlayerData&)>;
    auto set = [](const char* field, nlohmann::json value) -> Edit {
        // The value is captured by copy because the returned function runs later, in the loop,
        // when the parameters of set are gone.
        return [field, value](nlohmann::json& doc) { doc[field] = value; };
    };
    auto slot = [](int index, std::int64_t id) -> Edit {
        // The index must be 0 to 11. On a non-const document an index past the end would lengthen
        // the array with nulls, and the case would then test the array length as well.
        return [index, id](nlohmann::json& doc) { doc["curItemCarId"][size_t(index)] = id; };
    };
    struct Case {
        const char* name;
        Edit edit;
        Check expected;
        // Matched as a part of the log, so a case may give just the start of a line. With nullptr
        // the log must be completely empty.
        const char* logged;  // nullptr: nothing to change
    };
    // Limits are approached from both sides where it matters: with 40 as the top car, slot value
    // 40 stays and 41 becomes -1. The 32-bit extremes are there to catch arithmetic that would
    // overflow on the way to the limit.
    const std::vector<Case> cases = {
        {"car 999999 in a slot", slot(1, 999999),
         [](const PlayerData& p) {
             return p.curItemCarId[1] == -1 && p.curItemCarId[0] == 12 && p.curItemCarId[2] == 11;
         },
         "garage slot 1 holds car 999999, which the car table lacks; the slot is emptied"},
        {"car INT_MAX in a slot", slot(5, kIntMax),
         [](const PlayerData& p) { return p.curItemCarId[5] == -1; }, "garage slot 5 holds car 2147483647"},
        {"car 41 in a slot", slot(11, 41), [](const PlayerData& p) { return p.curItemCarId[11] == -1; },
         "garage slot 11 holds car 41"},
        {"car INT_MIN in a slot", slot(2, kIntMin),
         [](const PlayerData& p) { return p.curItemCarId[2] == -1; }, "garage slot 2 holds car -2147483648"},
        {"the top car in a slot", slot(4, 40), [](const PlayerData& p) { return p.curItemCarId[4] == 40; },
         nullptr},
        {"empty slots", slot(4, -1), [](const PlayerData& p) { return p.curItemCarId[4] == -1; }, nullptr},
        {"used car 999999", set("iCurUsedCarId", 999999),
         [](const PlayerData& p) { return p.iCurUsedCarId == 12; },
         "iCurUsedCarId 999999 is not a car of the table; set to 12"},
        {"used car INT_MAX", set("iCurUsedCarId", kIntMax),
         [](const PlayerData& p) { return p.iCurUsedCarId == 12; }, "iCurUsedCarId 2147483647"},
        {"used car -1", set("iCurUsedCarId", -1), [](const PlayerData& p) { return p.iCurUsedCarId == 1; },
         "iCurUsedCarId -1 is not a car of the table; set to 1"},
        {"used car 0", set("iCurUsedCarId", 0), [](const PlayerData& p) { return p.iCurUsedCarId == 1; },
         "iCurUsedCarId 0"},
        {"unlocked car 999999", set("m_iMaxLockedCarId", 999999),
         [](const PlayerData& p) { return p.m_iMaxLockedCarId == 40 && p.iCurUsedCarId == 9; },
         "m_iMaxLockedCarId 999999 is outside [1, 40]; set to 40"},
        {"unlocked car INT_MIN", set("m_iMaxLockedCarId", kIntMin),
         [](const PlayerData& p) { return p.m_iMaxLockedCarId == 1; }, "m_iMaxLockedCarId -2147483648"},
        {"map level -1", set("iMapLevel", -1), [](const PlayerData& p) { return p.iMapLevel == 1; },
         "iMapLevel -1 is outside [1, 30]; set to 1"},
        {"map level 0", set("iMapLevel", 0), [](const PlayerData& p) { return p.iMapLevel == 1; },
         "iMapLevel 0"},
        {"map level INT_MIN", set("iMapLevel", kIntMin), [](const PlayerData& p) { return p.iMapLevel == 1; },
         "iMapLevel -2147483648"},
        {"map level INT_MAX", set("iMapLevel", kIntMax),
         [](const PlayerData& p) { return p.iMapLevel == 30; },
         "iMapLevel 2147483647 is outside [1, 30]; set to 30"},
        {"match level INT_MAX", set("iMatchMapLevel", kIntMax),
         [](const PlayerData& p) { return p.iMatchMapLevel == 20; },
         "iMatchMapLevel 2147483647 is outside [1, 20]"},
        {"match level -1", set("iMatchMapLevel", -1),
         [](const PlayerData& p) { return p.iMatchMapLevel == 1; }, "iMatchMapLevel -1"},
        {"player level 0", set("m_iPlayerLv", 0), [](const PlayerData& p) { return p.m_iPlayerLv == 1; },
         "m_iPlayerLv 0 is outside [1, 30]; set to 1"},
        {"player level INT_MIN", set("m_iPlayerLv", kIntMin),
         [](const PlayerData& p) { return p.m_iPlayerLv == 1; }, "m_iPlayerLv -2147483648"},
        {"player level INT_MAX", set("m_iPlayerLv", kIntMax),
         [](const PlayerData& p) { return p.m_iPlayerLv == 30; },
         "m_iPlayerLv 2147483647 is outside [1, 30]; set to 30"},
        {"experience INT_MAX", set("iPlayerExp", kIntMax),
         [](const PlayerData& p) { return p.iPlayerExp == 89000; },
         "iPlayerExp 2147483647 is outside [0, 89000]"},
        {"experience -1", set("iPlayerExp", -1), [](const PlayerData& p) { return p.iPlayerExp == 0; },
         "iPlayerExp -1 is outside"},
        {"spins INT_MAX", set("SpinRewardNum", kIntMax),
         [](const PlayerData& p) { return p.SpinRewardNum == 3; },
         "SpinRewardNum 2147483647 is outside [0, 3]"},
        {"spin countdown 1e9", set("SpinFreeTime", 1e9),
         [](const PlayerData& p) { return p.SpinFreeTime == 1800; }, "SpinFreeTime 1000000000"},
        {"spin countdown -5", set("SpinFreeTime", -5),
         [](const PlayerData& p) { return p.SpinFreeTime == 0; }, "is outside [0, 1800]; set to 0"},
        {"spin countdown 900", set("SpinFreeTime", 900),
         [](const PlayerData& p) { return p.SpinFreeTime == 900; }, nullptr},
        {"waiting box of car 999999",
         set("CacheCarDataList", nlohmann::json::parse(R"([{"carId":999999},{"carId":-1}])")),
         [](const PlayerData& p) {
             // Only the box with the unknown car goes. The one with carId -1 stays, so the list
             // shrinks from two entries to one instead of being dropped whole.
             return p.CacheCarDataList && p.CacheCarDataList->size() == 1 &&
                    p.CacheCarDataList->front().carId == -1;
         },
         "a waiting car box holds car 999999, which the car table lacks; the box is left out"},
        {"car model 999", set("CarModelUseId", 999), [](const PlayerData& p) { return p.CarModelUseId == 0; },
         "CarModelUseId 999 is not a model of the table; set to 0"},
        {"coins fractional", set("nOwnMoney", "20056.75"),
         [](const PlayerData& p) { return p.nOwnMoney == Decimal::Parse("20056.75"); }, nullptr},
        {"coins negative", set("nOwnMoney", "-20056"),
         [](const PlayerData& p) { return p.nOwnMoney == Decimal(0); },
         "nOwnMoney: \"-20056\" is below 0; read as 0"},
        {"coins huge", set("nOwnMoney", "1e300"),
         [](const PlayerData& p) { return p.nOwnMoney == Decimal::Max(); },
         "nOwnMoney: \"1e300\" is beyond the largest amount"},
        {"garage of 8 entries", set("curItemCarId", {12, 11, 999999, 7, 7, 3, 0, 0}),
         [](const PlayerData& p) {
             // Two repairs meet here: the 8 entries fill slots 0 to 7 and slots 8 to 11 become 0,
             // while 999999 in slot 2 still turns into -1.
             return p.curItemCarId == std::array<std::int32_t, 12>{12, 11, -1, 7, 7, 3, 0, 0, 0, 0, 0, 0};
         },
         "curItemCarId: holds 8 entries instead of 12"},
        {"garage of 20 entries", set("curItemCarId", std::vector<std::int64_t>(20, 5)),
         [](const PlayerData& p) {
             // The first 12 of the 20 entries are kept. Car 5 is in the table, so the cut is the
             // sole change.
             return p.curItemCarId == std::array<std::int32_t, 12>{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
         },
         "curItemCarId: holds 20 entries instead of 12; the rest is cut"},
    };
    // The reference goes through the same reading and checking as the cases, so a difference found
    // below comes from the edit and not from saving and loading.
    const PlayerData untouched = Load(SavedPlayer());
    for (const Case& c : cases) {
        // A fresh document for each case keeps earlier edits from adding up.
        nlohmann::json doc = SavedPlayer();
        c.edit(doc);
        // Opened before Load so that it sees what the reading logs, such as a wrong array length,
        // as well as what the table check logs.
        eng::LogCapture log;
        const PlayerData p = Load(doc);
        EXPECT_TRUE(c.expected(p)) << c.name << ": " << p.ToJson().dump();
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.name;
        // Nothing else moved.
        PlayerData rest = p;
        // Every field that some case edits is set back before comparing, so a case for a new field
        // needs its line here too. Side effects among these fields are therefore checked in the
        // case itself, as "unlocked car 999999" does for iCurUsedCarId.
        rest.curItemCarId = untouched.curItemCarId;
        rest.iCurUsedCarId = untouched.iCurUsedCarId;
        rest.m_iMaxLockedCarId = untouched.m_iMaxLockedCarId;
        rest.iMapLevel = untouched.iMapLevel;
        rest.iMatchMapLevel = untouched.iMatchMapLevel;
        rest.m_iPlayerLv = untouched.m_iPlayerLv;
        rest.iPlayerExp = untouched.iPlayerExp;
        rest.SpinRewardNum = untouched.SpinRewardNum;
        rest.SpinFreeTime = untouched.SpinFreeTime;
        rest.CacheCarDataList = untouched.CacheCarDataList;
        rest.CarModelUseId = untouched.CarModelUseId;
        rest.nOwnMoney = untouched.nOwnMoney;
        EXPECT_EQ(rest, untouched) << c.name;
    }
}

// One missing table must switch off only its own checks: car 999999 stays in slot 0, while player
// level INT_MAX is still cut to 30.
TEST_F(PlayerDataTablesCheckTest, ATableThatIsNotLoadedLeavesItsFieldsAsTheyAre) {
    TableReader::RemoveTable(ConfigMgr::cfg_CarTableName);
    // SetUp has already read the car list through ConfigMgr, so the reset follows the removal to
    // keep the earlier rows from being used by the check.
    ConfigMgr::ResetForTests();
    nlohmann::json doc = SavedPlayer();
    doc["curItemCarId"][0] = 999999;
    doc["m_iPlayerLv"] = kIntMax;
    eng::LogCapture log;
    const PlayerData p = Load(doc);
    EXPECT_EQ(p.curItemCarId[0], 999999);  // without the table no id can be told bad: kept
    EXPECT_EQ(p.curItemCarId[1], 11);
    EXPECT_EQ(p.m_iPlayerLv, 30);  // the other tables are still checked
    EXPECT_TRUE(log.Contains("the car table is not loaded; its fields are not checked"));
}

}  // namespace
