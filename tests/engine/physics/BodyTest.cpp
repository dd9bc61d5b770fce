// Bodies: gravity, kinematic motion, rotation constraints, sleep and wake, the fixed step,
// continuous detection, bodies against bodies, and repeatability.
#include <cmath>
#include <sstream>

#include "engine/log/Log.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace phys_test {
namespace {

TEST_F(PhysicsTest, GravityAcceleratesAFreeBodyUnlessTurnedOffOrKinematic) {
    struct Case {
        const char* name;
        bool useGravity;
        bool kinematic;
        glm::vec3 gravity;
        glm::vec3 velocity;
        glm::vec3 expectVelocity;  // after one second
    };
    const Case cases[] = {
        {"default gravity", true, false, {0, -9.81f, 0}, {0, 0, 0}, {0, -9.81f, 0}},
        {"own gravity", true, false, {1, 2, 0}, {0, 0, 0}, {1, 2, 0}},
        {"gravity off keeps its velocity", false, false, {0, -9.81f, 0}, {3, 0, 0}, {3, 0, 0}},
        {"kinematic ignores both", true, true, {0, -9.81f, 0}, {3, 0, 0}, {3, 0, 0}},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        m_rt.Clear();
        eng::Rigidbody* body = Car("Body", {0, 0, 0});
        EXPECT_EQ(body->Gravity(), glm::vec3(0, -9.81f, 0));
        body->SetUseGravity(tc.useGravity);
        body->SetKinematic(tc.kinematic);
        // The gravity-off row leaves the body's gravity at its default, so only the switch can be
        // what keeps the velocity unchanged.
        if (tc.useGravity) body->SetGravity(tc.gravity);
        body->SetVelocity(tc.velocity);
        Frames(60);
        EXPECT_NEAR(glm::length(body->Velocity() - tc.expectVelocity), 0.0f, 1e-3f);
        const glm::vec3 p = body->GetTransform().Position();
        if (tc.kinematic) {
            // The kinematic row has a velocity of 3 along x, yet the body must not move at all:
            // its velocity is stored but not integrated.
            EXPECT_EQ(p, glm::vec3(0.0f));
        } else {
            // Semi-implicit Euler over 60 steps: v0 t + g h^2 n (n + 1) / 2.
            const glm::vec3 g = tc.useGravity ? tc.gravity : glm::vec3(0.0f);
            const float h = 1.0f / 60.0f;
            // The factor is 1830 / 3600 = 0.5083, so default gravity gives y = -4.987. The
            // continuous formula g t^2 / 2 would give -4.905, far outside the tolerance. The
            // velocity needs no factor because t is 1 s.
            const glm::vec3 expect = tc.velocity + g * (h * h * 60 * 61 / 2);
            EXPECT_NEAR(glm::length(p - expect), 0.0f, 1e-3f);
        }
    }
}

TEST_F(PhysicsTest, AngularVelocityTurnsTheBodyExceptAboutFrozenAxes) {
    eng::Rigidbody* body = Car("Body", {0, 0, 0}, 0.0f);
    body->SetUseGravity(false);
    body->SetConstraints(eng::kFreezeRotationY);
    // Angular velocity is in radians per second and EulerAngles() in degrees: 30 degrees per
    // second for one second gives the 30 expected about z, while the 3 rad/s about the frozen y
    // axis must be dropped.
    body->SetAngularVelocity({0, 3, glm::radians(30.0f)});
    Frames(60);
    const glm::vec3 e = body->GetTransform().EulerAngles();
    EXPECT_NEAR(e.y, 0.0f, 1e-2f);
    EXPECT_NEAR(e.z, 30.0f, 1e-2f);
    EXPECT_EQ(body->AngularVelocity().y, 0.0f);

    // With all three axes frozen, the turn already made about z has to stay as it is.
    body->SetConstraints(eng::kFreezeRotation);
    body->SetAngularVelocity({1, 1, 1});
    Frames(10);
    EXPECT_NEAR(body->GetTransform().EulerAngles().z, 30.0f, 1e-2f);
}

TEST_F(PhysicsTest, RestingBodySleepsAndWakesWhenMovedGivenVelocityOrToldTo) {
    Slab("1", {0, -0.5f, 0}, {20, 1, 20});
    eng::Rigidbody* body = Car("Body", {0, 0, 0});
    Frames(eng::PhysicsWorld::kSleepSteps + 1);
    ASSERT_TRUE(body->IsSleeping());

    // Lifted by game code: wakes and falls back.
    body->GetTransform().SetPosition({0, 2, 0});
    Frames(1);
    EXPECT_FALSE(body->IsSleeping());
    // The fall of 2 units takes about 39 frames, which leaves some 50 for the body to settle and
    // fall asleep again.
    Frames(90);
    EXPECT_NEAR(body->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_TRUE(body->IsSleeping());

    body->SetVelocity({1, 0, 0});
    // Checked before any frame runs: SetVelocity() itself wakes the body, not the next step.
    EXPECT_FALSE(body->IsSleeping());
    Frames(1);
    EXPECT_GT(body->GetTransform().Position().x, 0.0f);

    // Put to sleep in mid-air it hangs there until woken.
    body->GetTransform().SetPosition({0, 5, 0});
    Frames(1);
    body->Sleep();
    Frames(30);
    const float y = body->GetTransform().Position().y;
    // The one awake frame costs about 0.003 units. Had the body stayed awake for the other 30 as
    // well, it would have dropped about 1.35, to near 3.65.
    EXPECT_GT(y, 4.9f);
    EXPECT_EQ(body->Velocity(), glm::vec3(0.0f));
    body->WakeUp();
    Frames(5);
    EXPECT_LT(body->GetTransform().Position().y, y);
}

TEST_F(PhysicsTest, FixedStepRunsAsManyStepsAsTheFramesHold) {
    struct Case {
        const char* name;
        float frame;
        int frames;
        float timeScale;
        uint64_t steps;
    };
    // Expected steps are frames x frame time x time scale x 60: 60 frames of 1/120 s hold 0.5 s,
    // so 30 steps. The 10 s frame would hold 600 and is cut to the cap.
    const Case cases[] = {
        {"one per 60 Hz frame", 1.0f / 60, 60, 1, 60},
        {"every other 120 Hz frame", 1.0f / 120, 60, 1, 30},
        {"two per 30 Hz frame", 1.0f / 30, 30, 1, 60},
        {"paused time", 1.0f / 60, 60, 0, 0},
        {"half speed", 1.0f / 60, 60, 0.5f, 30},
        {"a stall is capped", 10.0f, 1, 1, eng::PhysicsWorld::kMaxStepsPerFrame},
    };
    for (const Case& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Each row gets its own runtime, so StepCount() starts from zero and no leftover frame
        // time carries over from the row before.
        eng::Runtime rt;
        auto& world = rt.Module<eng::PhysicsWorld>();
        rt.SetTimeScale(tc.timeScale);
        for (int i = 0; i < tc.frames; ++i) rt.Step(tc.frame);
        EXPECT_EQ(world.StepCount(), tc.steps);
    }
    eng::LogCapture log;
    // A step of zero could never use up a frame's time; it is refused with a log line and the
    // default stays in force.
    m_world.SetFixedStep(0.0f);
    EXPECT_EQ(m_world.FixedStep(), eng::PhysicsWorld::kDefaultFixedStep);
    EXPECT_TRUE(log.Contains("SetFixedStep"));
}

TEST_F(PhysicsTest, ContinuousDetectionStopsAFastBodyOnAThinPlane) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        m_rt.Clear();
        // The log outlives Clear(), so it is emptied by hand to keep one pass's calls out of the
        // next.
        m_log.clear();
        Slab("Plane", {0, -0.01f, 0}, {10, 0.02f, 10});
        // The start height makes the discrete pass miss: the ball's underside is near y = 0.24
        // after step 6 and near -0.28 after step 7, so its 0.1 high box never overlaps the 0.02
        // thick plane at the end of a step.
        eng::Rigidbody* ball = Car("Ball", {0, 3.3f, 0}, 0, {0.1f, 0.1f, 0.1f});
        ball->SetContinuousDetection(continuous);
        ball->SetVelocity({0, -30, 0});  // half a unit a step: steps over the plane
        Frames(240);
        if (continuous) {
            EXPECT_EQ(LogOf("Ball"), std::vector<std::string>{"begin Plane"});
            EXPECT_NEAR(ball->GetTransform().Position().y, 0.0f, 1e-4f);
        } else {
            EXPECT_LT(ball->GetTransform().Position().y, -10.0f);  // went straight through
        }
    }
}

