// Tests of atomic file replacement: content, the old file kept whenever a step fails, and the
// sweep of temporary files that interrupted replacements left.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "StoreTestUtil.h"
#include "engine/log/Log.h"
#include "engine/store/AtomicReplace.h"

namespace {

using eng::StoreStep;

// Gives a test a temporary folder to itself, so m_dir.Entries() can be compared with a full
// listing: a leftover temporary file would show as an extra name.
class AtomicReplaceTest : public ::testing::Test {
protected:
    // The chosen failing step outlives the test that set it, so it is cleared here, also when an
    // ASSERT ended the test early.
    void TearDown() override { eng::store_test::FailAt(StoreStep::None); }
    store_test_util::TempDir m_dir;
};

TEST_F(AtomicReplaceTest, WritesNewFileAndReplacesExistingOneLeavingNothingElse) {
    auto path = m_dir.Path() / "PlayerData.data";
    ASSERT_TRUE(eng::AtomicReplace(path, "first").ok);
    EXPECT_EQ(store_test_util::Read(path), "first");

    std::string big(3 * 1024 * 1024, 'x');
    // The comparison below covers all 3145728 bytes, so a write that stopped at this zero or
    // partway through would show.
    big[12345] = '\0';  // binary content survives
    ASSERT_TRUE(eng::AtomicReplace(path, big).ok);
    EXPECT_EQ(store_test_util::Read(path), big);

    // Empty content is valid and leaves an empty file, not a missing one; the listing below shows
    // the file is still there.
    ASSERT_TRUE(eng::AtomicReplace(path, "").ok);
    EXPECT_EQ(store_test_util::Read(path), "");
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"PlayerData.data"});
}

TEST_F(AtomicReplaceTest, FailingStepKeepsOldFileAndRemovesTemporaryFile) {
    struct Case {
        StoreStep step;
        const char* name;
    };
    // In each of these cases the rename has not taken place, so the old file must stay. FsyncDir
    // is not among them: it fails with the new content already in place and has a test of its own.
    const Case cases[] = {{StoreStep::Create, "create"},
                          {StoreStep::Write, "write"},
                          {StoreStep::Fsync, "fsync"},
                          {StoreStep::Close, "close"},
                          {StoreStep::Rename, "rename"}};
    auto path = m_dir.Path() / "save.data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the old content in place again, so no case depends on how the one before it ended.
        ASSERT_TRUE(eng::AtomicReplace(path, "old content").ok);
        eng::store_test::FailAt(c.step);
        eng::StoreResult r = eng::AtomicReplace(path, "new content");
        // Turned off at once, since the replacement that opens the next round has to succeed.
        eng::store_test::FailAt(StoreStep::None);
        EXPECT_FALSE(r.ok);
        // The error must name both the target and the step, as in "write failed".
        EXPECT_NE(r.error.find(path.string()), std::string::npos) << r.error;
        EXPECT_NE(r.error.find(std::string(c.name) + " failed"), std::string::npos) << r.error;
        EXPECT_EQ(store_test_util::Read(path), "old content");
        EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"save.data"});
    }
}

TEST_F(AtomicReplaceTest, FailingStepWithoutOldFileLeavesNoFile) {
    auto path = m_dir.Path() / "fresh.data";
    for (StoreStep step :
         {StoreStep::Create, StoreStep::Write, StoreStep::Fsync, StoreStep::Close, StoreStep::Rename}) {
        SCOPED_TRACE(eng::StoreStepName(step));
        // No reset is needed between rounds: each sets its own step before replacing, and TearDown
        // clears the last one.
        eng::store_test::FailAt(step);
        EXPECT_FALSE(eng::AtomicReplace(path, "content").ok);
        EXPECT_TRUE(m_dir.Entries().empty());
    }
}

TEST_F(AtomicReplaceTest, FailedFolderSyncIsReportedWithTheNewContentInPlace) {
    auto path = m_dir.Path() / "save.data";
    ASSERT_TRUE(eng::AtomicReplace(path, "old").ok);
    // The folder is synced after the rename, so this failure cannot bring the old content back. A
    // caller must not take a false `ok` as proof that the old file is still there.
    eng::store_test::FailAt(StoreStep::FsyncDir);
    eng::StoreResult r = eng::AtomicReplace(path, "new");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("fsync of folder failed"), std::string::npos) << r.error;
    EXPECT_EQ(store_test_util::Read(path), "new");
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"save.data"});
}

