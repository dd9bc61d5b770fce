// Contacts between a body and static slabs: the order of begin and end calls over a track
// that turns, resting, falling off, persisting contacts, dropped contacts, yawed boxes.
#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace phys_test {
namespace {

// Drives its object like a race car: translates it along its move direction every frame and,
// once past `turnAtZ`, turns the direction from -Z to -X on an arc of radius speed x control.
// Remembers how far the physics moved the object sideways from where it was driven.
class Driver : public eng::Component {
public:
    glm::vec3 dir{0, 0, -1};
    float speed = 10.0f;
    float turnAtZ = -1e9f;
    float control = 0.15f;
    float maxSideError = 0.0f;

    void Update() override {
        const float dt = eng::Time::DeltaTime();
        eng::Transform& t = GetTransform();
        const glm::vec3 p = t.Position();
        if (m_hasIntended)
            maxSideError =
                std::max(maxSideError, glm::length(glm::vec2(p.x - m_intended.x, p.z - m_intended.z)));
        if (!m_turned && !m_turning && p.z <= turnAtZ) m_turning = true;
        if (m_turning) {
            const float a = -dt / control;
            dir = {dir.x * std::cos(a) - dir.z * std::sin(a), 0, dir.z * std::cos(a) + dir.x * std::sin(a)};
            if (dir.z >= 0) {
                dir = {-1, 0, 0};
                m_turning = false;
                m_turned = true;
            }
        }
        t.SetRotation(eng::LookRotation(dir));
        const glm::vec3 d = dir * speed * dt;
        t.Translate(d, true);
        m_intended = (m_hasIntended ? m_intended : p) + d;
        m_hasIntended = true;
    }

private:
    bool m_turning = false;
    bool m_turned = false;
    bool m_hasIntended = false;
    glm::vec3 m_intended{0.0f};
};

TEST_F(PhysicsTest, CarDrivenOverThreeSlabsOfATurnGetsEachBeginBeforeThePreviousEndThenFalls) {
    // 1 runs along -Z, 2 is the corner, 3 runs along -X; all tops at y = 0.
    Slab("1", {0, -0.5f, -10}, {6, 1, 20});
    Slab("2", {0, -0.5f, -23}, {6, 1, 6});
    Slab("3", {-13, -0.5f, -23}, {20, 1, 6});
    eng::Rigidbody* car = Car("Car", {0, 0, -2});
    auto* driver = car->GetGameObject().AddComponent<Driver>();
    driver->turnAtZ = -22.0f;
    eng::Transform& t = car->GetTransform();
    const eng::LayerMask road = eng::LayerMask::GetMask({"Road"});

    float lowestOnRoad = 0.0f, highestOnRoad = 0.0f;
    bool rayHitSlab3 = false;
    int framesAfterLeaving = -1;
    for (int frame = 0; frame < 900 && framesAfterLeaving < 40; ++frame) {
        Frames(1);
        const bool left = !LogOf("Car").empty() && LogOf("Car").back() == "end 3";
        if (left) {
            ++framesAfterLeaving;
            continue;
        }
        lowestOnRoad = std::min(lowestOnRoad, t.Position().y);
        highestOnRoad = std::max(highestOnRoad, t.Position().y);
        if (!rayHitSlab3 && t.Position().x < -10.0f) {
            eng::RaycastHit hit;
            ASSERT_TRUE(m_world.Raycast(t.Position() + glm::vec3(0, 0.1f, 0), {0, -1, 0}, 8.0f, road, &hit));
            EXPECT_EQ(hit.object->Name(), "3");
            EXPECT_NEAR(hit.distance, 0.1f, 1e-4f);
            rayHitSlab3 = true;
        }
    }

    EXPECT_EQ(m_log, (std::vector<std::string>{"Car begin 1", "1 begin Car", "Car begin 2", "2 begin Car",
                                               "Car end 1", "1 end Car", "Car begin 3", "3 begin Car",
                                               "Car end 2", "2 end Car", "Car end 3", "3 end Car"}));
    EXPECT_TRUE(rayHitSlab3);
    // Held on the road the whole way, and never pushed back or sideways at the seams.
    EXPECT_NEAR(lowestOnRoad, 0.0f, 1e-4f);
    EXPECT_NEAR(highestOnRoad, 0.0f, 1e-4f);
    EXPECT_LT(driver->maxSideError, 1e-4f);
    EXPECT_LT(t.Position().x, -24.0f);

    // Off the end: nothing holds it, it falls under gravity, and the road is no longer below.
    EXPECT_EQ(m_world.ContactCount(*car), 0);
    EXPECT_LT(car->Velocity().y, -5.0f);
    EXPECT_LT(t.Position().y, -1.0f);
    EXPECT_FALSE(car->IsSleeping());
    EXPECT_FALSE(m_world.Raycast(t.Position() + glm::vec3(0, 0.1f, 0), {0, -1, 0}, 8.0f, road));
}

TEST_F(PhysicsTest, CarCreepingOverASeamIsHeldUpAndNeverPushedBack) {
    // Slow enough that the overlap with the next slab passes through every depth smaller
    // than a step's fall under gravity.
    struct Case {
        const char* name;
        glm::vec3 dir;
        float yaw;
        glm::vec3 start;
        glm::vec3 next;  // centre of the second slab
    };
    for (const Case& tc : {Case{"along -Z", {0, 0, -1}, 180.0f, {0, 0, -0.95f}, {0, -0.5f, -4}},
                           Case{"along -X", {-1, 0, 0}, 270.0f, {-0.95f, 0, 0}, {-4, -0.5f, 0}},
                           Case{"turned across",
                                glm::normalize(glm::vec3(-1, 0, -1)),
                                225.0f,
                                {-0.9f, 0, 0},
                                {-4, -0.5f, 0}}}) {
        SCOPED_TRACE(tc.name);
        m_rt.Clear();
        m_log.clear();
        Slab("1", {0, -0.5f, 0}, {4, 1, 4});
        Slab("2", tc.next, {4, 1, 4});
        eng::Rigidbody* car = Car("Car", tc.start, tc.yaw);
        auto* driver = car->GetGameObject().AddComponent<Driver>();
        driver->dir = tc.dir;
        driver->speed = 0.03f;
        for (int i = 0; i < 240; ++i) {
            Frames(1);
            ASSERT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f) << "frame " << i;
        }
        EXPECT_LT(driver->maxSideError, 1e-5f);
        EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin 1", "begin 2"}));
    }
}