TEST_F(PhysicsTest, BodiesStackReportOnceToBothAndKinematicBodiesPushButTouchNoStatics) {
    Slab("1", {0, -0.5f, 0}, {20, 1, 20});
    eng::Rigidbody* lower = Car("Lower", {0, 0, 0});
    eng::Rigidbody* upper = Car("Upper", {0, 2, 0});
    Frames(120);
    // Upper rests on Lower's top, one box height of 0.5 above the slab.
    EXPECT_NEAR(upper->GetTransform().Position().y, 0.5f, 1e-3f);
    EXPECT_NEAR(lower->GetTransform().Position().y, 0.0f, 1e-3f);
    EXPECT_EQ(LogOf("Upper"), std::vector<std::string>{"begin Lower"});
    EXPECT_EQ(LogOf("Lower"), (std::vector<std::string>{"begin 1", "begin Upper"}));
    EXPECT_EQ(m_world.ContactCount(*lower), 2);
    EXPECT_EQ(m_world.ContactCount(*upper), 1);

    // A kinematic box set into the slab touches nothing static; moved into the resting pair
    // it pushes both out sideways and touches them.
    eng::Rigidbody* pusher = Car("Pusher", {-5, -0.5f, 0}, 90.0f, {1, 2, 2});
    pusher->SetKinematic(true);
    Frames(2);
    EXPECT_TRUE(LogOf("Pusher").empty());
    pusher->GetTransform().SetPosition({-1.1f, -0.5f, 0});  // reaches x = -0.1
    Frames(2);
    EXPECT_EQ(LogOf("Pusher"), (std::vector<std::string>{"begin Lower", "begin Upper"}));
    // The pusher's face ends at x = -0.1 and each car is 0.5 wide on that side, so both centres
    // land at 0.4.
    EXPECT_NEAR(lower->GetTransform().Position().x, 0.4f, 1e-3f);
    EXPECT_NEAR(upper->GetTransform().Position().x, 0.4f, 1e-3f);
    // Compared exactly: the contact moves the free bodies only and gives the kinematic one no push
    // back.
    EXPECT_EQ(pusher->GetTransform().Position(), glm::vec3(-1.1f, -0.5f, 0));
}

