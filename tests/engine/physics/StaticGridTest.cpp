// The grid of the statics over a road that moves on: pieces the car has left are moved ahead of
// it again and again, as an endless road does, while a car drives on them.
#include <algorithm>
#include <vector>

#include "PhysicsFixture.h"

namespace phys_test {
namespace {

TEST_F(PhysicsTest, ARoadMovedOnAheadOfTheCarKeepsTheGridToTheCellsItCoversAndHoldsTheCarUp) {
    // Six pieces of 6 x 16 along -Z, tops at y = 0; a piece 24 behind the car goes to the front.
    constexpr float kLength = 16.0f;
    std::vector<eng::GameObject*> road;
    for (int i = 0; i < 6; ++i)
        road.push_back(Slab(std::to_string(i), {0, -0.5f, -kLength * (float(i) + 0.5f)}, {6, 1, kLength}));
    float front = -kLength * 6;
    eng::Rigidbody* car = Car("Car", {0, 0, -2});
    eng::Transform& t = car->GetTransform();

    size_t mostCells = 0;
    float lowest = 0, highest = 0;
    int moved = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        car->SetVelocity({0, car->Velocity().y, -25});
        Frames(1);
        for (eng::GameObject* piece : road) {
            const float farEnd = piece->GetTransform().Position().z + kLength / 2;
            if (farEnd - t.Position().z <= 24.0f) continue;
            piece->GetTransform().SetPosition({0, -0.5f, front - kLength / 2});
            front -= kLength;
            ++moved;
        }
        mostCells = std::max(mostCells, m_world.GridCellCount());
        lowest = std::min(lowest, t.Position().y);
        highest = std::max(highest, t.Position().y);
    }
    // 1500 units driven and every piece moved on many times: the grid holds only the cells the
    // six pieces cover now (each spans 1 x 3 cells of 8, one more each way where it straddles a
    // line), not every cell the road ever covered.
    EXPECT_LT(t.Position().z, -1400.0f);
    EXPECT_GT(moved, 80);
    EXPECT_LE(mostCells, 6u * 2u * 4u);
    EXPECT_GE(m_world.GridCellCount(), 6u);
    EXPECT_NEAR(lowest, 0.0f, 1e-4f);
    EXPECT_NEAR(highest, 0.0f, 1e-4f);
    EXPECT_EQ(m_world.ContactCount(*car), 1);
}

}  // namespace
}  // namespace phys_test
