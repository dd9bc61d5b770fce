// Tests of atomic file replacement: content, and the old file kept whenever a step fails.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "StoreTestUtil.h"
#include "engine/store/AtomicReplace.h"

namespace {

using eng::StoreStep;

class AtomicReplaceTest : public ::testing::Test {
protected:
    void TearDown() override { eng::store_test::FailAt(StoreStep::None); }
    store_test_util::TempDir m_dir;
};

TEST_F(AtomicReplaceTest, WritesNewFileAndReplacesExistingOneLeavingNothingElse) {
    auto path = m_dir.Path() / "PlayerData.data";
    ASSERT_TRUE(eng::AtomicReplace(path, "first").ok);
    EXPECT_EQ(store_test_util::Read(path), "first");

    std::string big(3 * 1024 * 1024, 'x');
    big[12345] = '\0';  // binary content survives
    ASSERT_TRUE(eng::AtomicReplace(path, big).ok);
    EXPECT_EQ(store_test_util::Read(path), big);

    ASSERT_TRUE(eng::AtomicReplace(path, "").ok);
    EXPECT_EQ(store_test_util::Read(path), "");
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"PlayerData.data"});
}

TEST_F(AtomicReplaceTest, FailingStepKeepsOldFileAndRemovesTemporaryFile) {
    struct Case {
        StoreStep step;
        const char* name;
    };
    const Case cases[] = {{StoreStep::Create, "create"},
                          {StoreStep::Write, "write"},
                          {StoreStep::Fsync, "fsync"},
                          {StoreStep::Close, "close"},
                          {StoreStep::Rename, "rename"}};
    auto path = m_dir.Path() / "save.data";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(eng::AtomicReplace(path, "old content").ok);
        eng::store_test::FailAt(c.step);
        eng::StoreResult r = eng::AtomicReplace(path, "new content");
        eng::store_test::FailAt(StoreStep::None);
        EXPECT_FALSE(r.ok);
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
        eng::store_test::FailAt(step);
        EXPECT_FALSE(eng::AtomicReplace(path, "content").ok);
        EXPECT_TRUE(m_dir.Entries().empty());
    }
}

TEST_F(AtomicReplaceTest, FailedFolderSyncIsReportedWithTheNewContentInPlace) {
    auto path = m_dir.Path() / "save.data";
    ASSERT_TRUE(eng::AtomicReplace(path, "old").ok);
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
    std::filesystem::create_directory(blocked);
    std::ofstream(blocked / "inside") << "keep";
    eng::StoreResult r = eng::AtomicReplace(blocked, "data");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("rename failed"), std::string::npos) << r.error;
    EXPECT_EQ(store_test_util::Read(blocked / "inside"), "keep");

    // The folder does not exist: nothing is created.
    r = eng::AtomicReplace(m_dir.Path() / "missing" / "file.data", "data");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("create failed"), std::string::npos) << r.error;
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path() / "missing"));
    EXPECT_EQ(m_dir.Entries(), std::vector<std::string>{"blocked"});
}

}  // namespace
