// Tests of the data folder: XDG data home, home fallback, the --data-dir override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "StoreTestUtil.h"
#include "engine/store/DataFolder.h"

namespace {

// Sets an environment variable for the scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : m_name(name) {
        // Copied into a string, because the text getenv returns may change once setenv or unsetenv
        // runs.
        if (const char* old = std::getenv(name)) m_old = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        if (m_old) {
            setenv(m_name, m_old->c_str(), 1);
        } else {
            // An empty m_old means the variable was not set before, so it is removed and not set
            // to an empty text.
            unsetenv(m_name);
        }
    }

private:
    // Only the pointer is kept, so the name must outlive this object; the literals used below do.
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(DataFolderTest, FollowsXdgDataHomeWithHomeFallbackAndCreatesTheFolder) {
    store_test_util::TempDir home;
    // Must live as long as `cases`, which holds a pointer to its text.
    const std::string xdg = (home.Path() / "xdg").string();
    struct Case {
        const char* xdgValue;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {xdg.c_str(), home.Path() / "xdg" / "drift"},
        {nullptr, home.Path() / ".local" / "share" / "drift"},
        {"", home.Path() / ".local" / "share" / "drift"},
        {"relative/dir", home.Path() / ".local" / "share" / "drift"},  // must be absolute to count
    };
    ScopedEnv homeEnv("HOME", home.Path().c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdgValue ? c.xdgValue : "(unset)");
        ScopedEnv xdgEnv("XDG_DATA_HOME", c.xdgValue);
        // Three cases share one folder, so without this the later ones would find it already made
        // and show nothing about its creation.
        std::filesystem::remove_all(c.expected);
        EXPECT_EQ(eng::DataFolder::Path(), c.expected);
        EXPECT_TRUE(std::filesystem::is_directory(c.expected));
    }
}

TEST(DataFolderTest, OverrideWinsUntilCleared) {
    store_test_util::TempDir home;
    // Keeps the last check, which falls back to HOME, out of the user's own folder.
    ScopedEnv homeEnv("HOME", home.Path().c_str());
    ScopedEnv xdgEnv("XDG_DATA_HOME", nullptr);
    auto chosen = home.Path() / "chosen" / "deeper";
    eng::DataFolder::SetOverride(chosen);
    EXPECT_EQ(eng::DataFolder::Path(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // An empty path clears the override; it is not taken as a folder.
    eng::DataFolder::SetOverride({});
    EXPECT_EQ(eng::DataFolder::Path(), home.Path() / ".local" / "share" / "drift");
}

}  // namespace
