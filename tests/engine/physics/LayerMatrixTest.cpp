// The layer-pair matrix: race cars on one layer pass through each other (no push, no contact,
// no trigger) while still standing on the road, hitting walls and entering pads of other layers.
#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace phys_test {
namespace {

constexpr int kCars = 9;
constexpr int kPads = 12;

TEST_F(PhysicsTest, CarsOnAnIgnoredLayerPairOverlapWithoutPushOrContactButStillMeetOtherLayers) {
    m_world.IgnoreLayerCollision(kCars, kCars);
    EXPECT_TRUE(m_world.GetIgnoreLayerCollision(kCars, kCars));
    EXPECT_FALSE(m_world.GetIgnoreLayerCollision(kCars, m_road));

    Slab("Road", {0, -0.5f, 0}, {20, 1, 40});
    Slab("Wall", {0, 1, -12}, {20, 2, 1}, 2);
    eng::GameObject* pad = Slab("Pad", {0, 0.5f, -6}, {20, 1, 1}, kPads);
    pad->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    eng::Rigidbody* a = Car("A", {0, 0, 0});
    eng::Rigidbody* b = Car("B", {0.3f, 0, 0.5f});  // inside A from the start
    a->GetGameObject().SetLayer(kCars);
    b->GetGameObject().SetLayer(kCars);
    Frames(30);
    EXPECT_NEAR(a->GetTransform().Position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(b->GetTransform().Position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(a->GetTransform().Position().y, 0.0f, 1e-3f);  // both still on the road
    EXPECT_NEAR(b->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(LogOf("A"), std::vector<std::string>{"begin Road"});
    EXPECT_EQ(LogOf("B"), std::vector<std::string>{"begin Road"});

    // Driven through each other toward -Z, they enter the pad and stop at the wall.
    a->SetVelocity({0, 0, -10});
    b->SetVelocity({0, 0, -14});
    Frames(90);
    EXPECT_EQ(LogOf("A"), (std::vector<std::string>{"begin Road", "trigger Pad", "begin Wall"}));
    EXPECT_EQ(LogOf("B"), (std::vector<std::string>{"begin Road", "trigger Pad", "begin Wall"}));
    EXPECT_NEAR(a->GetTransform().Position().z, -10.5f, 1e-3f);  // wall face at z = -11.5, half length 1
    EXPECT_NEAR(b->GetTransform().Position().z, -10.5f, 1e-3f);
    EXPECT_EQ(m_world.ContactCount(*a), 2);
}

TEST_F(PhysicsTest, LayerPairIgnoresApplyBothWaysToTriggersAndCanBeUndone) {
    m_world.IgnoreLayerCollision(kPads, kCars);
    EXPECT_TRUE(m_world.GetIgnoreLayerCollision(kCars, kPads));
    Slab("Road", {0, -0.5f, 0}, {20, 1, 40});
    eng::GameObject* pad = Slab("Pad", {0, 0.5f, 0}, {4, 1, 4}, kPads);
    pad->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    eng::Rigidbody* car = Car("Car", {0, 0, 0});
    car->GetGameObject().SetLayer(kCars);
    Frames(5);
    EXPECT_EQ(LogOf("Car"), std::vector<std::string>{"begin Road"});

    // Undone: the car inside the pad enters it on the next step.
    m_world.IgnoreLayerCollision(kCars, kPads, false);
    EXPECT_FALSE(m_world.GetIgnoreLayerCollision(kPads, kCars));
    Frames(2);
    EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin Road", "trigger Pad"}));

    // Ignoring the road drops the car through it; raycasts still see the road.
    m_world.IgnoreLayerCollision(kCars, m_road);
    Frames(30);
    EXPECT_LT(car->GetTransform().Position().y, -0.5f);
    EXPECT_EQ(LogOf("Car").back(), "end Road");
    EXPECT_TRUE(m_world.Raycast({0, 5, 0}, {0, -1, 0}, 10, eng::LayerMask::Of(m_road)));

    eng::LogCapture log;
    m_world.IgnoreLayerCollision(32, 0);
    m_world.IgnoreLayerCollision(0, -1);
    EXPECT_TRUE(log.Contains("0..31"));
    EXPECT_FALSE(m_world.GetIgnoreLayerCollision(32, 0));
}

}  // namespace
}  // namespace phys_test
