// Tests of keeping unusable files aside: stamped names, the last few kept, the oldest removed.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "StoreTestUtil.h"
#include "engine/store/KeepAside.h"

namespace {

class KeepAsideTest : public ::testing::Test {
protected:
    // Writes the file with `content` and keeps it aside under `stamp`, at most `keep` of them.
    eng::AsideResult Fail(const std::string& content, const std::string& stamp, std::size_t keep = 3) {
        std::ofstream(File(), std::ios::binary) << content;
        return eng::KeepAside(File(), ".bad", stamp, keep);
    }
    std::filesystem::path File() const { return m_dir.Path() / "save.data"; }
    store_test_util::TempDir m_dir;
};

TEST_F(KeepAsideTest, EachFileIsKeptUnderItsStampAndTheOldestGoBeyondTheKeptNumber) {
    std::ofstream(m_dir.Path() / "save.data.bad") << "unstamped";  // an earlier build's: the oldest
    std::ofstream(m_dir.Path() / "save.data.badge") << "another file";
    std::ofstream(m_dir.Path() / "other.data.bad-20260101-000000") << "another file's";

    eng::AsideResult r = Fail("one", "20260301-100000");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.kept, m_dir.Path() / "save.data.bad-20260301-100000");
    ASSERT_TRUE(Fail("two", "20260301-100000").ok);  // the same second
    EXPECT_EQ(m_dir.Entries(),
              (std::vector<std::string>{"other.data.bad-20260101-000000", "save.data.bad",
                                        "save.data.bad-20260301-100000", "save.data.bad-20260301-100000_2",
                                        "save.data.badge"}));

    ASSERT_TRUE(Fail("three", "20260302-090000").ok);
    EXPECT_EQ(m_dir.Entries(),
              (std::vector<std::string>{"other.data.bad-20260101-000000", "save.data.bad-20260301-100000",
                                        "save.data.bad-20260301-100000_2", "save.data.bad-20260302-090000",
                                        "save.data.badge"}));
    EXPECT_EQ(store_test_util::Read(m_dir.Path() / "save.data.bad-20260301-100000_2"), "two");
    EXPECT_EQ(store_test_util::Read(m_dir.Path() / "save.data.bad-20260302-090000"), "three");

    // A stamp older than the ones kept (the clock went back): the file just kept stays.
    r = Fail("four", "20250101-000000");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(m_dir.Entries(),
              (std::vector<std::string>{"other.data.bad-20260101-000000", "save.data.bad-20250101-000000",
                                        "save.data.bad-20260301-100000_2", "save.data.bad-20260302-090000",
                                        "save.data.badge"}));
}

TEST_F(KeepAsideTest, AFileThatCannotBeMovedIsReported) {
    const eng::AsideResult r = eng::KeepAside(File(), ".bad", "20260301-100000", 3);  // there is no file
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("cannot keep " + File().string() + " aside"), std::string::npos) << r.error;
    EXPECT_TRUE(m_dir.Entries().empty());
}

}  // namespace
