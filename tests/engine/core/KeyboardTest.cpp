// The keyboard state a frame's components read: presses and releases queued between frames are
// edges of the next frame, a tap inside one frame is both, repeats and stray ups change nothing,
// and a focus loss lets every key go without reporting releases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Keyboard.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {

// What the updates saw of one key, a word per frame: "p" pressed, "r" released, "h" held.
struct KeyProbe : Component {
    Key key = Key::Up;
    std::vector<std::string> seen;
    void Update() override {
        const Keyboard& k = *Keyboard::Current();
        std::string s;
        if (k.WasPressed(key)) s += 'p';
        if (k.WasReleased(key)) s += 'r';
        if (k.IsHeld(key)) s += 'h';
        seen.push_back(s.empty() ? "-" : s);
    }
};

class KeyboardTest : public ::testing::Test {
protected:
    Runtime rt;
    Keyboard& keys = rt.Module<Keyboard>();
    KeyProbe* probe = GameObject::Create("probe")->AddComponent<KeyProbe>();
    void Frame() { rt.Step(1.0f / 60); }
};

TEST_F(KeyboardTest, EdgesBelongToTheFrameAfterTheEventsAndATapInOneFrameIsBoth) {
    struct Case {
        const char* name;
        // Events before each frame: 'd' down, 'u' up, 'f' focus lost.
        std::vector<std::string> before;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"held over frames", {"d", "", "", "u", ""}, {"ph", "h", "h", "r", "-"}},
        {"tap inside one frame", {"du", ""}, {"pr", "-"}},
        {"repeated downs press once", {"d", "d", "dd", "u"}, {"ph", "h", "h", "r"}},
        {"an up of a key not held", {"u", "uu"}, {"-", "-"}},
        {"let go and pressed again in one frame", {"d", "ud", "u"}, {"ph", "prh", "r"}},
        {"a focus loss drops the held key unreported", {"d", "f", "", "u"}, {"ph", "-", "-", "-"}},
        {"a focus loss drops queued events", {"d", "uf", ""}, {"ph", "-", "-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.ReleaseAll();
        Frame();
        probe->seen.clear();
        for (const std::string& events : c.before) {
            for (char e : events) {
                if (e == 'd') keys.KeyDown(Key::Up);
                if (e == 'u') keys.KeyUp(Key::Up);
                if (e == 'f') rt.SendFocus(false);
            }
            Frame();
        }
        EXPECT_EQ(probe->seen, c.seen);
    }
}

TEST_F(KeyboardTest, KeysAreApartFromEachOther) {
    keys.KeyDown(Key::A);
    keys.KeyDown(Key::W);
    Frame();
    keys.KeyUp(Key::A);
    Frame();
    EXPECT_TRUE(keys.WasReleased(Key::A));
    EXPECT_FALSE(keys.WasReleased(Key::W));
    EXPECT_TRUE(keys.IsHeld(Key::W));
    EXPECT_FALSE(keys.IsHeld(Key::D));
    EXPECT_FALSE(keys.IsHeld(Key::Count));  // not a key
}

TEST(KeyNames, EveryKeyHasANameThatLeadsBackToItInAnyCase) {
    for (int i = 0; i < int(Key::Count); ++i) {
        const Key key = Key(i);
        const std::string name(KeyName(key));
        ASSERT_FALSE(name.empty()) << i;
        EXPECT_EQ(KeyFromName(name), key) << name;
        std::string lower = name;
        for (char& ch : lower) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        EXPECT_EQ(KeyFromName(lower), key) << lower;
    }
    EXPECT_EQ(KeyName(Key::F2), "F2");
    EXPECT_EQ(KeyName(Key::Digit0), "0");
    EXPECT_EQ(KeyName(Key::Escape), "Escape");
    for (const char* bad : {"", "F0", "F13", "Esc", "AA", "Up "}) EXPECT_FALSE(KeyFromName(bad)) << bad;
}

}  // namespace
