// The front-end's text caches: least recently used entries go first, entries used in the frame
// at hand never go, a full cache hands a new key the storage of the entry it replaces, and
// entries unused for a number of frames go, their storage serving the next keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/LruCache.h"

namespace eng::frontend {
namespace {

struct Released {
    std::vector<std::string> values;
    void operator()(std::string& v) { values.push_back(v); }
};

TEST(LruCache, ReplacesTheLeastRecentlyUsedAndNeverOneUsedThisFrame) {
    LruCache<std::string> cache(2);
    Released released;
    cache.Add("a", 1, released) = "A";
    cache.Add("b", 1, released) = "B";
    ASSERT_NE(cache.Find("a", 2), nullptr);  // b is now the least recently used

    std::string& c = cache.Add("c", 3, released);
    EXPECT_EQ(released.values, std::vector<std::string>{"B"});
    EXPECT_EQ(c, "B");  // b's value as it stood, for the caller to fill in
    c = "C";
    EXPECT_EQ(cache.Find("b", 3), nullptr);
    ASSERT_NE(cache.Find("a", 3), nullptr);
    EXPECT_EQ(*cache.Find("c", 3), "C");
    EXPECT_EQ(cache.size(), 2u);

    // Both entries are used in frame 3: a third one grows the cache until the frame is over.
    cache.Add("d", 3, released) = "D";
    EXPECT_EQ(cache.size(), 3u);
    cache.Trim(3, released);
    EXPECT_EQ(cache.size(), 3u);
    ASSERT_NE(cache.Find("d", 4), nullptr);
    ASSERT_NE(cache.Find("c", 4), nullptr);
    cache.Trim(4, released);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(released.values, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(cache.Find("a", 4), nullptr);

    // A key longer than the one it replaces, and one found again after its entry was reused.
    const std::string longKey(100, 'k');
    cache.Add(longKey, 5, released) = "L";
    EXPECT_EQ(*cache.Find(longKey, 6), "L");
    EXPECT_EQ(cache.Find("d", 6), nullptr);
    EXPECT_EQ(*cache.Find("c", 6), "C");
}

TEST(LruCache, EntriesUnusedForTooLongGoAndTheirStorageServesNewKeys) {
    LruCache<std::string> cache(100);
    Released released;
    cache.Add("kept", 1, released) = "K";
    cache.Add("old", 1, released) = "O";
    for (uint64_t frame = 2; frame <= 4; ++frame) {
        ASSERT_NE(cache.Find("kept", frame), nullptr);
        cache.Trim(frame, released, 2);
    }
    // "old" was last used in frame 1: more than 2 frames before frame 4.
    EXPECT_EQ(released.values, std::vector<std::string>{"O"});
    EXPECT_EQ(cache.Find("old", 4), nullptr);
    EXPECT_EQ(cache.size(), 1u);
    // The dropped entry's value as it stood comes back for the next key, which is found by name.
    std::string& next = cache.Add("new", 5, released);
    EXPECT_EQ(next, "O");
    next = "N";
    EXPECT_EQ(*cache.Find("new", 5), "N");
    EXPECT_EQ(*cache.Find("kept", 5), "K");
    EXPECT_EQ(cache.size(), 2u);
    // An entry used in the frame at hand stays however long the limit.
    cache.Trim(5, released, 0);
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
}  // namespace eng::frontend
