// Trigger entry and ray casts against layer masks.
#include "tests/engine/physics/PhysicsFixture.h"

namespace phys_test {
namespace {

// Moves its object by `step` every frame.
class Mover : public eng::Component {
public:
    glm::vec3 step{0.0f};
    // A fixed move per frame, whatever the frame time. The car below is turned 180 degrees, yet a
    // z step of -0.1 takes it toward -Z, so the step runs along the world axes.
    void Update() override { GetTransform().Translate(step, true); }
};

TEST_F(PhysicsTest, TriggerFiresEnterOnceWhileInsideAndAgainOnANewEntryWithoutBlocking) {
    Slab("1", {0, -0.5f, -10}, {6, 1, 30});
    eng::GameObject* pad = eng::GameObject::Create("Pad");
    eng::GameObject* surface = Slab("Surface", {0, 0.1f, -8}, {4, 0.2f, 2}, 0, pad);
    surface->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    eng::Rigidbody* car = Car("Car", {0, 0, -2});
    auto* mover = car->GetGameObject().AddComponent<Mover>();
    mover->step = {0, 0, -0.1f};
    auto* carRecorder = car->GetComponent<Recorder>();

    // The pad covers z -9 to -7 and the car reaches 1 unit each way. It touches the pad at z = -6,
    // after about 40 frames, and leaves at z = -10, after about 80, yet only one entry is logged.
    Frames(120);  // through the pad and out the other side
    EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin 1", "trigger Surface"}));
    EXPECT_EQ(LogOf("Surface"), std::vector<std::string>{"trigger Car"});
    ASSERT_EQ(carRecorder->contacts.size(), 2u);
    // The collider sits on a child, so a receiver reaches the pad itself through the parent.
    EXPECT_EQ(carRecorder->contacts[1].other->Parent(), pad);
    EXPECT_TRUE(carRecorder->contacts[1].collider->IsTrigger());
    // Not held back or lifted by the pad; the pad is no contact.
    EXPECT_NEAR(car->GetTransform().Position().z, -14.0f, 1e-3f);
    EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(m_world.ContactCount(*car), 1);

    // The jump back ends no road contact, since the slab runs from z = -25 to 5; only the trigger
    // is logged again.
    car->GetTransform().SetPosition({0, 0, -2});  // drive through once more
    Frames(120);
    EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin 1", "trigger Surface", "trigger Surface"}));
}

TEST_F(PhysicsTest, FastContinuousBodyEntersAThinTriggerItPassesWithinOneStep) {
    eng::GameObject* gate = Slab("Gate", {0, -5, 0}, {4, 0.05f, 4}, 0);
    gate->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    eng::Rigidbody* ball = Car("Ball", {0, 0, 0}, 0, {0.1f, 0.1f, 0.1f});
    ball->SetContinuousDetection(true);
    // Leaving gravity aside, a step covers 0.95, so steps end near y = -4.75 and -5.7. The ball
    // overlaps the gate only between about -5.125 and -4.975, so a check at step ends alone would
    // miss it.
    ball->SetVelocity({0, -57, 0});  // about a metre a step: never inside the gate at a step's end
    Frames(12);
    EXPECT_EQ(LogOf("Ball"), std::vector<std::string>{"trigger Gate"});
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderOnTheMaskedLayers) {
    const int other = eng::Layers::Register("Other");
    Slab("Low", {0, -0.5f, 0}, {4, 1, 4});         // road, top at 0
    Slab("High", {0, 2.5f, 0}, {4, 1, 4}, other);  // other layer, top at 3, bottom at 2
    // On the road layer like "Low", so only the trigger flag decides whether a road ray reports
    // it. Its top is at 5.5.
    eng::GameObject* trig = Slab("Trig", {0, 5, 0}, {4, 1, 4});
    trig->GetComponent<eng::BoxCollider>()->SetTrigger(true);
    const eng::LayerMask road = eng::LayerMask::Of(m_road);
    const glm::vec3 down(0, -1, 0);

    struct Case {
        const char* name;
        glm::vec3 origin;
        glm::vec3 dir;
        // Measured in world units, not in multiples of `dir`.
        float length;
        eng::LayerMask mask;
        bool triggers;
        const char* hit;  // null: no hit
        float distance;
    };
    // Distances follow from the box faces: from y = 10 the top of "High" at 3 is 7 away, so a ray
    // of 6.9 just falls short. The direction {0, -5, 0} from y = 1.5 must report 1.5, not 0.3,
    // which shows that it is normalized.
    const Case cases[] = {
        {"every layer: the upper box", {0, 10, 0}, down, 20, eng::LayerMask::Everything(), false, "High", 7},
        {"road only: through the other layer", {0, 10, 0}, down, 20, road, false, "Low", 10},
        {"triggers when asked", {0, 10, 0}, down, 20, road, true, "Trig", 4.5f},
        {"too short", {0, 10, 0}, down, 6.9f, eng::LayerMask::Everything(), false, nullptr, 0},
        {"a direction of any length", {1, 1.5f, 1}, {0, -5, 0}, 2, road, false, "Low", 1.5f},
        {"sideways into a face", {-10, -0.5f, 0}, {1, 0, 0}, 20, road, false, "Low", 8},
        {"starting inside", {0, -0.5f, 0}, down, 1, road, false, "Low", 0},
        {"beside everything", {3, 10, 0}, down, 20, eng::LayerMask::Everything(), false, nullptr, 0},
        {"no layer", {0, 10, 0}, down, 20, eng::LayerMask::Nothing(), false, nullptr, 0},
        {"zero direction", {0, 10, 0}, {0, 0, 0}, 20, road, false, nullptr, 0},
        {"negative length", {0, 10, 0}, down, -1, road, false, nullptr, 0},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        eng::RaycastHit hit;
        const bool got = m_world.Raycast(tc.origin, tc.dir, tc.length, tc.mask, &hit, tc.triggers);
        // Ends the test on a mismatch, because the checks below read `hit`, which means nothing
        // after a miss.
        ASSERT_EQ(got, tc.hit != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.object->Name(), tc.hit);
        EXPECT_EQ(hit.collider.Get(), hit.object->GetComponent<eng::BoxCollider>());
        EXPECT_NEAR(hit.distance, tc.distance, 1e-4f);
        // The zero direction row has left the loop by now; normalizing it would divide by zero.
        const glm::vec3 unit = glm::normalize(tc.dir);
        EXPECT_NEAR(glm::length(hit.point - (tc.origin + unit * tc.distance)), 0.0f, 1e-4f);
        // The rays here meet their faces head-on, so the normal is exactly opposite. A ray
        // starting inside enters through no face, so its normal is left unchecked.
        if (tc.distance > 0) {
            EXPECT_NEAR(glm::dot(hit.normal, unit), -1.0f, 1e-5f);
        }
    }
}

TEST_F(PhysicsTest, RaycastSeesMovedBoxesAndTheTurnedBoxOfABody) {
    eng::GameObject* slab = Slab("1", {0, -0.5f, 0}, {4, 1, 4});
    // No frame runs before the casts, so Raycast itself has to notice the new position. The slab
    // now covers x 18 to 22.
    slab->GetTransform().SetPosition({20, -0.5f, 0});  // moved by game code, no step since
    EXPECT_FALSE(m_world.Raycast({0, 1, 0}, {0, -1, 0}, 5));
    EXPECT_TRUE(m_world.Raycast({20, 1, 0}, {0, -1, 0}, 5));

    // A 1 x 3 body turned 45 degrees: (1.2, -1.2) is inside its surrounding axis-aligned box
    // but outside the body's box; (0.5, 0.5) lies on its long axis.
    eng::Rigidbody* car = Car("Car", {0, 0, 0}, 45.0f, {1, 0.5f, 3});
    car->SetUseGravity(false);
    eng::RaycastHit hit;
    // The surrounding box reaches (0.5 + 1.5) * 0.707 = 1.41 each way, so 1.2 lies within it.
    // Across the body the point is 1.7 from the centre, well past the half width of 0.5.
    EXPECT_FALSE(m_world.Raycast({1.2f, 5, -1.2f}, {0, -1, 0}, 10));
    ASSERT_TRUE(m_world.Raycast({0.5f, 5, 0.5f}, {0, -1, 0}, 10, eng::LayerMask::Everything(), &hit));
    EXPECT_EQ(hit.object.Get(), &car->GetGameObject());
    // The box stands on y = 0 and is 0.5 high, so the ray from y = 5 travels 4.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace phys_test
