// The save format: a save written by an earlier build still loads field for field, and every
// field written is read back.
#include <unistd.h>

#include <cstdlib>  // mkdtemp
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "../foundation/FoundationFixture.h"
#include "data/PlayerData.h"
#include "engine/store/DataFolder.h"
#include "tests/common/SourceTree.h"

namespace fs = std::filesystem;

namespace {

// The fixture was written by the save writer as it stood before the field table; keep it as it is.
const fs::path kOldSave = fs::path(DRIFT_SOURCE_DIR) / "tests/data/fixtures/PlayerDataV1EveryFieldSet.data";

// The state the fixture holds. Every saved field differs from a new game's.
PlayerData OldSaveState() {
    PlayerData p;
    p.nOwnMoney = Decimal::Parse("98765432109876543210.75");
    p.iOwnDiamond = 1250;
    p.iOwnDaiBi = Decimal::Parse("4031.5");
    p.iCurUsedCarId = 18;
    p.m_iMaxLockedCarId = 21;
    p.iMapLevel = 37;
    p.iGuideId = GuideId::Complete;
    p.MapFailCount = 1;
    p.curItemCarId = {21, 20, 20, -1, 0, 19, 18, 3, 0, 0, 7, 21};
    for (int i = 0; i < PlayerData::kCarCount; ++i) p.buyCarsNum[size_t(i)] = i < 21 ? 40 - i : 0;
    p.buyItemDic = {{1001, 1}, {1004, 3}, {2002, 12}};
    p.TaskInfoDic = {{3, TaskProgressInfo(3, 1, 1, 50, 50, 64, true)},
                     {12, TaskProgressInfo(12, 2, 2, 10, 10, 4, false)}};
    p.TaskInfoDic[12].receiveNum = 5;
    p.everyDayTask = eng::DateTime(2026, 2, 27, 0, 0, 0);
    p.signInTime = eng::DateTime(2026, 2, 26, 21, 14, 3);
    p.signInDays = 6;
    p.SpinRewardNum = 0;
    p.SpinTimeStamp = eng::DateTime(2025, 9, 30, 12, 0, 0);
    p.speedUp = SpeedUp(2, 417.25f);
    p.CacheCarDataList = std::vector<CacheCarData>{
        {12, CarBoxType::Type03, false}, {-1, CarBoxType::Type05, true}, {4, CarBoxType::Type02, true}};
    p.curLanguage = LanguageType::English;
    p.AdvScore = 7;
    p.MapLevelComplete = 2;
    p._LastOffLineTime = eng::DateTime(2026, 2, 28, 22, 41, 9).AddSeconds(0.5432109);
    p._RankScoreTime = 639078481234567891LL;
    p.SettingFlag = 1 | 2 | 16 | 32;  // sound off, vibration on
    p.fFreeGetCarTime = 95.5f;
    p.FreeBonusTime = 12.75f;
    p.Money5Time = 61.125f;
    p.ShowFreeBonusTime = 4.5f;
    p.FreeGetCoinTime = 28;
    p.FreeGetCoinNum = 3;
    p.LastFreeUpgrade = 2.5f;
    p.SpinFreeTime = 1234.5f;
    p.m_iPlayerLv = 24;
    p.iPlayerExp = 1870;
    p.isShowAirDrop = true;
    p.isAppraise = true;
    p.fMaxHistorySpeed = 312.4f;
    p.fLastSpeed = 287.9f;
    p.iCurEndlessNum = 1;
    p.m_iMaxEndlessDistance = 15873.6f;
    p.NewLastFreeUpgrade = 639078000000000000LL;
    p.LastRequestMapLevelRankDataTime = 639077000000000000LL;
    p.LastRequestEndLessRankDataTime = 639076000000000000LL;
    RankServerData endless;
    endless.result.gameID = "drift-01";
    // A score the server sent as infinity: written as null, read back as 0.
    endless.result.ranks = {{"Mia \"M\"", std::numeric_limits<double>::infinity(), 0},
                            {"王芳", 15873.6, 1},
                            {"Lukas", 9000.25, 2}};
    endless.result.mySort = 1;
    endless.result.type = 1;
    endless.result.playerID = "1000777";
    endless.result.STATE = "success";
    endless.result.RankDesc = "top";
    endless.response = "{\"code\":0}";
    endless.desc = "endless";
    RankServerData stage;
    stage.result.mySort = -1;
    stage.result.type = 2;
    stage.desc = "map";
    p.m_RankDataDic =
        std::map<RankType, RankServerData>{{RankType::EndLess, endless}, {RankType::MapLevel, stage}};
    p.sPlayerName = "Mia 米娅";
    p.sPlayerID = "1000777";
    p.iAdCoin = 46;
    p.join_count = 2;
    p.iMatchMapLevel = 9;
    p.IsCompleteTrashGuide = true;
    p.MultiMapFailCount = 2;
    p.IsShowGuideMatchFightPanel = true;
    p.CarModelUseId = 4;
    p.m_CarModelDataDic = std::map<int32_t, CarModelInfo>{{2, {2, 1, 0}}, {4, {4, 3, -1}}, {6, {6, 1, 3}}};
    return p;
}

using testdata::ReadFile;

// The saved fields whose values differ between two states, by name.
std::vector<std::string> DifferingFields(const PlayerData& a, const PlayerData& b) {
    const nlohmann::ordered_json ja = a.ToJson();
    const nlohmann::ordered_json jb = b.ToJson();
    std::vector<std::string> names;
    for (const auto& [key, value] : ja.items())
        if (!jb.contains(key) || jb[key] != value) names.push_back(key);
    return names;
}

class PlayerDataFormatTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "drift-oldsave-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dir = tmpl;
        eng::DataFolder::SetOverride(dir);
    }
    void TearDown() override {
        SaveTool::WaitForPendingSaves();
        eng::DataFolder::SetOverride({});
        fs::remove_all(dir);
        FoundationTest::TearDown();
    }
    fs::path dir;
};