TEST_F(PhysicsTest, BadMassIsRefusedAndASecondBodyOnAnObjectIsIgnored) {
    eng::LogCapture log;
    eng::Rigidbody* body = Car("Body", {0, 0, 0});
    body->SetMass(2.5f);
    body->SetMass(0.0f);
    body->SetMass(-1.0f);
    // NaN compares false with everything, so a plain check for mass <= 0 would let it through; it
    // has to be refused separately.
    body->SetMass(std::nanf(""));
    EXPECT_EQ(body->Mass(), 2.5f);
    EXPECT_EQ(log.Count("SetMass"), 3u);

    body->GetGameObject().AddComponent<eng::Rigidbody>();
    EXPECT_TRUE(log.Contains("already has a body"));
    // The second component is still added to the object, but the world goes on counting one body.
    EXPECT_EQ(m_world.BodyCount(), 1u);
}

// Builds the same little scene and returns everything the physics said and where it left the
// bodies.
std::string RunScene() {
    // A fresh runtime for each call keeps ids, contacts and leftover time of one run from reaching
    // the next.
    eng::Runtime rt;
    std::vector<std::string> log;
    std::ostringstream out;
    auto slab = [&](const char* name, glm::vec3 c, glm::vec3 s) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->GetTransform().SetPosition(c);
        go->AddComponent<eng::BoxCollider>()->SetSize(s);
        // All recorders write to one log, so the order of calls between different objects is
        // compared too, not just the order within each.
        go->AddComponent<Recorder>()->log = &log;
    };
    // The three slabs form an L with level tops at y = 0: A meets B at z = -2, and B meets C at x
    // = -2. Bodies sliding along -Z and -X cross these seams, which gives end calls as well as
    // begin calls.
    slab("A", {0, -0.5f, 0}, {4, 1, 4});
    slab("B", {0, -0.5f, -4}, {4, 1, 4});
    slab("C", {-4, -0.5f, -4}, {4, 1, 4});
    std::vector<eng::Rigidbody*> bodies;
    // Each body differs in height, yaw, speed and mass, so they land at different times and can
    // hit each other. Body 4, for example, starts at (0.5, 4.6, -2.4) with a yaw of 68 degrees, x
    // velocity -0.7 and mass 5.
    for (int i = 0; i < 6; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Body" + std::to_string(i));
        go->GetTransform().SetPosition({0.3f * float(i) - 0.7f, 1.0f + 0.9f * float(i), -0.6f * float(i)});
        go->GetTransform().SetEulerAngles({0, 17.0f * float(i), 0});
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize({0.8f, 0.5f, 1.4f});
        auto* body = go->AddComponent<eng::Rigidbody>();
        body->SetVelocity({-0.7f * float(i % 3), 0, -1.1f});
        body->SetMass(1.0f + float(i));
        go->AddComponent<Recorder>()->log = &log;
        bodies.push_back(body);
    }
    for (int i = 0; i < 240; ++i) rt.Step(1.0f / 60.0f);
    for (const auto& line : log) out << line << "\n";
    for (auto* b : bodies) {
        glm::vec3 p = b->GetTransform().Position();
        // Positions are written with the stream's default six significant digits, so that is the
        // precision at which two runs are compared.
        out << p.x << " " << p.y << " " << p.z << "\n";
    }
    return out.str();
}

TEST_F(PhysicsTest, SameSceneGivesTheSameCallsInTheSameOrderAndTheSamePositions) {
    const std::string first = RunScene();
    // Two runs in which nothing touched would match trivially, so the scene must first prove that
    // it produced both kinds of call.
    EXPECT_NE(first.find("begin"), std::string::npos);
    EXPECT_NE(first.find("end"), std::string::npos);
    EXPECT_EQ(RunScene(), first);
}

}  // namespace
}  // namespace phys_test
