// Tests of stored preferences: typed values, deletion, bad files, the shared instance and
// values surviving a restart of the process.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "StoreTestUtil.h"
#include "engine/log/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/Prefs.h"

namespace {

// Set only for the child process: its value is the data folder, and without it the child tests
// skip.
constexpr const char* kChildDirEnv = "DRIFT_PREFS_CHILD_DIR";

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The override comes first, so that a shared instance made after Reset works in the test's
        // folder.
        eng::DataFolder::SetOverride(m_dir.Path());
        eng::Prefs::Reset();
    }
    void TearDown() override {
        // Reset writes a pending save, so it runs while the test's folder is still in force.
        eng::Prefs::Reset();
        eng::DataFolder::SetOverride({});
        eng::store_test::FailAt(eng::StoreStep::None);
    }
    std::filesystem::path File() const { return m_dir.Path() / "prefs.json"; }
    store_test_util::TempDir m_dir;
};

TEST_F(PrefsTest, ValuesKeepTheirTypesThroughTheFile) {
    eng::Prefs p(File());
    p.SetInt("Coins", -42);
    p.SetInt("Big", 2147483647);
    // 0.1f is not exactly 0.1, so the exact comparison after loading needs enough digits in the
    // file.
    p.SetFloat("Volume", 0.1f);
    // A whole number is the hard case: it must come back as a float and not as the int 3, which
    // GetFloat would not accept.
    p.SetFloat("Whole", 3.0f);
    p.SetString("Name", "车手 \"one\"\n");
    p.SetString("Empty", "");
    ASSERT_TRUE(p.Save().ok);

    eng::Prefs q(File());
    ASSERT_TRUE(q.Load().ok);
    EXPECT_EQ(q.GetInt("Coins"), -42);
    EXPECT_EQ(q.GetInt("Big"), 2147483647);
    EXPECT_EQ(q.GetFloat("Volume"), 0.1f);
    EXPECT_EQ(q.GetFloat("Whole"), 3.0f);
    EXPECT_EQ(q.GetString("Name"), "车手 \"one\"\n");
    EXPECT_TRUE(q.HasKey("Empty"));
    EXPECT_EQ(q.GetString("Empty", "def"), "");

    // Missing keys and other types give the default.
    EXPECT_EQ(q.GetInt("Missing", 7), 7);
    // Numbers are not converted either way: the float 3.0 is not read as an int, nor the int -42
    // as a float.
    EXPECT_EQ(q.GetInt("Whole", 7), 7);
    EXPECT_EQ(q.GetInt("Name", 7), 7);
    EXPECT_EQ(q.GetFloat("Coins", 1.5f), 1.5f);
    EXPECT_EQ(q.GetString("Coins", "def"), "def");
}

TEST_F(PrefsTest, SettingReplacesTypeAndDeletionsAreSaved) {
    eng::Prefs p(File());
    p.SetInt("A", 1);
    // A key holds one value of one type: the text replaces the int 1, and GetInt gives its default
    // from here on.
    p.SetString("A", "now text");
    p.SetInt("B", 2);
    p.SetInt("C", 3);
    p.DeleteKey("B");
    p.DeleteKey("not there");
    EXPECT_EQ(p.GetString("A"), "now text");
    EXPECT_EQ(p.GetInt("A", -1), -1);
    EXPECT_FALSE(p.HasKey("B"));
    ASSERT_TRUE(p.Save().ok);

    eng::Prefs q(File());
    q.Load();
    EXPECT_FALSE(q.HasKey("B"));
    EXPECT_EQ(q.GetInt("C"), 3);
    q.DeleteAll();
    EXPECT_FALSE(q.HasKey("A"));
    ASSERT_TRUE(q.Save().ok);

    // A third instance reads the file, to show that the save wrote the emptied set and did not
    // keep old keys.
    eng::Prefs r(File());
    r.Load();
    EXPECT_FALSE(r.HasKey("A"));
    EXPECT_FALSE(r.HasKey("C"));
}

TEST_F(PrefsTest, NonFiniteFloatIsRefused) {
    eng::LogCapture cap;
    eng::Prefs p(File());
    p.SetFloat("F", 2.5f);
    // A refused value leaves the key as it was: F keeps 2.5, and G is not created. JSON numbers
    // have no form for NaN or infinity.
    p.SetFloat("F", std::nanf(""));
    p.SetFloat("G", INFINITY);
    EXPECT_EQ(p.GetFloat("F"), 2.5f);
    EXPECT_FALSE(p.HasKey("G"));
    EXPECT_EQ(cap.Count("refused a non-finite value"), 2u);
}

