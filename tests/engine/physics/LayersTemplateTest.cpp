// Layer names and masks, and the physics components carried by templates.
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ObjectTree.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsComponents.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace phys_test {
namespace {

// Checks the static table of layer names, the masks built from those names, and JSON templates
// that become physics components. The name table outlives a test, so the fixture resets it before
// and after each one, and a name registered in one test cannot reach the next. The template test
// runs on PhysicsTest instead, because it needs a world to count bodies and colliders in. It
// registers the component types, builds a tree from JSON, attaches it, copies it, and steps once
// before asking which body each collider belongs to.
class LayersTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Layers::Reset(); }
    void TearDown() override { eng::Layers::Reset(); }
};

TEST_F(LayersTest, NamesAreRegisteredOnceAndLookedUpBothWays) {
    EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(eng::Layers::NameToLayer("Road"), -1);
    EXPECT_EQ(eng::Layers::LayerToName(7), "");
    EXPECT_EQ(eng::Layers::LayerToName(32), "");

    EXPECT_TRUE(eng::Layers::Register(11, "UICar"));
    EXPECT_TRUE(eng::Layers::Register(11, "UICar"));  // the same again is fine
    // Without a number, a name gets a free layer from kFirstUserLayer up: "Road" takes 8 and
    // "Other" 9. Asking for "Road" again returns 8 and uses up no second layer.
    EXPECT_EQ(eng::Layers::Register("Road"), eng::Layers::kFirstUserLayer);
    EXPECT_EQ(eng::Layers::Register("Road"), eng::Layers::kFirstUserLayer);
    EXPECT_EQ(eng::Layers::Register("Other"), eng::Layers::kFirstUserLayer + 1);
    EXPECT_EQ(eng::Layers::NameToLayer("UICar"), 11);
    EXPECT_EQ(eng::Layers::LayerToName(8), "Road");

    eng::LogCapture log;
    EXPECT_FALSE(eng::Layers::Register(12, "UICar"));  // name taken by layer 11
    EXPECT_FALSE(eng::Layers::Register(11, "Car"));    // layer 11 already named
    EXPECT_FALSE(eng::Layers::Register(32, "Far"));
    EXPECT_FALSE(eng::Layers::Register(-1, "Neg"));
    EXPECT_FALSE(eng::Layers::Register(3, ""));
    EXPECT_EQ(eng::Layers::Register(""), -1);
    // One line for each of the six refusals above. A refused call leaves the table as it was, so
    // "Car" is still unknown.
    EXPECT_EQ(log.Lines().size(), 6u);
    EXPECT_EQ(eng::Layers::NameToLayer("Car"), -1);

    // Some layers are already named, so the last of these calls find no room. That is intended:
    // the table is full afterwards whichever layers were free before.
    for (int i = 0; i < eng::Layers::kCount; ++i) eng::Layers::Register("L" + std::to_string(i));
    EXPECT_EQ(eng::Layers::Register("OneTooMany"), -1);
    EXPECT_TRUE(log.Contains("no free layer"));

    eng::Layers::Reset();
    // Reset drops the registered names but keeps the built-in ones.
    EXPECT_EQ(eng::Layers::NameToLayer("Road"), -1);
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), 5);
}

