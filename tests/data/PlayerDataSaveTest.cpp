/*
 * Checks the write and read path of the player's save in a real folder: `Save` takes the state and
 * hands the bytes to a background worker, and `SaveTool::Load` reads the file back or sets it
 * aside. The tests share one fixture, which points the data folder at a temporary directory, so
 * `file` is the path the saves land on. Since writing is asynchronous, a test calls
 * `WaitForPendingSaves` before it looks at the file or loads it. Some tests hold the worker or
 * inject a failing step to make timing and errors repeatable. Others skip the disk and pass JSON
 * text straight to `PlayerData::LoadText`, to see which damage refuses a document and which costs
 * a single value.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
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
#include "tests/common/SourceTree.h"

namespace fs = std::filesystem;

namespace {

// Carries the parent's folder to the child process. Whether it is set also decides which of the
// two restart tests runs and which one skips.
constexpr const char* kChildDirEnv = "DRIFT_PLAYERDATA_CHILD_DIR";

using testdata::ReadFile;

// Binary mode keeps the bytes as given. The stream closes on return, so a `Load` or `ReadFile`
// that follows sees the whole content.
void WriteFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A state in which every saved field differs from a new game's.
PlayerData ChangedState() {
    PlayerData p;
    // 27 digits, far more than a 64-bit integer or a double can hold exactly, so a detour through
    // either would show.
    p.nOwnMoney = Decimal::Parse("123456789012345678901234567");
    p.iOwnDiamond = 77;
    p.iOwnDaiBi = Decimal::Parse("12.5");
    p.iCurUsedCarId = 9;
    p.m_iMaxLockedCarId = 14;
    p.iMapLevel = 23;
    p.iGuideId = GuideId::Trash;
    p.MapFailCount = 2;
    // Slots 0, 3, 6 and 9 get -1 and the others their index plus 1 (2, 3, 5, 6, ...), so a shifted
    // or reordered array does not compare equal.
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
    // The fraction reaches down to single ticks of 100 ns: 0.1234567 s is 1234567 ticks. Rounding
    // to milliseconds anywhere on the way would make the states differ.
    p._LastOffLineTime = eng::DateTime(2026, 2, 28, 23, 59, 59).AddSeconds(0.1234567);
    // Odd and far above 2^53, where neighbouring doubles are 128 apart, so the last digit survives
    // only if the value stays an integer throughout.
    p._RankScoreTime = 638000000000000001LL;
    p.SettingFlag = 1 | 2 | 32;
    p.fFreeGetCarTime = 12.25f;
    // 0.1f has no exact binary form; it comes back equal only if the text carries enough digits.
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
    // Quotes, braces and Chinese characters in the names put the escaping and the UTF-8 handling
    // to work.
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

// Gives each test a folder of its own, or the parent's folder when the process was started as the
// child. `clock`, from the base fixture, supplies the time that appears in the names of files set
// aside.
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
            // `mkdtemp` replaces the XXXXXX in the buffer itself, so `tmpl` holds the real path
            // only after this call.
            ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
            dir = tmpl;
        }
        eng::DataFolder::SetOverride(dir);
        file = dir / "PlayerData.data";
    }
    // The order matters: queued writes finish while the folder still exists, then the injected
    // failure and the folder override are undone for the next test, and the folder goes last.
    void TearDown() override {
        SaveTool::WaitForPendingSaves();
        eng::store_test::FailAt(eng::StoreStep::None);
        eng::DataFolder::SetOverride({});
        if (ownsDir) fs::remove_all(dir);
        FoundationTest::TearDown();
    }

    fs::path dir;
    fs::path file;
    // False in the child: the parent still has to find `child-read-ok` in the folder after the
    // child has exited, and removes the folder itself.
    bool ownsDir = true;
};

// The reader is a new process image, so nothing held in memory by the writer, such as a cached
// state, can make the comparison succeed. Only the file passes between the two.
TEST_F(PlayerDataSaveTest, EveryFieldSurvivesARestartOfTheProcess) {
    if (std::getenv(kChildDirEnv)) GTEST_SKIP() << "runs in the parent process only";
    const PlayerData saved = ChangedState();
    ASSERT_NE(saved, PlayerData());
    saved.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());

    // Looks at the raw JSON first. A writer and a reader that share the same mistake would still
    // agree with each other, but not with these literal values.
    const nlohmann::json doc = nlohmann::json::parse(ReadFile(file));
    EXPECT_EQ(doc["type"], "PlayerData");
    EXPECT_EQ(doc["version"], PlayerData::kFormatVersion);
    // Money is stored as text, because JSON readers commonly turn large numbers into doubles.
    EXPECT_EQ(doc["nOwnMoney"], "123456789012345678901234567");
    EXPECT_EQ(doc["curItemCarId"].size(), 12u);
    EXPECT_EQ(doc["iGuideId"], 9);
    EXPECT_EQ(doc["_LastOffLineTime"], saved._LastOffLineTime.Ticks());
    // Maps with integer keys are stored as a list of [key, value] pairs, since keys of a JSON
    // object can only be strings.
    EXPECT_EQ(doc["buyItemDic"], nlohmann::json::parse("[[101,2],[205,1]]"));

    // The same test binary, started again, reads the file in the child test below.
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Changes the environment of the forked copy only; the parent's stays unset, so its later
        // tests keep creating their own folders.
        setenv(kChildDirEnv, dir.c_str(), 1);
        // /proc/self/exe is the running test binary, and "child" is merely its argv[0]. The filter
        // limits the new process to the one reading test.
        execl("/proc/self/exe", "child", "--gtest_filter=PlayerDataSaveTest.ChildReadsTheSavedState",
              nullptr);
        // Reached only when `execl` fails. `_exit` skips the exit handlers and buffered output
        // copied from the parent, and 127 makes the parent's exit status check fail.
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // An exit status of 0 is not enough: a run in which the filter matches no test, or the test
    // skips itself, also ends with 0. The marker exists only if the comparisons were reached and
    // held.
    EXPECT_TRUE(fs::exists(dir / "child-read-ok")) << "the child did not read the state";
}

// In a normal run this skips itself. As the child it finds the parent's file through the folder
// chosen in `SetUp`.
TEST_F(PlayerDataSaveTest, ChildReadsTheSavedState) {
    if (!std::getenv(kChildDirEnv)) GTEST_SKIP() << "started by EveryFieldSurvivesARestartOfTheProcess";
    PlayerData loaded;
    const SaveTool::LoadResult r = SaveTool::Load(loaded);
    ASSERT_EQ(r.status, SaveTool::LoadStatus::Loaded) << r.error;
    const PlayerData expected = ChangedState();
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.ToJson(), expected.ToJson());  // names the differing field on failure
    // `HasFailure` also counts failed EXPECTs, which do not stop the test, so a differing field
    // leaves the marker unwritten.
    if (!::testing::Test::HasFailure()) WriteFile(dir / "child-read-ok", "ok");
}

TEST_F(PlayerDataSaveTest, WithoutAFileTheStateStaysAsItIs) {
    PlayerData p;
    // Not the default, so a `Load` that reset the state instead of leaving it alone would be
    // noticed.
    p.iOwnDiamond = 5;
    eng::LogCapture log;
    const auto r = SaveTool::Load(p);
    EXPECT_EQ(r.status, SaveTool::LoadStatus::NoFile);
    // A missing file is the normal first start: it counts as success, with a status of its own and
    // no log line.
    EXPECT_TRUE(r.Ok());
    EXPECT_EQ(p.iOwnDiamond, 5);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PlayerDataSaveTest, ATruncatedFileIsAFailureKeptAsideAndTheNextSaveWritesAFreshOne) {
    ChangedState().Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    const std::string full = ReadFile(file);
    // Half of the document leaves the outer object unclosed, so the parser has to refuse it.
    const std::string cut = full.substr(0, full.size() / 2);
    WriteFile(file, cut);

    PlayerData fresh;
    const PlayerData before = fresh;
    const auto r = SaveTool::Load(fresh);
    EXPECT_EQ(r.status, SaveTool::LoadStatus::Failed);
    EXPECT_FALSE(r.error.empty());  // the start-up logs "readPlayerData Error=" with this text
    EXPECT_EQ(fresh, before);
    // The damaged file is moved, not copied: the save path is free again and the bytes live on
    // under the dated name.
    EXPECT_FALSE(fs::exists(file));
    const fs::path bad = dir / "PlayerData.data.bad-20260301-100000";  // the local clock's time
    EXPECT_EQ(ReadFile(bad), cut);
    EXPECT_NE(r.error.find(bad.filename().string()), std::string::npos) << r.error;

    fresh.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    PlayerData again;
    // Differs from the saved value, so the equality below can come only from `Load` having
    // overwritten it.
    again.iOwnDiamond = 7;
    EXPECT_EQ(SaveTool::Load(again).status, SaveTool::LoadStatus::Loaded);
    EXPECT_EQ(again, fresh);
    EXPECT_EQ(ReadFile(bad), cut);  // kept
}

TEST_F(PlayerDataSaveTest, EveryUnreadableSaveIsKeptUnderItsTimeAndTheOldestGoBeyondTheKeptNumber) {
    // Sorting by name is sorting by age here: the dates run from year to second with fixed widths,
    // and the plain name, being a prefix of the others, comes first.
    auto badFiles = [this] {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) {
            const std::string name = e.path().filename().string();
            if (name.rfind("PlayerData.data.bad", 0) == 0) names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    };
    // Each round puts a damaged save in place, lets `Load` move it aside and then steps the clock
    // by 61 s. The names therefore run 100000, 100101, 100202 and so on, with both the minute and
    // the second changing.
    auto failOnce = [this](int i) {
        WriteFile(file, "damaged " + std::to_string(i));
        PlayerData p;
        EXPECT_EQ(SaveTool::Load(p).status, SaveTool::LoadStatus::Failed) << i;
        clock->Advance(61);
    };
    // One left by an earlier build under the plain name counts as the oldest.
    WriteFile(dir / "PlayerData.data.bad", "from an earlier build");
    for (int i = 0; i < 3; ++i) failOnce(i);
    // Four files, still below the limit of five, so nothing has been removed yet.
    EXPECT_EQ(badFiles(), (std::vector<std::string>{
                              "PlayerData.data.bad", "PlayerData.data.bad-20260301-100000",
                              "PlayerData.data.bad-20260301-100101", "PlayerData.data.bad-20260301-100202"}));
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad-20260301-100101"), "damaged 1");

    // Three more make seven in total. Two have to go: the plain one and 100000, which leaves
    // 100101 as the oldest.
    for (int i = 3; i < 6; ++i) failOnce(i);
    ASSERT_EQ(SaveTool::kKeptBadFiles, 5u);
    EXPECT_EQ(badFiles(), (std::vector<std::string>{
                              "PlayerData.data.bad-20260301-100101", "PlayerData.data.bad-20260301-100202",
                              "PlayerData.data.bad-20260301-100303", "PlayerData.data.bad-20260301-100404",
                              "PlayerData.data.bad-20260301-100505"}));
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad-20260301-100505"), "damaged 5");

    // Two in the same second both stay.
    clock->Advance(-61);
    // The last round had moved the clock on to 10:06:06, so the step back gives 100505 a second
    // time. The newcomer gets the ending _2 instead of replacing the first, and the total is still
    // held at five.
    failOnce(6);
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad-20260301-100505_2"), "damaged 6");
    EXPECT_EQ(ReadFile(dir / "PlayerData.data.bad-20260301-100505"), "damaged 5");
    EXPECT_EQ(badFiles().size(), 5u);
}

TEST_F(PlayerDataSaveTest, ASaveLargerThanTheLimitIsRefusedUnreadAndKeptAside) {
    PlayerData saved;
    saved.iOwnDiamond = 42;
    saved.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    const std::uintmax_t size = fs::file_size(file);

    PlayerData p;
    // The limit is inclusive: a file of exactly `size` bytes loads, while with `size - 1` the same
    // file is one byte too large.
    ASSERT_EQ(SaveTool::Load(p, size).status, SaveTool::LoadStatus::Loaded);  // at the limit
    EXPECT_EQ(p.iOwnDiamond, 42);

    PlayerData q;
    const SaveTool::LoadResult r = SaveTool::Load(q, size - 1);
    EXPECT_EQ(r.status, SaveTool::LoadStatus::Failed);
    EXPECT_NE(r.error.find("more than the " + std::to_string(size - 1) + " bytes"), std::string::npos)
        << r.error;
    EXPECT_EQ(q.iOwnDiamond, 0);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(fs::file_size(dir / "PlayerData.data.bad-20260301-100000"), size);

    // The real limit, on a sparse file just past it: refused by its size, without reading it.
    { std::ofstream big(file, std::ios::binary); }
    // `resize_file` extends the empty file without writing its content, so 16 MiB plus one byte
    // costs next to no time or disk space.
    fs::resize_file(file, SaveTool::kMaxFileBytes + 1);
    // One second on gives this file the name 100001, apart from the 100000 already taken above.
    clock->Advance(1);
    const SaveTool::LoadResult large = SaveTool::Load(q);
    EXPECT_EQ(large.status, SaveTool::LoadStatus::Failed);
    // 16777216 is 16 * 1024 * 1024, the value of `kMaxFileBytes`. The text is spelled out so that
    // a change of the limit shows up here.
    EXPECT_NE(large.error.find("more than the 16777216 bytes"), std::string::npos) << large.error;
    EXPECT_EQ(fs::file_size(dir / "PlayerData.data.bad-20260301-100001"), SaveTool::kMaxFileBytes + 1);
}

// A temporary file is removed only if its name belongs to this save and it is more than about a
// minute old. The four files cover just past the minute, long past it, just written, and old but
// under another name.
TEST_F(PlayerDataSaveTest, ReadingTheSaveRemovesStaleTemporaryFilesButNotOneBeingWritten) {
    PlayerData saved;
    saved.iOwnDiamond = 3;
    saved.Save();
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    // The ages are set on the file system's own clock, not on the fixture's `clock`, because they
    // are compared through the files' write times.
    const auto now = fs::file_time_type::clock::now();
    const fs::path stale = dir / ".PlayerData.data.tmp-a1B2c3";
    const fs::path staleLong = dir / ".PlayerData.data.tmp-0Zq9xW";
    const fs::path fresh = dir / ".PlayerData.data.tmp-live01";
    const fs::path other = dir / ".prefs.json.tmp-old001";  // another file's, left to its owner
    // All four hold the bytes of a valid save, so content cannot be what decides; only name and
    // age differ.
    for (const fs::path& p : {stale, staleLong, fresh, other}) WriteFile(p, ReadFile(file));
    fs::last_write_time(stale, now - std::chrono::seconds(61));
    fs::last_write_time(staleLong, now - std::chrono::hours(24 * 30));
    fs::last_write_time(other, now - std::chrono::hours(1));

    eng::LogCapture log;
    PlayerData loaded;
    ASSERT_EQ(SaveTool::Load(loaded).status, SaveTool::LoadStatus::Loaded);
    EXPECT_EQ(loaded.iOwnDiamond, 3);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(staleLong));
    EXPECT_TRUE(fs::exists(fresh));  // written within the last minute: possibly a live save
    EXPECT_TRUE(fs::exists(other));
    // One line for each removed file, and none for the two that stay.
    EXPECT_EQ(log.Count("left by an interrupted write"), 2u);
}

TEST_F(PlayerDataSaveTest, TheSaveHoldsTheStateAsItWasAtTheCall) {
    // With the worker held, the change of `p` is certain to happen before the write. Without this
    // the worker could win the race, and the test would pass even if the save read the live
    // object.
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
    // "---" is the name of a new game, so the later "changed" did not slip into the queued save.
    EXPECT_EQ(loaded.sPlayerName, "---");
}

TEST_F(PlayerDataSaveTest, SavesOfOneFrameAreWrittenInRequestOrder) {
    std::mutex m;
    std::vector<std::string> written;
    // Records each finished write with its bytes. The mutex is there because the observer runs for
    // writes made by the worker, while the test thread reads `written` further down.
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
        // The text is taken at the moment of each request, so `expected` holds three different
        // documents with 1, 2 and 3 diamonds.
        expected.push_back("PlayerData.data:" + p.SaveText());
    }
    EXPECT_FALSE(SaveTool::WaitForPendingSaves(std::chrono::milliseconds(50)));  // held
    SaveTool::HoldWorkerForTests(false);
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    std::lock_guard lock(m);
    // Comparing whole documents proves three things at once: the order, that no request was merged
    // into a later one, and that each wrote its own state.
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
    // The failure comes at the step that would put the finished temporary file in place of the old
    // one, which is why the old bytes have to be intact afterwards.
    eng::store_test::FailAt(eng::StoreStep::Rename);
    p.iOwnDiamond = 2;
    p.Save();
    // True even though the write failed: the result says that nothing is pending any more, not
    // that the data reached the disk. The log is where the failure shows.
    ASSERT_TRUE(SaveTool::WaitForPendingSaves());
    eng::store_test::FailAt(eng::StoreStep::None);
    EXPECT_EQ(ReadFile(file), old);
    EXPECT_TRUE(log.Contains("save failed"));
    EXPECT_TRUE(log.Contains("rename"));
    // Nothing retries on its own. `p` still holds 2 diamonds, and this new request brings them to
    // the file.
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
    // 20000 coins and 3 spins are the values of a new game; a missing field takes these and not
    // zero.
    EXPECT_EQ(out.nOwnMoney, Decimal(20000));
    EXPECT_EQ(out.SpinRewardNum, 3);
}

TEST_F(PlayerDataSaveTest, ReadingRefusesOnlyDocumentsThatAreNotAPlayerState) {
    // Takes a new game's document and replaces one field. `value` is JSON text, so a string needs
    // its own quotes: "\"1\"" gives the text 1, while "2" gives a number.
    auto with = [](const std::string& field, const std::string& value) {
        nlohmann::json doc = nlohmann::json::parse(PlayerData().SaveText());
        doc[field] = nlohmann::json::parse(value);
        return doc.dump();
    };
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"not json", "{\"type\":"},
        {"not an object", "[1,2]"},
        {"another type", with("type", "\"RankData\"")},
        {"no version", R"({"type":"PlayerData"})"},
        {"a version that is not a number", with("version", "\"1\"")},
        {"a newer format", with("version", "2")},
    };
    for (const auto& [name, text] : cases) {
        PlayerData out;
        // A marker value: a refused document must leave `out` as it was, so parsing may not write
        // into it before the checks have passed.
        out.iOwnDiamond = 12345;
        std::string error;
        EXPECT_FALSE(PlayerData::LoadText(text, out, error)) << name;
        EXPECT_FALSE(error.empty()) << name;
        EXPECT_EQ(out.iOwnDiamond, 12345) << name;  // untouched
    }
}

TEST_F(PlayerDataSaveTest, AValueThatCannotBeTakenCostsOnlyThatValueAndIsLogged) {
    const nlohmann::json base = [] {
        PlayerData p;
        p.iOwnDiamond = 77;  // a field next to the bad ones, which must survive
        return nlohmann::json::parse(p.SaveText());
    }();
    // For the garage that is too short: the eight values fill slots 0 to 7, and slots 8 to 11 keep
    // the default 0.
    const std::vector<int> eight = {5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<int> twenty(20);
    for (int i = 0; i < 20; ++i) twenty[size_t(i)] = i + 1;
    struct Case {
        const char* name;
        const char* field;
        nlohmann::json value;
        std::function<bool(const PlayerData&)> expected;
        const char* logged;  // nullptr: no change to report
    };
    // Each row replaces one field of `base`. The rules seen here: a number beyond its range goes
    // to the nearest limit, a value of the wrong kind or an unknown enum number gives the default,
    // and a list entry or pair that cannot be used is dropped while its neighbours stay.
    const std::vector<Case> cases = {
        {"garage of 8 entries", "curItemCarId", eight,
         [](const PlayerData& p) {
             return p.curItemCarId == std::array<std::int32_t, 12>{5, 6, 7, 8, 9, 10, 11, 12, 0, 0, 0, 0};
         },
         "curItemCarId: holds 8 entries instead of 12; the missing ones keep their defaults"},
        {"garage of 20 entries", "curItemCarId", twenty,
         [](const PlayerData& p) { return p.curItemCarId[0] == 1 && p.curItemCarId[11] == 12; },
         "curItemCarId: holds 20 entries instead of 12; the rest is cut"},
        {"purchases of 51 entries", "buyCarsNum", std::vector<int>(51, 2),
         [](const PlayerData& p) { return p.buyCarsNum[49] == 2; },
         "buyCarsNum: holds 51 entries instead of 50"},
        {"garage entry of the wrong kind", "curItemCarId",
         nlohmann::json::parse(R"([3,"x",4,4,4,4,4,4,4,4,4,4])"),
         [](const PlayerData& p) {
             // The bad entry costs only its own slot: index 1 keeps 0, and the 4 after it is still
             // read at index 2 rather than moving up.
             return p.curItemCarId[0] == 3 && p.curItemCarId[1] == 0 && p.curItemCarId[2] == 4;
         },
         "curItemCarId[1]: not an integer; the default is kept"},
        {"garage that is not an array", "curItemCarId", "x",
         [](const PlayerData& p) { return p.curItemCarId == std::array<std::int32_t, 12>{}; },
         "curItemCarId: not an array; the default is kept"},
        {"negative coins", "nOwnMoney", "-1", [](const PlayerData& p) { return p.nOwnMoney == Decimal(0); },
         "PlayerData: nOwnMoney: \"-1\" is below 0; read as 0"},
        {"coins above the largest amount", "nOwnMoney", "79228162514264337593543950336",
         [](const PlayerData& p) { return p.nOwnMoney == Decimal::Max(); },
         "is beyond the largest amount; read as 79228162514264337593543950335"},
        {"huge coins in exponent form", "nOwnMoney", "1e40",
         [](const PlayerData& p) { return p.nOwnMoney == Decimal::Max(); },
         "nOwnMoney: \"1e40\" is beyond the largest amount"},
        {"huge negative coins", "nOwnMoney", "-1e40",
         [](const PlayerData& p) { return p.nOwnMoney == Decimal(0); },
         "nOwnMoney: \"-1e40\" is below 0; read as 0"},
        // Earnings and prices are decimals (a 1.1 bonus, a 1.15 price step), so balances carry
        // fractions in play; they are kept.
        {"fractional coins", "nOwnMoney", "20056.5",
         [](const PlayerData& p) { return p.nOwnMoney == Decimal::Parse("20056.5"); }, nullptr},
        {"coins as a number", "nOwnMoney", 12345,
         [](const PlayerData& p) { return p.nOwnMoney == Decimal(20000); },
         "nOwnMoney: not a decimal text; the default is kept"},
        {"coins that are not a number", "nOwnMoney", "lots",
         [](const PlayerData& p) { return p.nOwnMoney == Decimal(20000); }, "\"lots\" is not a decimal text"},
        {"diamonds past int32", "iAdCoin", 2147483648LL,
         [](const PlayerData& p) { return p.iAdCoin == std::numeric_limits<std::int32_t>::max(); },
         "iAdCoin: 2147483648 is beyond its type; read as 2147483647"},
        {"negative ad coins", "iAdCoin", -5, [](const PlayerData& p) { return p.iAdCoin == 0; },
         "iAdCoin -5 is outside [0, 2147483647]; set to 0"},
        {"negative purchases", "buyCarsNum", std::vector<int>(50, -3),
         [](const PlayerData& p) { return p.buyCarsNum[7] == 0; }, "buyCarsNum[7] -3 is outside"},
        {"guide out of range", "iGuideId", 10,
         [](const PlayerData& p) { return p.iGuideId == GuideId::Guide01; },
         "iGuideId: value 10 out of range; the default is kept"},
        {"box kind out of range", "CacheCarDataList",
         nlohmann::json::parse(R"([{"carId":4,"BoxType":5,"IsOpen":true},{"carId":2,"BoxType":1}])"),
         [](const PlayerData& p) {
             // A bad field inside a record does not cost the record. Kind 5 falls back to `Type01`
             // and the rest of that box is kept, while kind 1 is `Type02` because the numbers
             // start at 0.
             return p.CacheCarDataList && p.CacheCarDataList->size() == 2 &&
                    (*p.CacheCarDataList)[0] == CacheCarData{4, CarBoxType::Type01, true} &&
                    (*p.CacheCarDataList)[1].BoxType == CarBoxType::Type02;
         },
         "CacheCarDataList[0].BoxType: value 5 out of range"},
        {"box that is not a record", "CacheCarDataList", nlohmann::json::parse(R"([7,{"carId":2}])"),
         [](const PlayerData& p) {
             // In contrast to a bad field, an entry that is no record at all is left out, so the
             // list shrinks from two to one.
             return p.CacheCarDataList && p.CacheCarDataList->size() == 1 &&
                    (*p.CacheCarDataList)[0].carId == 2;
         },
         "CacheCarDataList[0]: not an object; the entry is left out"},
        {"rank kind out of range", "m_RankDataDic", nlohmann::json::parse(R"([[3,{}],[1,{"desc":"d"}]])"),
         [](const PlayerData& p) {
             // A key has no usable default, so the pair with kind 3 goes as a whole; the pair with
             // key 1 is `EndLess` and stays.
             return p.m_RankDataDic && p.m_RankDataDic->size() == 1 &&
                    p.m_RankDataDic->at(RankType::EndLess).desc == "d";
         },
         "m_RankDataDic[0] key: value 3 out of range; the entry is left out"},
        {"repeated key", "buyItemDic", nlohmann::json::parse("[[1,1],[1,2]]"),
         [](const PlayerData& p) {
             // The value 1 of the first pair wins over the later 2.
             return p.buyItemDic == std::map<std::int32_t, std::int32_t>{{1, 1}};
         },
         "buyItemDic[1]: repeated key; the first entry is kept"},
        {"bad pair", "TaskInfoDic", nlohmann::json::parse("[[1]]"),
         [](const PlayerData& p) { return p.TaskInfoDic.empty(); },
         "TaskInfoDic[0]: not a [key, value] pair"},
        {"negative date", "signInTime", -5,
         [](const PlayerData& p) { return p.signInTime == eng::DateTime(2026, 3, 1, 10, 0, 0); },
         "signInTime: value -5 out of range; the default is kept"},
        {"text as flag", "isAppraise", "yes", [](const PlayerData& p) { return !p.isAppraise; },
         "isAppraise: not a boolean"},
        {"flag byte too large", "SettingFlag", 256, [](const PlayerData& p) { return p.SettingFlag == 255; },
         "SettingFlag: 256 is beyond its type; read as 255"},
        {"float past its type", "Money5Time", 1e300, [](const PlayerData& p) { return p.Money5Time == 0.0f; },
         "Money5Time: out of range; the default is kept"},
    };
    for (const Case& c : cases) {
        // A new copy of `base`, a new state and a new log capture for each row, so neither values
        // nor log lines carry over from the previous one.
        nlohmann::json doc = base;
        doc[c.field] = c.value;
        PlayerData out;
        std::string error;
        eng::LogCapture log;
        ASSERT_TRUE(PlayerData::LoadText(doc.dump(), out, error)) << c.name << ": " << error;
        EXPECT_TRUE(c.expected(out)) << c.name << ": " << out.ToJson()[c.field].dump();
        EXPECT_EQ(out.iOwnDiamond, 77) << c.name;
        // A row without a text expects silence: a value that is accepted as it stands, such as
        // 20056.5 coins, must not leave any log line.
        if (c.logged)
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        else
            EXPECT_TRUE(log.Lines().empty()) << c.name;
    }
}

// The same repair as in the table, but through the file: a short garage must count as loaded,
// because a failure would move the save aside and lose the progress.
TEST_F(PlayerDataSaveTest, ASaveWithAShortGarageLoadsInsteadOfStartingANewGame) {
    nlohmann::json doc = nlohmann::json::parse(ChangedState().SaveText());
    doc["curItemCarId"] = nlohmann::json::parse("[1,2,3,4,5,6,7,8]");
    WriteFile(file, doc.dump());
    PlayerData loaded;
    ASSERT_EQ(SaveTool::Load(loaded).status, SaveTool::LoadStatus::Loaded);
    PlayerData expected = ChangedState();
    expected.curItemCarId = {1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0};
    EXPECT_EQ(loaded, expected);
    EXPECT_TRUE(fs::exists(file));
    // Counts everything in the folder except the save itself; 0 means that no copy was set aside
    // and no temporary file was left.
    EXPECT_EQ(
        std::count_if(fs::directory_iterator(dir), fs::directory_iterator(),
                      [](const fs::directory_entry& e) { return e.path().filename() != "PlayerData.data"; }),
        0);
}

TEST_F(PlayerDataSaveTest, ABloatedSaveStillLogsOnlyAFewLines) {
    nlohmann::json doc = nlohmann::json::parse(PlayerData().SaveText());
    doc["buyItemDic"] = nlohmann::json::array();
    // All 5000 pairs use key 1, so the first is taken with value 0 and the other 4999 are each a
    // repeated key worth a message.
    for (int i = 0; i < 5000; ++i) doc["buyItemDic"].push_back(nlohmann::json::array({1, i}));
    PlayerData out;
    std::string error;
    eng::LogCapture log;
    ASSERT_TRUE(PlayerData::LoadText(doc.dump(), out, error)) << error;
    EXPECT_EQ(out.buyItemDic.at(1), 0);
    // 20 messages plus one summary line make 21. The summary counts the rest: 4999 - 20 = 4979.
    EXPECT_LE(log.Lines().size(), 21u);
    EXPECT_TRUE(log.Contains("PlayerData: and 4979 more changes"));
}

TEST_F(PlayerDataSaveTest, TextsThatAreNotUtf8AndOddNumbersStillGiveAReadableDocument) {
    PlayerData p;
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte character that the following
    // quote does not complete. Each is replaced by U+FFFD, the bytes EF BF BD expected below; the
    // quotes, line break and backslash test the escaping.
    p.sPlayerName = std::string("Ana\xff\xc3") + "\"q\"\n\\";
    // JSON has no notation for a number that is NaN, so the writer must put something there that
    // still parses.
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
    // One infinite and one ordinary score: only the first may change, and its entry stays in the
    // list so that the order is kept.
    rank.result.ranks = {{"far", std::numeric_limits<double>::infinity(), 0}, {"near", 12.5, 1}};
    p.m_RankDataDic = std::map<RankType, RankServerData>{{RankType::EndLess, rank}};
    PlayerData out;
    std::string error;
    ASSERT_TRUE(PlayerData::LoadText(p.SaveText(), out, error)) << error;
    EXPECT_EQ(out.nOwnMoney, Decimal(777));
    // Stops the test here if the optional is empty, since the next line dereferences it; the size
    // check below does the same for the indexing.
    ASSERT_TRUE(out.m_RankDataDic);
    const auto& ranks = out.m_RankDataDic->at(RankType::EndLess).result.ranks;
    ASSERT_EQ(ranks.size(), 2u);
    EXPECT_EQ(ranks[0].score, 0.0);  // read as the default
    EXPECT_EQ(ranks[1].score, 12.5);
}

TEST_F(PlayerDataSaveTest, WaitingForSavesIsBounded) {
    SaveTool::HoldWorkerForTests(true);
    PlayerData().Save();
    // With the worker held, the wait has to give up after 20 ms and report false instead of
    // blocking.
    EXPECT_FALSE(SaveTool::WaitForPendingSaves(std::chrono::milliseconds(20)));
    // Released before the test ends, as `TearDown` waits for pending saves as well. The timeout
    // above did not drop the request: the same save is finished now and the file appears.
    SaveTool::HoldWorkerForTests(false);
    EXPECT_TRUE(SaveTool::WaitForPendingSaves(std::chrono::seconds(5)));
    EXPECT_TRUE(fs::exists(file));
}

}  // namespace