TEST_F(PhysicsTest, ContactTellsBothSidesWhoWhereAndWhichWay) {
    auto* slabRecorder = Slab("Road0", {0, -0.5f, 0}, {6, 1, 6})->GetComponent<Recorder>();
    eng::Rigidbody* car = Car("Car", {1, 0, 0.5f});
    car->GetGameObject().SetLayer(3);
    auto* carRecorder = car->GetComponent<Recorder>();
    Frames(1);

    ASSERT_EQ(carRecorder->contacts.size(), 1u);
    const eng::Contact& c = carRecorder->contacts[0];
    EXPECT_EQ(c.other->Name(), "Road0");
    EXPECT_EQ(c.collider.Get(), c.other->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(c.layer, m_road);
    EXPECT_NEAR(c.point.y, 0.0f, 1e-4f);
    EXPECT_NEAR(c.point.x, 1.0f, 1e-4f);
    EXPECT_NEAR(c.point.z, 0.5f, 1e-4f);
    EXPECT_EQ(c.normal, glm::vec3(0, 1, 0));

    ASSERT_EQ(slabRecorder->contacts.size(), 1u);
    const eng::Contact& s = slabRecorder->contacts[0];
    EXPECT_EQ(s.other.Get(), &car->GetGameObject());
    EXPECT_EQ(s.collider.Get(), car->GetComponent<eng::BoxCollider>());
    EXPECT_EQ(s.layer, 3);
    EXPECT_EQ(s.normal, glm::vec3(0, -1, 0));

    const auto open = m_world.Contacts(*car);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].other->Name(), "Road0");
}

TEST_F(PhysicsTest, BodyOnOrAboveASlabEndsWithExactlyOneContactReportedOnce) {
    for (float height : {0.0f, 0.002f, 0.5f, 3.0f}) {
        SCOPED_TRACE("start height " + std::to_string(height));
        m_rt.Clear();
        m_log.clear();
        Slab("1", {0, -0.5f, 0}, {6, 1, 6});
        eng::Rigidbody* car = Car("Car", {0, height, 0});
        if (height == 0.0f) {
            Frames(1);
            EXPECT_EQ(m_world.ContactCount(*car), 1);
        }
        Frames(180);
        EXPECT_EQ(m_world.ContactCount(*car), 1);
        EXPECT_EQ(LogOf("Car"), std::vector<std::string>{"begin 1"});
        EXPECT_EQ(LogOf("1"), std::vector<std::string>{"begin Car"});
        EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
        EXPECT_EQ(car->Velocity(), glm::vec3(0.0f));
        EXPECT_TRUE(car->IsSleeping());
    }
}

TEST_F(PhysicsTest, DeactivatingEitherSideDropsTheContactWithoutEndCalls) {
    struct Case {
        const char* name;
        bool deactivateSlab;
    };
    for (const Case& tc : {Case{"slab", true}, Case{"car", false}}) {
        SCOPED_TRACE(tc.name);
        m_rt.Clear();
        m_log.clear();
        eng::GameObject* slab = Slab("1", {0, -0.5f, 0}, {6, 1, 6});
        eng::Rigidbody* car = Car("Car", {0, 0, 0});
        Frames(40);  // asleep by now
        ASSERT_EQ(m_world.ContactCount(*car), 1);

        (tc.deactivateSlab ? slab : &car->GetGameObject())->SetActive(false);
        EXPECT_EQ(m_world.ContactCount(*car), 0);
        Frames(30);
        EXPECT_EQ(m_log, (std::vector<std::string>{"Car begin 1", "1 begin Car"}));
        if (tc.deactivateSlab) {
            // The support is gone: the sleeping body wakes and falls.
            EXPECT_LT(car->GetTransform().Position().y, -1.0f);
        } else {
            // Back in the world, the car starts a fresh contact.
            car->GetGameObject().SetActive(true);
            Frames(1);
            EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin 1", "begin 1"}));
            EXPECT_EQ(m_world.ContactCount(*car), 1);
        }
    }
}

