// Tests of reading configuration records from rows: unit conversions, -1 filtering of draw
// lists, block lists and their inheritance, the pair and list cells, fog colours, and the AI
// level draw.
#include <gtest/gtest.h>

#include "data/ConfigMgr.h"
#include "data/TableReader.h"
#include "engine/core/Services.h"
#include "foundation/Context.h"
#include "tests/data/TableFixture.h"

namespace {

using testdata::Cells;
using testdata::MakeTable;

// Feeds small tab-separated tables to TableReader and checks the typed records ConfigMgr builds
// from them. A test stores its table with Put before asking for a record, because the table is
// read at the first request for an id and the result is then cached under that id. Many tables
// come from MakeTable: row 0 supplies the defaults, and later rows leave cells empty to inherit
// them. Tables and cached records are reached through static calls and would outlive a test, so
// both are cleared before and after it.
class RecordsTest : public ::testing::Test {
protected:
    Context m_ctx;  // the test's own game state, gone with the test
    void SetUp() override {
        TableReader::Clear();
        // Clearing the tables alone is not enough: a record cached by an earlier test would answer
        // for the same id without reading the new table.
        ConfigMgr::ResetForTests();
    }
    void TearDown() override {
        TableReader::Clear();
        ConfigMgr::ResetForTests();
    }
    // Takes the name first, the reverse of LoadFromText. Both parameters are strings, so a call
    // with them swapped would still compile.
    static void Put(const std::string& name, const std::string& text) {
        TableReader::LoadFromText(text, name);
    }
    static ConfigMgr& Mgr() { return ConfigMgr::GetInstance(); }
};

TEST_F(RecordsTest, CarRowsConvertUnitsAndInheritRowZero) {
    // Row 0 is car 1, and the two rows given here are cars 2 and 3. MakeTable looks cells up by
    // column name, so the key must be "neme" as in the header; a key that matches no column is
    // dropped silently.
    Put("car",
        MakeTable(testdata::CarColumns(), {Cells{{"id", "2"}, {"acc_speed", "250"}, {"buy_gold", "1.5e20"}},
                                           Cells{{"id", "3"}, {"sell_gold", ""}, {"neme", "car_name_3"}}}));
    const CarCfg car2 = Mgr().GetCar(2);
    EXPECT_EQ(car2.ID, 2);
    // The record holds a thousandth of the cell: 250 becomes 0.25.
    EXPECT_FLOAT_EQ(car2.acc_speed, 0.25f);
    // 1.5e20 is beyond a 64-bit integer, whose limit is about 9.2e18, so gold amounts are read as
    // Decimal, exponent included.
    EXPECT_EQ(car2.buy_gold, Decimal::Parse("150000000000000000000"));
    EXPECT_EQ(car2.name, "car_name_1");  // inherited
    const CarCfg car3 = Mgr().GetCar(3);
    EXPECT_EQ(car3.sell_gold, Decimal(50));
    EXPECT_EQ(car3.name, "car_name_3");
    EXPECT_FLOAT_EQ(car3.add_gold, 1.15f);
    EXPECT_EQ(car3.bonusCar_level, -1);
    // Row 0 counts as a car of its own besides serving as the default row, hence three and not
    // two.
    EXPECT_EQ(Mgr().GetCarList().size(), 3u);
}

TEST_F(RecordsTest, UnknownIdGivesRowZeroAndStaysCachedUnderThatId) {
    Put("car", MakeTable(testdata::CarColumns(), {Cells{{"id", "2"}}}));
    // No row has this id, so the lookup falls back to row 0 and the record carries ID 1, not 9999.
    // A caller that needs to know whether an id exists has to compare the ID it gets back.
    const CarCfg missing = Mgr().GetCar(9999);
    EXPECT_EQ(missing.ID, 1);
    // Once cached, the record no longer needs the table.
    TableReader::RemoveTable("car");
    EXPECT_EQ(Mgr().GetCar(9999).ID, 1);
    // An id never asked for now meets the missing table: no row to read, the record's defaults.
    EXPECT_EQ(Mgr().GetCar(2).ID, 0);
    EXPECT_EQ(Mgr().GetCar(2).gold_interval, 0.0f);
}

TEST_F(RecordsTest, PlayerLevelAboveTheLastRowReadsTheFirstRow) {
    Put("UserLevelData",
        "user_level\tlevel_up_exp\tmax_plane\tlevel_up_reward\treward_"
        "diamond\n1\t10\t4\t500\t1\n2\t20\t5\t900\t2\n");
    // The fallback is row 0, not the nearest or last row: level 30 gets max_plane 4, although the
    // last row has 5.
    const UserLevelCfg top = Mgr().GetUserLevel(30);
    EXPECT_EQ(top.user_level, 1);
    EXPECT_EQ(top.max_plane, 4);
    EXPECT_EQ(Mgr().GetUserLevel(2).level_up_reward, Decimal(900));
}

TEST_F(RecordsTest, DrawListsDropMinusOneColumnByColumn) {
    testdata::Columns cols = {{"id", "1"}};
    // Row 0 has 1 in all twelve columns, so a slot that a later row leaves out inherits 1 and
    // takes part in the draw. A row has to write -1 to leave a slot unused.
    for (int i = 0; i <= 5; ++i) cols.push_back({"random_level_" + std::to_string(i), "1"});
    for (int i = 0; i <= 5; ++i) cols.push_back({"random_weight_" + std::to_string(i), "1"});
    Put("FreeCars", MakeTable(cols, {Cells{{"id", "2"},
                                           {"random_level_0", "3"},
                                           {"random_level_1", "4"},
                                           {"random_level_2", "5"},
                                           {"random_level_3", "-1"},
                                           {"random_level_4", "9"},
                                           {"random_level_5", "-1"},
                                           {"random_weight_0", "10"},
                                           {"random_weight_1", "20"},
                                           {"random_weight_2", "30"},
                                           {"random_weight_3", "-1"},
                                           {"random_weight_4", "1"},
                                           {"random_weight_5", "-1"}}}));
    const FreeCarsCfg c = Mgr().GetFreeCars(2);
    // Slots 3 and 5 are dropped, so level 9 moves from slot 4 to index 3, and its weight 1 does
    // the same in the other list. The two lists are filtered separately; they stay paired here
    // because the -1 cells stand in the same slots of both.
    EXPECT_EQ(c.random_levelList, (std::vector<int>{3, 4, 5, 9}));
    EXPECT_EQ(c.random_weightList, (std::vector<int>{10, 20, 30, 1}));
    // Weights that cannot be summed in 32 bits are malformed data, not a wrapped draw.
    Put("ADCars",
        MakeTable(
            cols,
            {Cells{{"id", "2"}, {"random_weight_0", "2000000000"}, {"random_weight_1", "2000000000"}}}));
    // The two large weights and the four inherited ones add up to 4000000004, above the 32-bit
    // limit of 2147483647, though each weight fits by itself.
    EXPECT_THROW(Mgr().GetAdCars(2), TableFormatError);
    EXPECT_EQ(SumWeights({2000000000, 2000000000, 2000000000}), 6000000000LL);
}

// Gives row 0 the ids 101 to 120 in its first twenty block columns and leaves any further ones
// empty. With 30 columns, 21 to 30 have no default to inherit.
testdata::Columns RoadColumns(int blockColumns) {
    testdata::Columns cols = {{"ID", "1"},        {"reward", "100"},   {"diamonds", "1"},
                              {"carreward", "0"}, {"sceneColor", "1"}, {"speedmax", "30"},
                              {"weather", "1"},   {"style", "1"},      {"AISpeedAddPercent", "0.2,0.1"}};
    for (int i = 1; i <= blockColumns; ++i)
        cols.push_back({"block" + std::to_string(i), i <= 20 ? std::to_string(100 + i) : ""});
    return cols;
}

TEST_F(RecordsTest, RoadBlocksAndSpeedPercents) {
    Cells twelve{{"ID", "2"}};
    for (int i = 1; i <= 12; ++i) twelve["block" + std::to_string(i)] = std::to_string(i);
    Put("road", MakeTable(RoadColumns(30), {twelve, Cells{{"ID", "3"}, {"AISpeedAddPercent", "0.2"}}}));
    const RoadCfg first = Mgr().GetRoad(1);
    // Thirty columns give twenty ids: an empty block cell adds no entry, not a 0.
    EXPECT_EQ(first.blocks.size(), 20u);
    // One cell carries both numbers, the speed-up share first and the slow-down share second, and
    // its raw text is kept beside them.
    EXPECT_FLOAT_EQ(first.speedAddPercent, 0.2f);
    EXPECT_FLOAT_EQ(first.speedSubPercent, 0.1f);
    EXPECT_EQ(first.szSpeedAddPercent, "0.2,0.1");
    // Row 2: its 12 ids, then row 0's ids of block columns 13 to 20 (row 0 has none after 20).
    std::vector<int> expected;
    for (int i = 1; i <= 12; ++i) expected.push_back(i);
    // Inheritance works cell by cell, not list by list, so these are 113 to 120. A road cannot get
    // a shorter list than row 0's by leaving its last blocks empty.
    for (int i = 13; i <= 20; ++i) expected.push_back(100 + i);
    EXPECT_EQ(Mgr().GetRoad(2).blocks, expected);
    // A percent cell without its second number is malformed.
    EXPECT_THROW(Mgr().GetRoad(3), TableFormatError);
}

TEST_F(RecordsTest, WeatherFogKinds) {
    const testdata::Columns cols = {
        {"id", "0"},        {"Desc", "garage"},         {"camera", "Camera"},
        {"light", "Light"}, {"intensity", "1"},         {"color", "#FFFFFF"},
        {"FogColor", "0"},  {"FogStart", "10"},         {"FogEnd", "100"},
        {"control", "1"},   {"turnFwdDuration", "0.2"}, {"ambientLightColor", "0.5,0.5,0.5"}};
    Put("weather",
        MakeTable(cols,
                  {Cells{{"id", "1"}, {"FogColor", "-1"}}, Cells{{"id", "2"}, {"FogColor", "#FF8000"}},
                   Cells{{"id", "3"}, {"FogColor", "#F80"}}, Cells{{"id", "4"}, {"FogColor", "#nothex"}}}));
    const WeatherCfg garage = Mgr().GetWeather(0);
    EXPECT_EQ(garage.desc, "garage");
    // The cell itself selects the fog kind: "0" gives type 0, "-1" gives type -1, and a text
    // starting with # gives type 1, even when its digits cannot be read.
    EXPECT_EQ(garage.FogType, 0);
    const WeatherCfg none = Mgr().GetWeather(1);
    EXPECT_EQ(none.FogType, -1);
    EXPECT_EQ(none.FogColor, glm::vec4(1, 1, 1, 1));
    const WeatherCfg orange = Mgr().GetWeather(2);
    EXPECT_EQ(orange.FogType, 1);
    EXPECT_FLOAT_EQ(orange.FogColor.r, 1.0f);
    // The pair 80 is 128 in hexadecimal, so green is 128/255, about 0.502. Six digits carry no
    // alpha, which is then 1.
    EXPECT_FLOAT_EQ(orange.FogColor.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(orange.FogColor.b, 0.0f);
    EXPECT_FLOAT_EQ(orange.FogColor.a, 1.0f);
    // The three-digit form doubles each digit: #F80 reads as #FF8800, and 88 is 136.
    EXPECT_FLOAT_EQ(Mgr().GetWeather(3).FogColor.g, 136.0f / 255.0f);
    const WeatherCfg broken = Mgr().GetWeather(4);
    EXPECT_EQ(broken.FogType, 1);
    // An unreadable colour falls back to white without an exception, unlike the malformed cells
    // that throw in the other tables.
    EXPECT_EQ(broken.FogColor, glm::vec4(1, 1, 1, 1));
    EXPECT_EQ(Mgr().GetWeather(5, 7).ID, 0);  // the style form answers with id 0
}

TEST_F(RecordsTest, SceneObjectParamsAndVectors) {
    const testdata::Columns cols = {{"ID", "1"},
                                    {"Name", "coin"},
                                    {"Dis", "1.5"},
                                    {"EventType", "1"},
                                    {"EventParam", "10"},
                                    {"RelativePos", "1|2|3"},
                                    {"RelativeAngle", "0|90|0"},
                                    {"GridGroupID", "5"}};
    Put("sceneobj", MakeTable(cols, {Cells{{"ID", "2"}, {"EventType", "4"}, {"EventParam", "1.5,2,speed"}},
                                     Cells{{"ID", "3"}, {"EventParam", "1.5"}},
                                     Cells{{"ID", "4"}, {"RelativePos", "1|2"}}}));
    const SceneObjCfg coin = Mgr().GetSceneObj(1);
    // With EventType 1 the parameter is read as an integer. With EventType 4, in row 2 below,
    // Param stays 0 and the list is kept only as text in szParam.
    EXPECT_EQ(coin.Param, 10);
    EXPECT_EQ(coin.RelativePos, glm::vec3(1, 2, 3));
    EXPECT_EQ(coin.RelativeAngle, glm::vec3(0, 90, 0));
    // The record writes itself back as the line it was read from: same column order, TAB between
    // cells, and numbers without padding zeros.
    EXPECT_EQ(coin.ToTableLine(), "1\tcoin\t1.5\t1\t10\t1|2|3\t0|90|0\t5");
    const SceneObjCfg pad = Mgr().GetSceneObj(2);
    EXPECT_EQ(pad.Param, 0);
    EXPECT_EQ(pad.szParam, "1.5,2,speed");
    // Row 3 inherits EventType 1, so "1.5" has to parse as a whole integer. TableReader::GetInt
    // would have cut it to 1.
    EXPECT_THROW(Mgr().GetSceneObj(3), TableFormatError);  // no cut at "." here
    // A vector cell needs all three parts; "1|2" has two.
    EXPECT_THROW(Mgr().GetSceneObj(4), TableFormatError);
}

TEST_F(RecordsTest, EndlessGroupLists) {
    const testdata::Columns cols = {{"id", "1"},           {"range", "200"},   {"groupLeft", "1,1"},
                                    {"groupRight", "2,1"}, {"speed", "25.9"},  {"addSpeed", "1.5"},
                                    {"weather", "1"},      {"sceneColor", "1"}};
    Put("endless",
        MakeTable(cols, {Cells{{"id", "2"}, {"groupLeft", ";2-4,10;;7,5;,3"}, {"groupRight", "9-8,4;6-,2"}},
                         Cells{{"id", "3"}, {"groupLeft", "5"}}}));
    const RegionDesc first = Mgr().GetEndless(1);
    EXPECT_FLOAT_EQ(first.speed, 25.0f);  // the int conversion
    const RegionDesc r = Mgr().GetEndless(2);
    // The left cell splits at ";" into an empty item, "2-4,10", another empty item, "7,5" and
    // ",3". Empty items are skipped, and so is ",3", which has a weight but no range; two groups
    // remain.
    ASSERT_EQ(r.groupLeftList.size(), 2u);
    // A range includes both ends, and a single number such as 7 is a range of one.
    EXPECT_EQ(r.groupLeftList[0].datas, (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(r.groupLeftList[0].weight, 10);
    EXPECT_EQ(r.groupLeftList[0].rangeStr, "2-4,10");
    EXPECT_EQ(r.groupLeftList[1].datas, (std::vector<int>{7}));
    EXPECT_EQ(r.groupLeftList[1].weight, 5);
    ASSERT_EQ(r.groupRightList.size(), 2u);
    // The reversed range 9-8 still makes a group, with no ids in it, so code that uses datas has
    // to allow for an empty list.
    EXPECT_TRUE(r.groupRightList[0].datas.empty());  // b < a
    // With nothing after the dash, "6-" counts as 6 alone.
    EXPECT_EQ(r.groupRightList[1].datas, (std::vector<int>{6}));
    EXPECT_THROW(Mgr().GetEndless(3), TableFormatError);  // an item without ","
}

TEST_F(RecordsTest, GridGroupSceneObjectIds) {
    testdata::Columns cols = {{"id", "1"}, {"desc", "start"}, {"showInEditor", "1"}, {"sceneObjID", "7,9"}};
    for (int i = 1; i <= 3; ++i) cols.push_back({"block" + std::to_string(i), i == 1 ? "1" : ""});
    Put("gridgroup", MakeTable(cols, {Cells{{"id", "2"}, {"block2", "4"}, {"sceneObjID", "15"}},
                                      Cells{{"id", "3"}, {"sceneObjID", "7,,9"}}}));
    EXPECT_EQ(Mgr().GetGridGroup(1).SceneObjIDs, (std::vector<int>{7, 9}));
    const GridGroupCfg g = Mgr().GetGridGroup(2);
    // block1 is inherited as 1, block2 is the row's own 4, and block3 is empty in both rows and
    // adds nothing.
    EXPECT_EQ(g.blocks, (std::vector<int>{1, 4}));
    EXPECT_EQ(g.SceneObjIDs, (std::vector<int>{15}));
    // "7,,9" throws: an empty id between commas is malformed here, while empty block cells and
    // empty endless groups are skipped.
    EXPECT_THROW(Mgr().GetGridGroup(3), TableFormatError);
}

TEST_F(RecordsTest, AiLevelWeightsAndDraws) {
    Put("AICarlevel",
        "ID\tRandomLevel\tAispeed\n1\t3,10;4,5\t1\n2\t3,10;x,5;4\t1\n3\t5,1;5,9\t1\n4\t\t1\n5\t-1,0;2,"
        "0\t1\n");
    const CarAILevelCfg a = Mgr().GetCarAILevel(1);
    ASSERT_EQ(a.RandomDict.size(), 2u);
    // A draw takes the first entry whose running total of weights reaches it. The totals are 10
    // for level 3 and 15 for level 4, so 0 to 10 give level 3, 11 to 15 give level 4, and 16 is
    // past the end and gives 0.
    EXPECT_EQ(a.LevelForDraw(0), 3);
    EXPECT_EQ(a.LevelForDraw(10), 3);
    EXPECT_EQ(a.LevelForDraw(11), 4);
    EXPECT_EQ(a.LevelForDraw(16), 0);
    // Of "3,10;x,5;4", the entry with a non-numeric level and the one without a weight are dropped
    // without an exception.
    EXPECT_EQ(Mgr().GetCarAILevel(2).RandomDict, (std::vector<std::pair<int, int>>{{3, 10}}));
    // A repeated level keeps one entry, and the later weight 9 replaces 1.
    EXPECT_EQ(Mgr().GetCarAILevel(3).RandomDict, (std::vector<std::pair<int, int>>{{5, 9}}));
    // Row 4 inherits row 0's weights; a map of zero weights draws 0 and takes the first entry.
    EXPECT_EQ(Mgr().GetCarAILevel(4).RandomDict.size(), 2u);
    eng::RandomSource random(7);
    // This -1 is the level of the row's first entry, not an error value.
    EXPECT_EQ(Mgr().GetCarAILevel(5).PickRandomLevel(random), -1);
    for (int i = 0; i < 50; ++i) {
        const int offset = a.PickRandomLevel(random);
        // Checks only that the result is a listed level, not how often each comes up; 0, the
        // answer for a draw past the weights, must not appear.
        EXPECT_TRUE(offset == 3 || offset == 4) << offset;
    }
    EXPECT_EQ(CarAILevelCfg{}.PickRandomLevel(random), 0);
}

TEST_F(RecordsTest, ProgressionRecordCells) {
    Put("missions",
        "ID\ttask_id\ttask_type\ttask_subtype\ttask_logic\ttask_name\ttask_desc\taccept_level\tcomplete_"
        "condition\t"
        "comm_award\tmission_icon\ttask_name_eng\ttask_desc_eng\n"
        "1\t1\t2\t1\t0\ttask_name\ttask_desc\t1\t5|20\t1|500\ticon\tn\td\n");
    // Compound cells of a mission stay as text in the record and are not split on "|".
    EXPECT_EQ(Mgr().GetTaskList().at(0).complete_condition, "5|20");

    Put("car_model",
        "id\tmodelName\tmodel\ticon\ticonShadow\topenCondition\topenValue\topenDesc\tattType\tattValue\tattDe"
        "sc\t"
        "animationTime01\tanimationTime02\tanimationTime03\thudong\thudong2\n"
        "1\tm\tmodel\ti\ts\t1\t5\td\t\t\t\t1\t1\t1\t1\t1\n"
        "2\tm\tmodel\ti\ts\t2\t5\td\t1|2\t5|7.5\ta|b\t1\t1\t1\t1\t1\n"
        "3\tm\tmodel\ti\ts\t3\t5\td\t|3\t|2\t\t1\t1\t1\t1\t1\n");
    const CarModelCfg m1 = Mgr().GetCarModel(1);
    // An empty cell gives the number lists no entries but gives attDesc one empty string, so the
    // three lists can differ in length and an index into one may not be valid in another.
    EXPECT_TRUE(m1.attType.empty());
    EXPECT_TRUE(m1.attValue.empty());
    EXPECT_EQ(m1.attDesc, (std::vector<std::string>{""}));
    const CarModelCfg m2 = Mgr().GetCarModel(2);
    EXPECT_EQ(m2.attType, (std::vector<int>{1, 2}));
    EXPECT_EQ(m2.attValue, (std::vector<float>{5.0f, 7.5f}));
    EXPECT_EQ(m2.attDesc, (std::vector<std::string>{"a", "b"}));
    // The empty part before "|" becomes 0 and is not dropped, so 3 keeps its position and still
    // matches the second value.
    EXPECT_EQ(Mgr().GetCarModel(3).attType, (std::vector<int>{0, 3}));

    // A French column spelled without its accent is not the French column.
    Put("translation", "key\tChinese\tEnglish\tFrancais\tRussian\nhello\t你好\tHello\tBonjour\tПривет\n");
    const TranslationCfg t = Mgr().GetTranslation("hello");
    EXPECT_EQ(t.english, "Hello");
    // A column missing from the table reads as an empty string, not as an error, so a misspelled
    // header shows up only as missing text.
    EXPECT_EQ(t.french, "");
    EXPECT_EQ(t.russian, "Привет");
}

}  // namespace
