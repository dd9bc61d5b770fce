// Parsing of input scripts: every action in its written forms, and the errors that stop a run
// before it starts, each naming the file and the line.
#include <gtest/gtest.h>

#include "frontend/InputScript.h"

namespace eng::frontend {
namespace {

using A = ScriptEvent::Action;

// Parse is given one text holding the written forms, and the events are then read back by index.
// The comment and the blank line make no event, so e[0] comes from the third line. A script line
// inserted in the middle shifts the index of every check after it.
TEST(InputScript, ParsesEveryAction) {
    const std::string text =
        "# a comment, then a blank line\n"
        "\n"
        "0 tap 360 640\n"
        "0.5 tap UIRoot/NormalRoot/btnShop\n"
        "0.5 tap */Panel/btnSpeed (1)\n"
        "1 down 10 20\n"
        "1.1 move 11.5 20\n"
        "1.2 up 12 20\n"
        "2 drag */slot1 \"*/slot (2)\" 0.5\n"
        "3 focus off\n"
        "3 focus on\n"
        "4 pause\n"
        "4.5 resume\n"
        "5 clock +3600\n"
        "6 screenshot out/shot one.png\n"
        "7 quit\n"
        "7 wait \"*/slot (2)\" 2.5\n";
    std::string error;
    auto s = InputScript::Parse(text, "t.txt", error);
    // A failed parse has to stop the test here, because the next line reads through s.
    ASSERT_TRUE(s) << error;
    const auto& e = s->Events();
    // ASSERT, since the checks below index up to e[14] and would read past the end of a shorter
    // list.
    ASSERT_EQ(e.size(), 15u);
    EXPECT_EQ(e[0].action, A::TapPoint);
    EXPECT_EQ(e[0].point, glm::vec2(360, 640));
    // Lines count from 1, and comments and blank lines count too, so an error or event points at
    // the line an editor shows.
    EXPECT_EQ(e[0].line, 3);
    EXPECT_EQ(e[1].action, A::TapPath);
    EXPECT_EQ(e[1].path, "UIRoot/NormalRoot/btnShop");
    EXPECT_EQ(e[2].path, "*/Panel/btnSpeed (1)");  // a tapped path may hold spaces
    EXPECT_EQ(e[3].action, A::Down);
    EXPECT_EQ(e[4].action, A::Move);
    EXPECT_FLOAT_EQ(e[4].point.x, 11.5f);
    EXPECT_EQ(e[5].action, A::Up);
    EXPECT_EQ(e[6].action, A::Drag);
    EXPECT_EQ(e[6].path, "*/slot1");
    // Blanks separate the arguments of a drag, so a path that holds one is written in quotes; the
    // quotes are not part of the stored path.
    EXPECT_EQ(e[6].path2, "*/slot (2)");
    EXPECT_DOUBLE_EQ(e[6].seconds, 0.5);
    EXPECT_EQ(e[7].action, A::Focus);
    EXPECT_FALSE(e[7].on);
    EXPECT_TRUE(e[8].on);
    EXPECT_EQ(e[9].action, A::Pause);
    EXPECT_EQ(e[10].action, A::Resume);
    EXPECT_EQ(e[11].action, A::Clock);
    EXPECT_DOUBLE_EQ(e[11].seconds, 3600);
    EXPECT_EQ(e[12].action, A::Screenshot);
    // The file name runs to the end of the line, so its blank needs no quotes.
    EXPECT_EQ(e[12].file, "out/shot one.png");
    EXPECT_EQ(e[13].action, A::Quit);
    EXPECT_DOUBLE_EQ(e[13].time, 7);
    EXPECT_EQ(e[14].action, A::Wait);
    EXPECT_EQ(e[14].path, "*/slot (2)");
    EXPECT_DOUBLE_EQ(e[14].seconds, 2.5);
    EXPECT_DOUBLE_EQ(s->EndTime(), 9.5);  // the wait taken to its limit
}

// The end time is the latest moment the script can still be busy, not the time written on its last
// line.
TEST(InputScript, DragEndsAndWaitLimitsCountForTheEndTime) {
    struct Case {
        const char* text;
        double end;
    };
    // In the third case the drag is written at 1.5, may start 2 later because of the wait, and
    // lasts 1: 1.5 + 2 + 1 = 4.5. Several waits add up, so the quit at 0.5 may come at 0.5 + 1 + 1
    // = 2.5. A limit of 0 is accepted and adds nothing.
    const Case cases[] = {
        {"1 drag a b 2.5\n", 3.5},
        {"1 wait a 2\n", 3},
        // Every later event may come as much later as the waits before it allow.
        {"1 wait a 2\n1.5 drag a b 1\n", 4.5},
        {"0 wait a 1\n0 wait b 1\n0.5 quit\n", 2.5},
        {"0 wait a 5\n1 wait b 0\n", 6},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = InputScript::Parse(c.text, "t", error);
        ASSERT_TRUE(s) << error;
        EXPECT_DOUBLE_EQ(s->EndTime(), c.end) << c.text;
    }
}

TEST(InputScript, TypedTextKeepsItsInnerBlanksAndTheKeysTakeNothing) {
    std::string error;
    auto s = InputScript::Parse(
        "1 type Racer_01\n1 type new name  x\n1 type \" two \"\n2 backspace\n3 enter\n", "t", error);
    ASSERT_TRUE(s) << error;
    const auto& e = s->Events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, A::Type);
    EXPECT_EQ(e[0].text, "Racer_01");
    // Unquoted text keeps both blanks before the x; only text with blanks at its ends needs
    // quotes, as in the next check.
    EXPECT_EQ(e[1].text, "new name  x");
    EXPECT_EQ(e[2].text, " two ");
    EXPECT_EQ(e[3].action, A::Backspace);
    EXPECT_EQ(e[4].action, A::Enter);
    // Typed text may not be missing, and the two keys refuse any word after them.
    for (const char* bad : {"1 type", "1 enter now", "1 backspace 2"}) {
        EXPECT_FALSE(InputScript::Parse(std::string(bad) + "\n", "t", error)) << bad;
        EXPECT_NE(error.find("t:1: "), std::string::npos) << error;
    }
}

TEST(InputScript, KeysGoDownAndUpByTheirNamesInAnyCase) {
    std::string error;
    auto s = InputScript::Parse("1 key F2 down\n1 key f2 up\n2 key Up down\n2 key escape up\n3 key 7 down\n",
                                "t", error);
    ASSERT_TRUE(s) << error;
    const auto& e = s->Events();
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, A::Key);
    EXPECT_EQ(e[0].key, Key::F2);
    // The flag that tells focus on from off here tells a key going down from one going up.
    EXPECT_TRUE(e[0].on);
    EXPECT_EQ(e[1].key, Key::F2);
    EXPECT_FALSE(e[1].on);
    EXPECT_EQ(e[2].key, Key::Up);
    EXPECT_EQ(e[3].key, Key::Escape);
    EXPECT_EQ(e[4].key, Key::Digit7);
}

