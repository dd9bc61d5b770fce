#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "../foundation/FoundationFixture.h"
#include "data/PlayerData.h"
#include "engine/log/Log.h"
#include "engine/store/AtomicReplace.h"
#include "engine/store/DataFolder.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildDirEnv = "DRIFT_PLAYERDATA_CHILD_DIR";

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A state in which every saved field differs from a new game's.
PlayerData ChangedState() {
    PlayerData p;
    p.nOwnMoney = Decimal::Parse("123456789012345678901234567");
    p.iOwnDiamond = 77;
    p.iOwnDaiBi = Decimal::Parse("12.5");
    p.iCurUsedCarId = 9;
    p.m_iMaxLockedCarId = 14;
    p.iMapLevel = 23;
    p.iGuideId = GuideId::Trash;
    p.MapFailCount = 2;
    for (int i = 0; i < PlayerData::kSlotCount; ++i) p.curItemCarId[size_t(i)] = i % 3 == 0 ? -1 : i + 1;
    for (int i = 0; i < PlayerData::kCarCount; ++i) p.buyCarsNum[size_t(i)] = i * 2;
    p.buyItemDic = {{101, 2}, {205, 1}};
    p.TaskInfoDic = {{1, TaskProgressInfo(1, 1, 1, 0, 10, 12, true)},
                     {7, TaskProgressInfo(7, 2, 2, 5, 3, 1, false)}};
    p.everyDayTask = eng::DateTime(2025, 12, 24, 0, 0, 0);
    p.signInTime = eng::DateTime(2025, 12, 23, 8, 30, 0);
    p.signInDays = 4;
    p.SpinRewardNum = 1;
    p.SpinTimeStamp = eng::DateTime(2025, 11, 2, 3, 4, 5);
    p.speedUp = SpeedUp(2, 42.5f);
    p.CacheCarDataList =
        std::vector<CacheCarData>{{5, CarBoxType::Type02, false}, {-1, CarBoxType::Type05, true}};
    p.curLanguage = LanguageType::English;
    p.AdvScore = 6;
    p.MapLevelComplete = 3;
    p._LastOffLineTime = eng::DateTime(2026, 2, 28, 23, 59, 59).AddSeconds(0.1234567);
    p._RankScoreTime = 638000000000000001LL;
    p.SettingFlag = 1 | 2 | 32;
    p.fFreeGetCarTime = 12.25f;
    p.FreeBonusTime = 0.1f;
    p.Money5Time = 300.5f;
    p.ShowFreeBonusTime = 9.75f;
    p.FreeGetCoinTime = 28;
    p.FreeGetCoinNum = 2;
    p.LastFreeUpgrade = 1.5f;
    p.SpinFreeTime = 1799.9f;
    p.m_iPlayerLv = 17;
    p.iPlayerExp = 345;
    p.isShowAirDrop = true;
    p.isAppraise = true;
    p.fMaxHistorySpeed = 88.8f;
    p.fLastSpeed = 61.2f;
    p.iCurEndlessNum = 0;
    p.m_iMaxEndlessDistance = 1234.5f;
    p.NewLastFreeUpgrade = 638111111111111111LL;
    p.LastRequestMapLevelRankDataTime = 5;
    p.LastRequestEndLessRankDataTime = 6;
    RankServerData rank;
    rank.result.gameID = "g1";
    rank.result.ranks = {{"Ana \"A\" {0}", 1234.5, 0}, {"李雷", 999.25, 1}};
    rank.result.mySort = 1;
    rank.result.type = 1;
    rank.result.playerID = "p-9";
    rank.result.STATE = "success";
    rank.result.RankDesc = "desc";
    rank.response = "{\"raw\":1}";
    rank.desc = "endless";
    p.m_RankDataDic = std::map<RankType, RankServerData>{{RankType::EndLess, rank}, {RankType::MapLevel, {}}};
    p.sPlayerName = "Ana 安娜";
    p.sPlayerID = "1000042";
    p.iAdCoin = 31;
    p.join_count = 3;
    p.iMatchMapLevel = 8;
    p.IsCompleteTrashGuide = true;
    p.MultiMapFailCount = 4;
    p.IsShowGuideMatchFightPanel = true;
    p.CarModelUseId = 3;
    p.m_CarModelDataDic = std::map<int32_t, CarModelInfo>{{3, {3, 1, -1}}, {5, {5, 1, 2}}};
    return p;
}

class PlayerDataSaveTest : public FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        const char* childDir = std::getenv(kChildDirEnv);
        if (childDir && *childDir) {
            dir = childDir;
            ownsDir = false;
        } else {
            std::string tmpl = (fs::temp_directory_path() / "drift-save-XXXXXX").string();
            ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
            dir = tmpl;
        }
        eng::DataFolder::SetOverride(dir);
        file = dir / "PlayerData.data";
    }
    void TearDown() override {
        SaveTool::WaitForPendingSaves();
        eng::store_test::FailAt(eng::StoreStep::None);
        eng::DataFolder::SetOverride({});
        if (ownsDir) fs::remove_all(dir);
        FoundationTest::TearDown();
    }

    fs::path dir;
    fs::path file;
    bool ownsDir = true;
};