TEST_F(PlayerDataFormatTest, ASaveWrittenByAnEarlierBuildLoadsFieldForField) {
    const std::string bytes = ReadFile(kOldSave);
    ASSERT_FALSE(bytes.empty()) << kOldSave;
    std::ofstream(dir / "PlayerData.data", std::ios::binary) << bytes;

    PlayerData loaded;
    const SaveTool::LoadResult r = SaveTool::Load(loaded);
    ASSERT_EQ(r.status, SaveTool::LoadStatus::Loaded) << r.error;
    EXPECT_FALSE(fs::exists(dir / "PlayerData.data.bad"));

    PlayerData expected = OldSaveState();
    expected.m_RankDataDic->at(RankType::EndLess).result.ranks[0].score = 0;  // null in the file
    EXPECT_EQ(DifferingFields(loaded, expected), std::vector<std::string>{});
    EXPECT_EQ(loaded, expected);
    // Spot checks that do not go through the writer.
    EXPECT_EQ(loaded.nOwnMoney.ToString(), "98765432109876543210.75");
    EXPECT_EQ(loaded.iOwnDaiBi.ToString(), "4031.5");
    EXPECT_EQ(loaded._LastOffLineTime.Ticks(), 639079152695432109LL);
    EXPECT_EQ(loaded.fMaxHistorySpeed, 312.4f);
    EXPECT_FALSE(loaded.PlaySound());
    EXPECT_TRUE(loaded.IsShake() && loaded.NewBag());
    EXPECT_EQ(loaded.curItemCarId[3], -1);
    EXPECT_EQ(loaded.m_RankDataDic->at(RankType::EndLess).result.ranks[1].name, "王芳");
    EXPECT_EQ(loaded.m_CarModelDataDic->at(4).VideoNum, -1);

    // Writing the same state again gives a document of the same meaning.
    EXPECT_EQ(nlohmann::json::parse(OldSaveState().SaveText()), nlohmann::json::parse(bytes));
}

TEST_F(PlayerDataFormatTest, EveryFieldWrittenIsReadBack) {
    PlayerData changed = OldSaveState();
    changed.m_RankDataDic->at(RankType::EndLess).result.ranks[0].score = 20500.5;
    const PlayerData fresh;
    const nlohmann::ordered_json all = changed.ToJson();
    const nlohmann::ordered_json none = fresh.ToJson();
    ASSERT_EQ(all.size(), none.size());
    // The state differs from a new one in every saved field, so a field lost anywhere shows.
    for (const auto& [key, value] : all.items()) {
        if (key == "type" || key == "version") continue;
        EXPECT_NE(value, none[key]) << key;
    }

    PlayerData out;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(changed.SaveText(), out, error)) << error;
    EXPECT_EQ(DifferingFields(out, changed), std::vector<std::string>{});
    EXPECT_EQ(out, changed);

    // One field at a time over a new state's document: the reader takes each one.
    for (const auto& [key, value] : all.items()) {
        if (key == "type" || key == "version") continue;
        nlohmann::ordered_json doc = none;
        doc[key] = value;
        PlayerData one;
        ASSERT_TRUE(PlayerData::LoadText(doc.dump(), one, error)) << key << ": " << error;
        EXPECT_EQ(DifferingFields(one, fresh), std::vector<std::string>{key});
        EXPECT_NE(one, fresh) << key;
    }
}

}  // namespace