TEST_F(PhysicsTest, ColliderOnAChildOfABodyMovesWithItAndStandsInForIt) {
    Slab("1", {0, -0.5f, 0}, {6, 1, 6});
    eng::GameObject* car = eng::GameObject::Create("Car");
    car->GetTransform().SetPosition({0, 2, 0});
    car->GetTransform().SetEulerAngles({0, 90, 0});
    auto* body = car->AddComponent<eng::Rigidbody>();
    Record(car);
    eng::GameObject* model = eng::GameObject::Create("Model", car);
    model->GetTransform().SetLocalPosition({0, 0.3f, 0});
    model->AddComponent<eng::BoxCollider>()->SetSize({1, 0.6f, 2});
    Frames(120);
    // Held by the child's box (bottom 0.3 below the child, which sits 0.3 above the car).
    EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
    EXPECT_EQ(LogOf("Car"), std::vector<std::string>{"begin 1"});
    EXPECT_EQ(LogOf("1"), std::vector<std::string>{"begin Car"});
    EXPECT_EQ(m_world.ContactCount(*body), 1);
}

// Deactivates the other object of a contact from inside the begin call.
class Breaker : public eng::Component {
public:
    void OnContactBegin(const eng::Contact& c) override { c.other->SetActive(false); }
};

TEST_F(PhysicsTest, OtherSideDeactivatedInsideTheBeginCallHearsNothingMore) {
    Slab("1", {0, -0.5f, 0}, {6, 1, 6});
    eng::Rigidbody* car = Car("Car", {0, 0, 0});
    car->GetGameObject().AddComponent<Breaker>();
    Frames(30);
    EXPECT_EQ(m_log, std::vector<std::string>{"Car begin 1"});
    EXPECT_EQ(m_world.ContactCount(*car), 0);
    EXPECT_LT(car->GetTransform().Position().y, -0.5f);
}

TEST_F(PhysicsTest, YawedCarBoxTouchesASlabOnlyWhereItsTurnedBoxReaches) {
    // A 1 x 3 car turned 45 degrees beside the corner (3, 0) of a slab with its top at y = 0.
    // At offset 1.25 its surrounding axis-aligned box reaches over the slab, the car does not;
    // at 0.9 its rear corner stands on the slab.
    struct Case {
        float offset;
        bool held;
    };
    for (const Case& tc : {Case{1.25f, false}, Case{0.9f, true}}) {
        SCOPED_TRACE("offset " + std::to_string(tc.offset));
        m_rt.Clear();
        m_log.clear();
        Slab("1", {0, -0.5f, -10}, {6, 1, 20});
        eng::Rigidbody* car = Car("Car", {3 + tc.offset, 0, tc.offset}, 45.0f, {1, 0.5f, 3});
        Frames(30);
        EXPECT_EQ(m_world.ContactCount(*car), tc.held ? 1 : 0);
        EXPECT_EQ(LogOf("Car"), tc.held ? std::vector<std::string>{"begin 1"} : std::vector<std::string>{});
        if (tc.held)
            EXPECT_NEAR(car->GetTransform().Position().y, 0.0f, 1e-4f);
        else
            EXPECT_LT(car->GetTransform().Position().y, -1.0f);
    }
}

TEST_F(PhysicsTest, YawedCarDrivenIntoAWallIsPushedBackOutAndTouchesIt) {
    Slab("1", {0, -0.5f, -10}, {20, 1, 20});
    Slab("Wall", {0, 1, -12}, {20, 2, 1}, 2);  // front face at z = -11.5
    eng::Rigidbody* car = Car("Car", {0, 0, -5}, 200.0f);
    auto* driver = car->GetGameObject().AddComponent<Driver>();
    driver->dir = glm::normalize(glm::vec3(-0.34f, 0, -0.94f));
    Frames(90);

    EXPECT_EQ(LogOf("Car"), (std::vector<std::string>{"begin 1", "begin Wall"}));
    const auto open = m_world.Contacts(*car);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_EQ(open[1].layer, 2);
    EXPECT_NEAR(open[1].normal.z, 1.0f, 1e-5f);
    // Its turned box ends at the wall's face, not inside it.
    const glm::vec3 p = car->GetTransform().Position();
    EXPECT_GT(p.z, -11.5f);
    EXPECT_NEAR(p.y, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace phys_test