TEST_F(LayersTest, MasksSelectTheNamedLayers) {
    eng::Layers::Register(8, "Road");
    eng::Layers::Register(10, "Finish");
    const eng::LayerMask mask = eng::LayerMask::GetMask({"Road", "Finish"});
    // Bit n stands for layer n, so layers 8 and 10 give 256 + 1024 = 1280.
    EXPECT_EQ(mask.Value(), (1 << 8) | (1 << 10));
    EXPECT_TRUE(mask.Contains(8));
    EXPECT_FALSE(mask.Contains(9));
    // A layer outside the mask's bits is simply not contained; shifting an int by 40 would be
    // undefined.
    EXPECT_FALSE(mask.Contains(40));
    EXPECT_EQ(eng::LayerMask::Of(8) | eng::LayerMask::Of(10), mask);
    // 6176 is 4096 + 2048 + 32, which are bits 12, 11 and 5.
    EXPECT_EQ(eng::LayerMask(6176).Contains(5), true);  // the plain integer form
    EXPECT_EQ(eng::LayerMask::Of(32).Value(), 0);

    eng::LogCapture log;
    // An unknown name is logged and skipped, and the known names still count.
    EXPECT_EQ(eng::LayerMask::GetMask({"Road", "Nowhere"}).Value(), 1 << 8);
    EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(PhysicsTest, TemplatesCarryBoxCollidersAndBodiesWithTheirFields) {
    eng::RegisterPhysicsComponents();
    ASSERT_TRUE(eng::ComponentRegistry::Instance().Has("BoxCollider"));
    ASSERT_TRUE(eng::ComponentRegistry::Instance().Has("Rigidbody"));
    // Pad has a collider but no Rigidbody, so its box should belong to the body of its parent,
    // Car.
    const eng::Json node = eng::Json::parse(R"({
        "name": "Car", "position": [0, 3, 0],
        "components": [
            {"type": "BoxCollider", "center": [0, 0.25, 0.5], "size": [1, 0.5, 2], "isTrigger": false},
            {"type": "Rigidbody", "mass": 3, "useGravity": true, "gravity": [0, -20, 0], "isKinematic": false,
             "drag": 0, "angularDrag": 0, "constraints": 2, "continuous": true}
        ],
        "children": [
            {"name": "Pad", "components": [{"type": "BoxCollider", "size": [4, 0.2, 2], "isTrigger": true}]}
        ]})");
    std::string error;
    auto tree = eng::BuildTree(node, &error);
    ASSERT_TRUE(tree) << error;
    // The tree is moved into Attach, so from here on the car is reached through the returned
    // pointer.
    eng::GameObject* car = eng::GameObject::Attach(std::move(tree), nullptr);

    auto* box = car->GetComponent<eng::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->Center(), glm::vec3(0, 0.25f, 0.5f));
    EXPECT_EQ(box->Size(), glm::vec3(1, 0.5f, 2));
    EXPECT_FALSE(box->IsTrigger());
    auto* body = car->GetComponent<eng::Rigidbody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->Mass(), 3.0f);
    EXPECT_EQ(body->Gravity(), glm::vec3(0, -20, 0));
    EXPECT_EQ(body->Constraints(), eng::kFreezeRotationY);
    EXPECT_TRUE(body->ContinuousDetection());
    EXPECT_TRUE(car->Find("Pad")->GetComponent<eng::BoxCollider>()->IsTrigger());

    // A copy carries the same fields and is a body of its own in the world.
    eng::GameObject* copy = eng::Instantiate(*car, nullptr);
    auto* copyBody = copy->GetComponent<eng::Rigidbody>();
    EXPECT_EQ(copyBody->Gravity(), glm::vec3(0, -20, 0));
    EXPECT_EQ(copy->GetComponent<eng::BoxCollider>()->Center(), glm::vec3(0, 0.25f, 0.5f));
    EXPECT_EQ(m_world.BodyCount(), 2u);
    // Car and Pad have one box each, and the copy doubles them; only the two roots have bodies.
    EXPECT_EQ(m_world.ColliderCount(), 4u);
    Frames(1);
    EXPECT_EQ(box->AttachedBody(), body);
    EXPECT_EQ(car->Find("Pad")->GetComponent<eng::BoxCollider>()->AttachedBody(), body);
    // The copied pad must find the copy's body, not the one it was copied from.
    EXPECT_EQ(copy->Find("Pad")->GetComponent<eng::BoxCollider>()->AttachedBody(), copyBody);
}

}  // namespace
}  // namespace phys_test