TEST_F(AtomicReplaceTest, RealFileSystemErrorsAreReported) {
    // The target is a folder: the rename fails, the folder and its content stay.
    auto blocked = m_dir.Path() / "blocked";
    // No failing step is chosen in this test: the system itself refuses to rename a file over a
    // folder.
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked / "inside") << "keep";
    eng::StoreResult r = eng::AtomicReplace(blocked, "data");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("rename failed"), std::string::npos) << r.error;
    EXPECT_EQ(store_test_util::Read(blocked / "inside"), "keep");

    // The folder does not exist: nothing is created.
    r = eng::AtomicReplace(m_dir.Path() / "missing" / "file.data", "data");
    // The temporary file is made beside the target, so a missing folder already fails at the
    // create step, and the folder is not made on the way.
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("create failed"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing"));
    // Also shows that the temporary file of the failed rename above is gone.
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"blocked"});
}

// A file beside the target with the given age of its last write (negative: in the future).
void WriteAged(const std::filesystem::path& path, std::chrono::seconds age) {
    // The unnamed stream is closed at the end of this statement. The time must be set after that,
    // or the late write would make the file new again.
    std::ofstream(path, std::ios::binary) << "partial copy";
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - age);
}

TEST_F(AtomicReplaceTest, StaleTemporaryFilesOfTheTargetAreRemovedAndFreshOnesKept) {
    using std::chrono::hours;
    using std::chrono::seconds;
    auto path = m_dir.Path() / "PlayerData.data";
    std::ofstream(path) << "the save";
    // Three files must go: the ones 61 seconds and a year old, and the one dated two hours ahead.
    // The last has an age of -2 hours, so a test for great age alone would leave it.
    WriteAged(m_dir.Path() / ".PlayerData.data.tmp-old001", seconds(61));
    WriteAged(m_dir.Path() / ".PlayerData.data.tmp-old002", hours(24 * 365));
    WriteAged(m_dir.Path() / ".PlayerData.data.tmp-future", -hours(2));   // the clock was set back
    WriteAged(m_dir.Path() / ".PlayerData.data.tmp-live01", seconds(5));  // a write under way
    WriteAged(m_dir.Path() / ".PlayerData.data.tmp-", hours(1));          // not a name mkostemp makes
    WriteAged(m_dir.Path() / ".prefs.json.tmp-old003", hours(1));         // another target's
    WriteAged(m_dir.Path() / "PlayerData.data.tmp-old004", hours(1));     // not a temporary name
    std::filesystem::create_directory(m_dir.Path() / ".PlayerData.data.tmp-folder");
    // An hour old like the other old names, so only its being a folder keeps it, not its age. The
    // time is set through the file system, as there is no stream to write to.
    std::filesystem::last_write_time(m_dir.Path() / ".PlayerData.data.tmp-folder",
                                     std::filesystem::file_time_type::clock::now() - hours(1));

    eng::LogCapture log;
    EXPECT_EQ(eng::RemoveStaleTemporaries(path), 3);
    // The comparison depends on order: the expected names stand in byte order, with a leading dot
    // before the letters.
    EXPECT_EQ(m_dir.Entries(),
              (std::vector<std::string>{".PlayerData.data.tmp-", ".PlayerData.data.tmp-folder",
                                        ".PlayerData.data.tmp-live01", ".prefs.json.tmp-old003",
                                        "PlayerData.data", "PlayerData.data.tmp-old004"}));
    EXPECT_EQ(log.Count("left by an interrupted write"), 3u);
    EXPECT_EQ(store_test_util::Read(path), "the save");
    EXPECT_EQ(eng::RemoveStaleTemporaries(m_dir.Path() / "missing" / "x.data"), 0);  // no folder: nothing
}

TEST_F(AtomicReplaceTest, TheFirstReplacementOfATargetSweepsItsStaleTemporaryFiles) {
    // A writer without a start-up step of its own (the stand-in server's store) is covered too.
    auto path = m_dir.Path() / "players.json";
    // Both leftovers must exist before the replacement, because the sweep is part of that call. At
    // 120 seconds old001 goes; live01 is new and could belong to a write under way, so it stays.
    WriteAged(m_dir.Path() / ".players.json.tmp-old001", std::chrono::seconds(120));
    WriteAged(m_dir.Path() / ".players.json.tmp-live01", std::chrono::seconds(0));
    ASSERT_TRUE(eng::AtomicReplace(path, "first").ok);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{".players.json.tmp-live01", "players.json"}));

    // Later replacements in this process leave the sweep to the first.
    WriteAged(m_dir.Path() / ".players.json.tmp-old002", std::chrono::seconds(120));
    ASSERT_TRUE(eng::AtomicReplace(path, "second").ok);
    EXPECT_EQ(m_dir.Entries(), (std::vector<std::string>{".players.json.tmp-live01",
                                                         ".players.json.tmp-old002", "players.json"}));
    EXPECT_EQ(store_test_util::Read(path), "second");
}

}  // namespace