TEST_F(PlayerDataSaveTest, EveryFieldSurvivesARestartOfTheProcess) {
    if (std::getenv(kChildDirEnv)) GTEST_SKIP() << "runs in the parent process only";
    const PlayerData saved = ChangedState();
    ASSERT_NE(saved, PlayerData());
    saved.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());

    const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(doc["type"], "PlayerData");
    EXPECT_EQ(doc["version"], PlayerData::kFormatVersion);
    EXPECT_EQ(doc["nOwnMoney"], "123456789012345678901234567");
    EXPECT_EQ(doc["curItemCarId"].size(), 12u);
    EXPECT_EQ(doc["iGuideId"], 9);
    EXPECT_EQ(doc["_LastOffLineTime"], saved._LastOffLineTime.Ticks());
    EXPECT_EQ(doc["buyItemDic"], nlohmann::json::parse("[[101,2],[205,1]]"));

    // The same test binary, started again, reads the file in the child test below.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        setenv(kChildDirEnv, dir.c_str(), 1);
        execl("/proc/self/exe", "child", "--gtest_filter=PlayerDataSaveTest.ChildReadsTheSavedState",
              nullptr);
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(fs::exists(dir / "child-read-ok")) << "the child did not read the state";
}

TEST_F(PlayerDataSaveTest, ChildReadsTheSavedState) {
    if (!std::getenv(kChildDirEnv)) GTEST_SKIP() << "started by EveryFieldSurvivesARestartOfTheProcess";
    PlayerData loaded;
    const SaveTool::LoadResult r = SaveTool::Load(loaded);
    ASSERT_EQ(r.status, SaveTool::LoadStatus::Loaded) << r.error;
    const PlayerData expected = ChangedState();
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.ToJson(), expected.ToJson());  // names the differing field on failure
    if (!::testing::Test::HasFailure()) WriteFile(dir / "child-read-ok", "ok");
}

TEST_F(PlayerDataSaveTest, WithoutAFileTheStateStaysAsItIs) {
    PlayerData p;
    p.iOwnDiamond = 5;
    eng::LogCapture log;
    const auto r = SaveTool::Load(p);
    EXPECT_EQ(r.status, SaveTool::LoadStatus::NoFile);
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(p.iOwnDiamond, 5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataSaveTest, ATruncatedFileIsAFailureKeptAsideAndTheNextSaveWritesAFreshOne) {
    ChangedState().Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    const std::string full = ReadFile(file);
    const std::string cut = full.substr(0, full.size() / 2);
    WriteFile(file, cut);

    PlayerData fresh;
    const PlayerData before = fresh;
    const auto r = SaveTool::Load(fresh);
    EXPECT_EQ(r.status, SaveTool::LoadStatus::Failed);
    EXPECT_FALSE(r.error.empty());  // the start-up logs "readPlayerData Error=" with this text
    EXPECT_EQ(fresh, before);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad"), cut);

    fresh.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    PlayerData again;
    again.iOwnDiamond = -1;
    EXPECT_EQ(SaveTool::Load(again).status, SaveTool::LoadStatus::Loaded);
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad"), cut);  // kept
}

TEST_F(PlayerDataSaveTest, TheSaveHoldsTheStateAsItWasAtTheCall) {
    SaveTool::HoldWorkerForTests(true);
    PlayerData p;
    p.nOwnMoney = Decimal(100);
    p.Save();
    p.nOwnMoney = Decimal(999);
    p.sPlayerName = "changed";
    SaveTool::HoldWorkerForTests(false);
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    PlayerData loaded;
    ASSERT_EQ(SaveTool::Load(loaded).status, SaveTool::LoadStatus::Loaded);
    EXPECT_EQ(loaded.nOwnMoney, Decimal(100));
    EXPECT_EQ(loaded.sPlayerName, "---");
}

TEST_F(PlayerDataSaveTest, SavesOfOneFrameAreWrittenInRequestOrder) {
    std::mutex m;
    std::vector<std::string> written;
    SaveTool::SetWriteObserverForTests([&](const fs::path& path, const std::string& bytes, bool ok) {
        std::lock_guard lock(m);
        written.push_back(path.filename().string() + (ok ? ":" : ":failed:") + bytes);
    });
    SaveTool::HoldWorkerForTests(true);
    PlayerData p;
    std::vector<std::string> expected;
    for (int i = 1; i <= 3; ++i) {
        p.iOwnDiamond = i;
        p.Save();
        expected.push_back("PlayerData.data:" + p.SaveText());
    }
    EXPECT_FALSE(SaveTool::WaitForPendingSaves(std::chrono::milliseconds(50)));  // held
    SaveTool::HoldWorkerForTests(false);
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    std::lock_guard lock(m);
    EXPECT_EQ(written, expected);
    PlayerData loaded;
    SaveTool::Load(loaded);
    EXPECT_EQ(loaded.iOwnDiamond, 3);
}

TEST_F(PlayerDataSaveTest, AFailedWriteKeepsTheOldFileAndLogsWhy) {
    PlayerData p;
    p.iOwnDiamond = 1;
    p.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    const std::string old = ReadFile(file);
    eng::LogCapture log;
    eng::store_test::FailAt(eng::StoreStep::Rename);
    p.iOwnDiamond = 2;
    p.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    eng::store_test::FailAt(eng::StoreStep::None);
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(log.Contains("save failed"));
    EXPECT_TRUE(log.Contains("rename"));
    p.Save();  // the next save tries again
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    PlayerData loaded;
    SaveTool::Load(loaded);
    EXPECT_EQ(loaded.iOwnDiamond, 2);
}

TEST_F(PlayerDataSaveTest, ReadingTakesDefaultsForMissingFieldsAndIgnoresUnknownOnes) {
    PlayerData out;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(
        R"({"type":"PlayerData","version":1,"iOwnDiamond":4,"futureField":[1,2]})", out, error))
        << error;
    EXPECT_EQ(out.iOwnDiamond, 4);
    EXPECT_EQ(out.nOwnMoney, Decimal(20000));
    EXPECT_EQ(out.SpinRewardNum, 3);
}