TEST(InputScript, BadLinesNameFileAndLine) {
    // The reason is only a fragment of the message, so the rest of the wording may change without
    // touching the table.
    struct Case {
        const char* line;
        const char* why;
    };
    // The nan row matters because every ordered comparison with NaN is false, so a plain test for
    // a time below zero would let it through.
    const Case cases[] = {
        {"tap 1 2", "time"},
        {"-1 tap 1 2", "time"},
        {"nan tap 1 2", "time"},
        {"1", "action"},
        {"1 jump 3 4", "unknown action"},
        {"1 tap", "tap needs"},
        {"1 tap 10", "tap needs X Y"},
        {"1 tap 10 y", "tap needs X Y"},
        {"1 down 5", "down needs X Y"},
        {"1 move 5 six", "move needs X Y"},
        {"1 up 1 2 3", "up needs X Y"},
        {"1 drag a b", "drag needs"},
        {"1 drag a b -1", "drag needs"},
        {"1 drag a b soon", "drag needs"},
        {"1 focus maybe", "focus needs on or off"},
        {"1 focus", "focus needs on or off"},
        {"1 pause now", "pause takes nothing"},
        {"1 quit 3", "quit takes nothing"},
        {"1 clock -5", "clock needs"},
        {"1 clock +soon", "clock needs"},
        {"1 clock", "clock needs"},
        {"1 screenshot", "screenshot needs a file"},
        {"1 wait", "wait needs PATH SECONDS"},
        {"1 wait */btnShop", "wait needs PATH SECONDS"},
        {"1 wait */btnShop -1", "wait needs PATH SECONDS"},
        {"1 wait */btnShop soon", "wait needs PATH SECONDS"},
        {"1 wait a b 3", "wait needs PATH SECONDS"},
        {"1 drag \"a b 1", "unclosed quote"},
        {"1 key", "key needs NAME down or NAME up"},
        {"1 key A", "key needs NAME down or NAME up"},
        {"1 key A press", "key needs NAME down or NAME up"},
        {"1 key A down now", "key needs NAME down or NAME up"},
        {"1 key Hyper down", "no key is named \"Hyper\""},
        {"1 key F13 up", "no key is named"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto s = InputScript::Parse(std::string("0 pause\n# note\n") + c.line + "\n", "my.script", error);
        EXPECT_FALSE(s) << c.line;
        EXPECT_NE(error.find("my.script:3: "), std::string::npos) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << " -> " << error;
    }
}

TEST(InputScript, TimesMustNotGoBack) {
    std::string error;
    // The error names the second line, the one whose time is smaller than the time before it.
    EXPECT_FALSE(InputScript::Parse("2 pause\n1 resume\n", "s", error));
    EXPECT_NE(error.find("s:2: the time goes back"), std::string::npos) << error;
    EXPECT_TRUE(InputScript::Parse("1 pause\n1 resume\n", "s", error));  // equal times keep their order
}

TEST(InputScript, MissingFileIsAnError) {
    std::string error;
    // With no file to read there is no line to name, so only the path is looked for in the error.
    EXPECT_FALSE(InputScript::Load("/nonexistent/dir/input.txt", error));
    EXPECT_NE(error.find("/nonexistent/dir/input.txt"), std::string::npos);
}

}  // namespace
}  // namespace eng::frontend