TEST_F(PrefsTest, BadFilesAreReportedAndReplacedByTheNextSave) {
    // The second is valid JSON but an array, not an object with keys. The third shows that an
    // empty file is bad, while a file that does not exist loads with `ok`.
    const char* bad[] = {"{\"A\": 1,", "[1, 2]", "", "\x01\x02garbage"};
    for (const char* content : bad) {
        SCOPED_TRACE(content);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << content;
        eng::LogCapture cap;
        eng::Prefs p(File());
        // Set before Load, to show that a failed load leaves the values in memory alone.
        p.SetInt("Kept", 5);
        eng::StoreResult r = p.Load();
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(cap.Contains("prefs: cannot parse " + File().string()));
        EXPECT_EQ(p.GetInt("Kept"), 5);
        EXPECT_EQ(store_test_util::Read(File()), content);  // left alone until the next save
        ASSERT_TRUE(p.Save().ok);
        eng::Prefs q(File());
        EXPECT_TRUE(q.Load().ok);
        EXPECT_EQ(q.GetInt("Kept"), 5);
    }
}

TEST_F(PrefsTest, LoadingRemovesStaleTemporaryFilesOfInterruptedSaves) {
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto stale = m_dir.Path() / ".prefs.json.tmp-Ab12Cd";
    const auto fresh = m_dir.Path() / ".prefs.json.tmp-Ef34Gh";
    std::ofstream(stale) << "{}";
    std::ofstream(fresh) << "{}";
    // Only `stale` is dated back; `fresh` keeps its new time and could belong to a save under way.
    std::filesystem::last_write_time(stale, now - std::chrono::minutes(5));
    eng::Prefs p(File());
    EXPECT_TRUE(p.Load().ok);  // without a file of its own
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(fresh));
}

TEST_F(PrefsTest, FailedSaveIsLoggedAndKeepsTheOldFile) {
    eng::Prefs p(File());
    p.SetInt("V", 1);
    ASSERT_TRUE(p.Save().ok);
    p.SetInt("V", 2);
    eng::LogCapture cap;
    // Chosen after the first save, which has to succeed to leave 1 in the file.
    eng::store_test::FailAt(eng::StoreStep::Write);
    eng::StoreResult r = p.Save();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(cap.Contains("prefs: cannot replace " + File().string()));
    eng::Prefs q(File());
    q.Load();
    EXPECT_EQ(q.GetInt("V"), 1);
}

TEST_F(PrefsTest, InstanceReadsTheDataFolderAndResetDropsUnsavedValues) {
    eng::Prefs::Instance().SetInt("Saved", 1);
    ASSERT_TRUE(eng::Prefs::Instance().Save().ok);
    EXPECT_EQ(eng::Prefs::Instance().File(), File());
    eng::Prefs::Instance().SetInt("Unsaved", 2);
    // Reset drops the instance, not the file: the next Instance() loads again, so only the saved
    // key returns.
    eng::Prefs::Reset();
    EXPECT_EQ(eng::Prefs::Instance().GetInt("Saved"), 1);
    EXPECT_FALSE(eng::Prefs::Instance().HasKey("Unsaved"));
}

// The values in the file as a fresh instance reads them.
int StoredInt(const std::filesystem::path& file, const char* key) {
    eng::Prefs q(file);
    q.Load();
    // -1 tells a missing key, or one of another type, from the positive values the tests store.
    return q.GetInt(key, -1);
}

