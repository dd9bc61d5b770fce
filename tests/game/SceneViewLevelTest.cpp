// The level preview's key rules without a scene: which arrow a frame acts on, the level number
// after it (clamped to 1 and the highest stage or match level), and the camera's direction for
// the held letter keys.
#include <gtest/gtest.h>

#include "game/SceneViewLevel.h"

namespace {

using Arrow = SceneViewLevel::Arrow;

// The four flags go in as up, down, left, right, and the result is a single arrow, so arrows let
// go in the same frame are never combined.
TEST(SceneViewLevel, OneArrowAFrameInTheOrderUpDownLeftRight) {
    struct Case {
        bool up, down, left, right;
        Arrow acted;
    };
    // Rows two to five clear the leading flag one at a time, so each arrow is shown to win over
    // all those after it; the last row checks that up still beats right with nothing set between
    // them.
    const Case cases[] = {
        {false, false, false, false, Arrow::None}, {true, true, true, true, Arrow::Up},
        {false, true, true, true, Arrow::Down},    {false, false, true, true, Arrow::Left},
        {false, false, false, true, Arrow::Right}, {true, false, false, true, Arrow::Up},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SceneViewLevel::FirstReleased(c.up, c.down, c.left, c.right), c.acted)
            << c.up << c.down << c.left << c.right;
}

TEST(SceneViewLevel, TheLevelNumberIsClampedToTheHighestLevelOfItsKindAndWrittenBack) {
    struct Case {
        const char* name;
        const char* start;
        bool match;
        Arrow arrow;
        int shown;
        bool matchAfter;
    };
    // Highest stage level 30, highest match level 20.
    const Case cases[] = {
        {"up at level 1 rebuilds level 1", "1", false, Arrow::Up, 1, false},
        {"up", "7", false, Arrow::Up, 6, false},
        {"down", "7", false, Arrow::Down, 8, false},
        {"down at the highest stage level", "30", false, Arrow::Down, 30, false},
        {"down at the highest match level", "20", true, Arrow::Down, 20, true},
        {"to match levels keeps the number", "12", false, Arrow::Right, 12, true},
        {"to match levels clamps it", "25", false, Arrow::Right, 20, true},
        {"back to stage levels", "20", true, Arrow::Left, 20, false},
        {"no arrow still clamps", "0", false, Arrow::None, 1, false},
    };
    // Each case gets a fresh level, so no number or kind carries over. The arrow is applied before
    // the clamp because it can change which maximum counts: "25" with Right becomes a match level,
    // so the limit is 20, not 30, and both the returned number and the stored text end at 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneViewLevel level;
        level.SetMaxima(30, 20);
        level.m_curLevel = c.start;
        level.m_isAILevel = c.match;
        level.Apply(c.arrow);
        EXPECT_EQ(level.ClampLevel(), c.shown);
        EXPECT_EQ(level.m_curLevel, std::to_string(c.shown));
        EXPECT_EQ(level.m_isAILevel, c.matchAfter);
    }
}

// A zero leaves its own maximum alone while the other argument is still taken. The last step goes
// from 2999 to 3000, which also shows that a new level counts as a stage level: the match maximum
// would have cut it to 20.
TEST(SceneViewLevel, MaximaStartAt3000AndAMissingSettingKeepsThem) {
    SceneViewLevel level;
    EXPECT_EQ(level.LevelMax, 3000);
    EXPECT_EQ(level.LevelAIMax, 3000);
    level.SetMaxima(0, 20);  // "RoadMax" missing
    EXPECT_EQ(level.LevelMax, 3000);
    EXPECT_EQ(level.LevelAIMax, 20);
    level.m_curLevel = "2999";
    level.Apply(Arrow::Down);
    EXPECT_EQ(level.ClampLevel(), 3000);
}

// Opposite keys do not cancel and two axes never add up to a diagonal: A with D still gives -Z,
// and W with S gives -X.
TEST(SceneViewLevel, TheHeldLettersFlyTheCameraAlongOneAxisInTheOrderADWS) {
    struct Case {
        bool a, d, w, s;
        glm::vec3 fwd;
    };
    const Case cases[] = {
        {false, false, false, false, {0, 0, 0}}, {true, false, false, false, {0, 0, -1}},
        {false, true, false, false, {0, 0, 1}},  {false, false, true, false, {-1, 0, 0}},
        {false, false, false, true, {1, 0, 0}},  {true, true, true, true, {0, 0, -1}},
        {false, true, true, false, {0, 0, 1}},   {false, false, true, true, {-1, 0, 0}},
    };
    // Exact comparison works here because the components are whole numbers, -1, 0 or 1.
    for (const Case& c : cases)
        EXPECT_EQ(SceneViewLevel::CameraFwd(c.a, c.d, c.w, c.s), c.fwd) << c.a << c.d << c.w << c.s;
}

}  // namespace