TEST_F(PlayerDataSaveTest, ReadingRefusesDocumentsThatAreNotAValidState) {
    auto with = [](const std::string& field, const std::string& value) {
        nlohmann::json doc = nlohmann::json::parse(PlayerData().SaveText());
        doc[field] = nlohmann::json::parse(value);
        return doc.dump();
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{\"type\":"},
        {"another type", with("type", "\"RankData\"")},
        {"no version", R"({"type":"PlayerData"})"},
        {"a newer format", with("version", "2")},
        {"short garage", with("curItemCarId", "[0,0,0,0,0,0,0,0,0,0,0]")},
        {"long purchases", with("buyCarsNum", nlohmann::json(std::vector<int>(51, 0)).dump())},
        {"guide out of range", with("iGuideId", "10")},
        {"negative coins", with("nOwnMoney", "\"-1\"")},
        {"coins above the largest amount", with("nOwnMoney", "\"79228162514264337593543950336\"")},
        {"coins as a number", with("nOwnMoney", "20000")},
        {"int32 overflow", with("iOwnDiamond", "2147483648")},
        {"box kind out of range", with("CacheCarDataList", R"([{"carId":1,"BoxType":5,"IsOpen":false}])")},
        {"rank kind out of range", with("m_RankDataDic", R"([[3,{}]])")},
        {"repeated key", with("buyItemDic", "[[1,1],[1,2]]")},
        {"bad pair", with("TaskInfoDic", "[[1]]")},
        {"negative date", with("signInTime", "-5")},
        {"text as flag", with("isAppraise", "\"yes\"")},
        {"flag byte too large", with("SettingFlag", "256")},
    };
    for (const auto& [name, text] : cases) {
        PlayerData out;
        out.iOwnDiamond = 12345;
        std::string error;
        EXPECT_FALSE(PlayerData::LoadText(text, out, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(out.iOwnDiamond, 12345) << name;  // untouched
    }
}

TEST_F(PlayerDataSaveTest, TextsThatAreNotUtf8AndOddNumbersStillGiveAReadableDocument) {
    PlayerData p;
    p.sPlayerName = std::string("Ana\xff\xc3") + "\"q\"\n\\";
    p.Money5Time = std::numeric_limits<float>::quiet_NaN();
    p.fLastSpeed = 0.1f;
    PlayerData out;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(p.SaveText(), out, error)) << error;
    EXPECT_EQ(out.sPlayerName, "Ana\xEF\xBF\xBD\xEF\xBF\xBD\"q\"\n\\");
    EXPECT_EQ(out.Money5Time, 0.0f);  // a value that is not a number reads as the default
    EXPECT_EQ(out.fLastSpeed, 0.1f);  // floats come back exactly
}

TEST_F(PlayerDataSaveTest, ARankScoreThatIsNotANumberStillGivesAReadableDocument) {
    // Rank scores come from the game server; one that is not finite must not make the whole save
    // unreadable at the next start.
    PlayerData p;
    p.nOwnMoney = Decimal(777);
    RankServerData rank;
    rank.result.ranks = {{"far", std::numeric_limits<double>::infinity(), 0}, {"near", 12.5, 1}};
    p.m_RankDataDic = std::map<RankType, RankServerData>{{RankType::EndLess, rank}};
    PlayerData out;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(p.SaveText(), out, error)) << error;
    EXPECT_EQ(out.nOwnMoney, Decimal(777));
    ASSERT_TRUE(out.m_RankDataDic);
    const auto& ranks = out.m_RankDataDic->at(RankType::EndLess).result.ranks;
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0].score, 0.0);  // read as the default
    EXPECT_EQ(ranks[1].score, 12.5);
}

TEST_F(PlayerDataSaveTest, WaitingForSavesIsBounded) {
    SaveTool::HoldWorkerForTests(true);
    PlayerData().Save();
    EXPECT_FALSE(SaveTool::WaitForPendingSaves(std::chrono::milliseconds(20)));
    SaveTool::HoldWorkerForTests(false);
    EXPECT_TRUE(SaveTool::WaitForPendingSaves(std::chrono::seconds(5)));
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