TEST_F(PrefsTest, ABurstOfSaveSoonIsOneWriteAMomentLaterOffTheCallersThread) {
    eng::Prefs p(File());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 1; i <= 200; ++i) {
        p.SetInt("V", i);
        p.SaveSoon();
    }
    // The count of 1 below relies on this as well: had the loop outlasted the delay, a write could
    // have fallen in the middle of it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, eng::Prefs::kSaveDelay);
    EXPECT_TRUE(p.SavePending());
    // Waits at most 500 times 10 ms, about five seconds, and goes on as soon as the write is done.
    for (int i = 0; i < 500 && p.SavePending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_FALSE(p.SavePending());
    EXPECT_EQ(p.WriteCount(), 1);
    EXPECT_EQ(StoredInt(File(), "V"), 200);
    // A later change is a write of its own.
    p.SetInt("V", 201);
    p.SaveSoon();
    for (int i = 0; i < 500 && p.SavePending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(p.WriteCount(), 2);
    EXPECT_EQ(StoredInt(File(), "V"), 201);
}

TEST_F(PrefsTest, APendingSaveIsWrittenAtOnceByFlushSaveOrTheEndOfTheInstance) {
    {
        eng::Prefs p(File());
        p.SetInt("V", 1);
        p.SaveSoon();
        ASSERT_TRUE(p.Flush().ok);
        EXPECT_EQ(StoredInt(File(), "V"), 1);
        EXPECT_TRUE(p.Flush().ok);  // nothing pending: no write
        p.SetInt("V", 2);
        p.SaveSoon();
        ASSERT_TRUE(p.Save().ok);  // takes the pending one along
        EXPECT_FALSE(p.SavePending());
        // One write from the first Flush and one from Save; the Flush with nothing pending added
        // none.
        EXPECT_EQ(p.WriteCount(), 2);
        p.SetInt("V", 3);
        // Left pending on purpose: the destructor at the end of this block has to write the 3.
        p.SaveSoon();
    }
    EXPECT_EQ(StoredInt(File(), "V"), 3);
    // The shared instance: Reset writes what is pending, drops what was never asked for.
    eng::Prefs::Instance().SetInt("Soon", 4);
    eng::Prefs::Instance().SaveSoon();
    // Set after SaveSoon and still written: a pending save stores the values held when it is
    // written, not when it was asked for, so 5 comes back and not 4.
    eng::Prefs::Instance().SetInt("Soon", 5);
    eng::Prefs::Reset();
    EXPECT_EQ(eng::Prefs::Instance().GetInt("Soon"), 5);
}

TEST_F(PrefsTest, AFailedBackgroundWriteIsLogged) {
    eng::LogCapture cap;
    // Stays on until the instance is gone, so the write fails whether the delay runs out first or
    // the destructor does it.
    eng::store_test::FailAt(eng::StoreStep::Rename);
    {
        eng::Prefs p(File());
        p.SetInt("V", 1);
        p.SaveSoon();
    }
    EXPECT_TRUE(cap.Contains("prefs: cannot replace " + File().string()));
    EXPECT_FALSE(std::filesystem::exists(File()));
}

// Runs this test program again with only `test` selected and the data folder handed over.
int RunChild(const std::string& test, const std::filesystem::path& dir) {
    // A new process shares no statics with this one, so values can reach it only through the file.
    pid_t pid = fork();
    if (pid == 0) {
        setenv(kChildDirEnv, dir.c_str(), 1);
        std::string filter = "--gtest_filter=" + test;
        execl("/proc/self/exe", "child", filter.c_str(), static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stream buffers copied
        // from the parent, which would otherwise run or be written twice.
        _exit(127);
    }
    int status = 0;
    // -1 covers a failed fork, a failed wait and a child ended by a signal, so it cannot be taken
    // for an exit code.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(PrefsTest, ValuesSurviveARestartOfTheProcess) {
    // The writer must finish before the reader starts; RunChild waits for each child to end.
    ASSERT_EQ(RunChild("PrefsChildProcess.WritesValues", m_dir.Path()), 0);
    ASSERT_EQ(RunChild("PrefsChildProcess.ReadsValues", m_dir.Path()), 0);
    // The first use of the shared instance since SetUp reset it, so it loads what the children
    // left.
    EXPECT_EQ(eng::Prefs::Instance().GetString("Written by"), "child");
}

// The two halves of the restart test; they do nothing unless started by it.
TEST(PrefsChildProcess, WritesValues) {
    const char* dir = std::getenv(kChildDirEnv);
    if (!dir) GTEST_SKIP() << "runs only as a child of ValuesSurviveARestartOfTheProcess";
    // The child tests have no fixture, so the folder must be set here, before the first Instance()
    // loads from it.
    eng::DataFolder::SetOverride(dir);
    eng::Prefs::Instance().SetInt("Level", 12);
    eng::Prefs::Instance().SetFloat("Music", 0.25f);
    eng::Prefs::Instance().SetString("Written by", "child");
    ASSERT_TRUE(eng::Prefs::Instance().Save().ok);
}

TEST(PrefsChildProcess, ReadsValues) {
    const char* dir = std::getenv(kChildDirEnv);
    if (!dir) GTEST_SKIP() << "runs only as a child of ValuesSurviveARestartOfTheProcess";
    eng::DataFolder::SetOverride(dir);
    EXPECT_EQ(eng::Prefs::Instance().GetInt("Level"), 12);
    EXPECT_EQ(eng::Prefs::Instance().GetFloat("Music"), 0.25f);
    EXPECT_EQ(eng::Prefs::Instance().GetString("Written by"), "child");
}

}  // namespace
