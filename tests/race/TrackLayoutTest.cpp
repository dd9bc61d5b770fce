// The layout rules of the track builder on hand-made grid lists.
#include "TrackFixture.h"
#include "engine/log/Log.h"

namespace {

// The track runs towards smaller X and Z, so a grid placed at (0, 0, 0) covers negative
// coordinates. A single grid has no turn, hence no auto point.
TEST_F(TrackTest, TheFirstGridBeginsAtTheOriginAndTheCarStartsFourteenUnitsIntoIt) {
    for (GridDir dir : {GridDir::Forward, GridDir::Right}) {
        ListBuilder b;
        auto first = Grid(dir, 40, 10);
        b.Build(Numbered({first}));
        const Rect r = RectOf(*first);
        EXPECT_EQ(first->_position, glm::vec3(0));
        EXPECT_EQ(b.GetAutoPointCount(), 0);
        // A Right grid lays its length of 40 along X and its width of 10 along Z. The start
        // position is checked for the Forward grid alone.
        if (dir == GridDir::Right) {
            EXPECT_TRUE(Near(r.x0, -40) && Near(r.z0, -10));
            continue;
        }
        EXPECT_TRUE(Near(r.x0, -10) && Near(r.z0, -40));
        // X is the middle of the width, -10 / 2 = -5, and Z is 14 units in from the near edge at
        // 0.
        EXPECT_EQ(b.GetStartPos(), glm::vec3(-5, 0, -14));
        EXPECT_FLOAT_EQ(b.GetStartLength(), 19);
    }
}

TEST_F(TrackTest, StraightGridsLineUpTheEdgeTheirAlignmentNames) {
    struct Case {
        GridAlign align;
        float x0, x1;  // what the second grid covers, relative to the first one's position
    };
    // The wide grid covers p - 10 to p. Right puts the 6-wide grid on the low X edge, p - 10 to p
    // - 4; Left keeps it on the edge of the position, p - 6 to p.
    for (const Case& c : {Case{GridAlign::Right, -10, -4}, Case{GridAlign::Left, -6, 0}}) {
        ListBuilder b;
        // The pair follows a lead grid so that the start position is set (no shift on the first).
        auto lead = Grid(GridDir::Forward, 20, 14);
        auto wide = Grid(GridDir::Forward, 30, 10);
        auto narrow = Grid(GridDir::Forward, 24, 6, 1, c.align);
        b.Build(Numbered({lead, wide, narrow}));
        const float p = wide->_position.x;
        const Rect r = RectOf(*narrow);
        EXPECT_TRUE(Near(r.x0, p + c.x0) && Near(r.x1, p + c.x1)) << r.x0 << ".." << r.x1;
        EXPECT_TRUE(Near(r.z1, RectOf(*wide).z0));  // begins where the wider one ends
        EXPECT_EQ(b.GetAutoPointCount(), 0);
    }
    // Right grids in a row: Left lines up the -Z edges, Right the +Z edges.
    for (GridAlign align : {GridAlign::Left, GridAlign::Right}) {
        ListBuilder b;
        auto lead = Grid(GridDir::Right, 20, 14);
        auto wide = Grid(GridDir::Right, 30, 10, 3);
        auto narrow = Grid(GridDir::Right, 24, 6, 3, align);
        b.Build(Numbered({lead, wide, narrow}));
        // Here Left is the case that moves the position: to share the low Z edge, the narrow
        // grid's position lies 10 - 6 = 4 below the wide one's in Z.
        const Rect w = RectOf(*wide), n = RectOf(*narrow);
        EXPECT_TRUE(Near(n.x1, w.x0));
        if (align == GridAlign::Left)
            EXPECT_TRUE(Near(n.z0, w.z0));
        else
            EXPECT_TRUE(Near(n.z1, w.z1));
    }
}

TEST_F(TrackTest, TheFirstGridIsNeverShiftedByItsAlignment) {
    ListBuilder b;
    auto first = Grid(GridDir::Forward, 30, 10, 1, GridAlign::Right);
    b.Build(Numbered({first}));
    EXPECT_EQ(first->_position, glm::vec3(0));
}

// With the lead grid ending at z = -20, the first grid covers z -70 to -20, the Right grid x -50
// to -14 and z -70 to -62, and the last grid x -50 to -38 from z = -70 down.
TEST_F(TrackTest, ATurnStartsBesideTheFarEndOfTheLastGridAndRecordsItsCorner) {
    ListBuilder b;
    auto lead = Grid(GridDir::Forward, 20, 14);
    auto first = Grid(GridDir::Forward, 50, 14);
    auto right = Grid(GridDir::Right, 36, 8, 3);
    auto back = Grid(GridDir::Forward, 30, 12);
    b.Build(Numbered({lead, first, right, back}));
    const glm::vec3 p = first->_position;
    const Rect r = RectOf(*right);
    EXPECT_TRUE(Near(r.x1, p.x - first->width));
    EXPECT_TRUE(Near(r.z0, p.z - 50) && Near(r.z1, p.z - 42));
    // Back to Forward: beside the Right grid's far end, below it.
    const Rect f = RectOf(*back);
    EXPECT_TRUE(Near(f.z1, r.z0) && Near(f.x0, r.x0) && Near(f.x1, r.x0 + 12));
    // The turn points: where the middles of the two grids of each turn meet.
    ASSERT_EQ(b.GetAutoPointCount(), 2);
    // Both turns share the Right grid's middle line, z = -62 - 4 = -66, so the points lie at x =
    // -7 and x = -44 on that line.
    const float rightMiddleZ = right->_position.z - right->width / 2;
    EXPECT_EQ(b.GetAutoPoint(0), glm::vec3(p.x - first->width / 2, right->height, rightMiddleZ));
    EXPECT_EQ(b.GetAutoPoint(1), glm::vec3(back->_position.x - back->width / 2, back->height, rightMiddleZ));
    // The valid indices are 0 and 1; one past the end and a negative index both give the zero
    // vector.
    EXPECT_EQ(b.GetAutoPoint(2), glm::vec3(0));
    EXPECT_EQ(b.GetAutoPoint(-1), glm::vec3(0));
}

TEST_F(TrackTest, AGridOfTheTemplatesOwnSizeHasScalesOfOneAndAGapGridShowsNoRoad) {
    // A size of -1 takes the template's own value, which the checks below expect to be 12 by 12
    // with height 0.
    const MapGrid own = MapGrid::Make(0, 0, 0, 0, 0, 1, GridDir::Forward, -1, -1, -1, 0, GridAlign::Left);
    EXPECT_EQ(own.name, "lu01");
    EXPECT_FLOAT_EQ(own.length, 12);
    EXPECT_FLOAT_EQ(own.width, 12);
    EXPECT_FLOAT_EQ(own.height, 0);
    EXPECT_FLOAT_EQ(own.scaleX, 1);
    EXPECT_FLOAT_EQ(own.scaleZ, 1);
    const MapGrid right = MapGrid::Make(0, 0, 0, 0, 0, 3, GridDir::Right, 6, 36, 0, 0, GridAlign::Left);
    // Scales are the size over the template's: 36 / 12 = 3 along X and 6 / 12 = 0.5 along Z.
    EXPECT_FLOAT_EQ(right.scaleX, 3);  // the length on a Right grid's X
    EXPECT_FLOAT_EQ(right.scaleZ, 0.5f);

    ListBuilder b;
    auto a = Grid(GridDir::Forward, 30, 12);
    // Resource id 0 gives a grid without a road object, yet its length still counts: the next grid
    // starts at -30 - 10 = -40.
    auto gap = Grid(GridDir::Forward, 10, 12, 0);
    auto c = Grid(GridDir::Forward, 24, 12);
    ASSERT_EQ(gap->name, "undefined");
    b.Build(Numbered({a, gap, c}));
    EXPECT_FALSE(gap->roadTrans);
    EXPECT_EQ(gap->_position, glm::vec3(0, 0, -30));
    EXPECT_EQ(c->_position, glm::vec3(0, 0, -40));
    b.UpdateLengths(*c);
    // The last grid starts 40 units in and is 24 long, so the track ends at 64.
    EXPECT_FLOAT_EQ(b.GetCurTotalLength(), 64 + 6 - 20);
}

TEST_F(TrackTest, ARevivedShorterTrackKeepsTheFullLengthAndTheDifference) {
    ListBuilder b;
    auto a = Grid(GridDir::Forward, 100, 12);
    b.Build(Numbered({a}));
    b.UpdateLengths(*a);
    EXPECT_FLOAT_EQ(b.GetCurTotalLength(), 100 + 6 - 20);
    auto shorter = Grid(GridDir::Forward, 40, 12);
    // This grid never goes through Build, so its place at the origin is set by hand before the
    // lengths are taken from it.
    shorter->_position = glm::vec3(0);
    b.UpdateLengths(*shorter);
    EXPECT_FLOAT_EQ(b.GetCurTotalLength(), 40 + 6 - 20);
    // The full length stays at the 86 of the first update, while the current one drops to 26; the
    // finish length is the difference, 86 - 26 = 60.
    EXPECT_FLOAT_EQ(b.GetAmountTotalLength(), 86);
    EXPECT_FLOAT_EQ(b.GetDefaultFinishLength(), 60);
}

TEST_F(TrackTest, AGroupWithoutAGridOfPositiveLengthIsLoggedAndLeftOut) {
    UseTable("grid",
             "id\tresId\tdir\talign\tlength\twidth\theight\tliftHeight\tblock\n"
             "1\t1\t0\t0\t30\t12\t0\t0\t0\n"
             "2\t1\t0\t0\t0\t12\t0\t0\t0\n");
    // Group 2 names the zero-length grid row in both blocks, so nothing in it can be placed.
    UseTable("gridgroup",
             "id\tdesc\tshowInEditor\tblock1\tblock2\tsceneObjID\n"
             "1\tone\t1\t1\t\t1\n"
             "2\tflat\t1\t2\t2\t1\n");
    ListBuilder b;
    MapGridList list;
    // The capture has to exist before the groups are added, or the message for group 2 would not
    // be counted.
    eng::LogCapture log;
    EXPECT_TRUE(b.AddGroupGrids(list, 1, 0, ""));
    EXPECT_FALSE(b.AddGroupGrids(list, 2, 1, ""));
    EXPECT_TRUE(b.AddGroupGrids(list, 1, 2, "road_05"));
    EXPECT_EQ(log.Count("grid group 2 has no grid of positive length; left out"), 1u);
    ASSERT_EQ(list.size(), 2u);
    // The index numbers the grids in the list, so the group left out takes no number, while
    // groupIndex keeps the 2 passed by the caller.
    EXPECT_EQ(list[1]->index, 2);
    EXPECT_EQ(list[1]->groupIndex, 2);
    EXPECT_EQ(list[1]->groupInnerIndex, 0);
    EXPECT_EQ(list[1]->RoadTexture, "road_05");
}

}  // namespace
