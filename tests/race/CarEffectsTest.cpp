// The car effects on a packaged car template: trails, exhaust, wheels (spin and steer), the drift
// effect, headlights and the planar shadow, and a car reused for another race.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "foundation/ResourceMgr.h"
#include "race/car/PlanShadowItem.h"
#include "race/car/RaceCarEffects.h"
#include "tests/race/RaceWorldFixture.h"

// Each test gets a fresh car_01 with its effects set up once. `car` and `fx` are plain pointers
// into the scene; the fixture does not delete them.
class CarEffectsTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        car = ResourceMgr::LoadCar("car_01");
        ASSERT_NE(car, nullptr);
        // Yaw 180 is the heading the turning tests count from, moving on to 185 or 190.
        car->GetTransform().SetEulerAngles({0, 180, 0});
        fx = car->AddComponent<RaceCarEffects>();
        fx->InitEffects(CarCfg{}, true);
    }
    // Looks the wheel up by object name on each call, since InitEffects can rebuild the list. An
    // entry whose wheel is gone is skipped, and an unknown name gives null, so a test that adds
    // wheels asserts the result before using it.
    CarWheel* WheelNamed(const std::string& name) {
        for (const auto& w : fx->Wheels())
            if (w && w->GetGameObject().Name() == name) return w.Get();
        return nullptr;
    }

    eng::GameObject* car = nullptr;
    RaceCarEffects* fx = nullptr;
};

TEST_F(CarEffectsTest, TrailsHangHiddenUnderTheRearWheelsAndSwitchOnlyOnAChange) {
    ASSERT_EQ(fx->Trails().size(), 2u);
    for (const auto& t : fx->Trails()) {
        eng::GameObject& go = t->GetGameObject();
        EXPECT_FALSE(go.ActiveSelf());
        const std::string parent = go.Parent()->Name();
        EXPECT_TRUE(parent == "Wheel_BL_R" || parent == "Wheel_BR_L") << parent;
    }
    fx->ShowTrails(true);
    eng::GameObject& first = fx->Trails()[0]->GetGameObject();
    EXPECT_TRUE(first.ActiveSelf());
    EXPECT_TRUE(Near(first.GetTransform().LocalEulerAngles(), {90, 0, 0}, 0.01f));
    fx->ShowTrails(false);
    EXPECT_FALSE(first.ActiveSelf());
    // These angles serve as a marker: a repeated hide that reset the pose would wipe them out.
    first.GetTransform().SetLocalEulerAngles({10, 20, 30});
    fx->ShowTrails(false);  // no change: the angles stay
    EXPECT_TRUE(Near(first.GetTransform().LocalEulerAngles(), {10, 20, 30}, 0.01f));
}

TEST_F(CarEffectsTest, WheelsSpinWithTheSpeedAndTheFrontOnesSteerIntoATurn) {
    ASSERT_EQ(fx->Wheels().size(), 4u);
    EXPECT_EQ(WheelNamed("Wheel_FR")->eType, WheelSide::Right);
    EXPECT_EQ(WheelNamed("Wheel_BL")->eType, WheelSide::Left);
    fx->UpdateWheels(10);
    // Right and left wheels get the same speed with opposite signs; at speed 10 that is 540, or 54
    // per unit of speed.
    EXPECT_FLOAT_EQ(WheelNamed("Wheel_BR")->m_fTurnSpeed, 540);
    EXPECT_FLOAT_EQ(WheelNamed("Wheel_FL")->m_fTurnSpeed, -540);
    fx->SetWheelsSpin(true);
    game->Step(1);
    const float spun = WheelNamed("Wheel_BR")->SpinAngle();
    EXPECT_NE(spun, 0);
    fx->SetWheelsSpin(false);
    game->Step(1);
    // Stopping holds the angle reached instead of returning it to 0, hence the exact comparison
    // with `spun`.
    EXPECT_EQ(WheelNamed("Wheel_BR")->SpinAngle(), spun);

    // Straight on the wheels point ahead; turning toward -X (yaw rising) they steer that way.
    game->Step(1);
    EXPECT_EQ(WheelNamed("Wheel_FL")->Steer(), 0);
    // The steer follows the yaw change since the last frame, so the car is turned a little before
    // each step: 185, 190, 195. The still frame after the loop brings the steer straight back to
    // 0.
    for (int i = 0; i < 3; ++i) {
        car->GetTransform().SetEulerAngles({0, 180 + 5.0f * float(i + 1), 0});
        game->Step(1);
    }
    EXPECT_GT(WheelNamed("Wheel_FL")->Steer(), 0);
    EXPECT_LE(WheelNamed("Wheel_FR")->Steer(), RaceCarEffects::kDriftSteer);
    EXPECT_EQ(WheelNamed("Wheel_BL")->Steer(), 0);
    game->Step(1);
    EXPECT_EQ(WheelNamed("Wheel_FL")->Steer(), 0);
}

TEST_F(CarEffectsTest, ExhaustDriftEffectAndShadowAreInPlace) {
    ASSERT_FALSE(fx->TailGas().empty());
    for (const auto& g : fx->TailGas()) {
        EXPECT_FALSE(g->ActiveSelf());
        EXPECT_EQ(g->Layer(), 0);
        EXPECT_NE(g->Parent()->Name().find("texiaoguadian"), std::string::npos);
    }
    fx->ShowTailGas(true);
    EXPECT_TRUE(fx->TailGas()[0]->ActiveSelf());
    ASSERT_NE(fx->DriftEffect(), nullptr);
    EXPECT_FALSE(fx->DriftEffect()->ActiveSelf());
    EXPECT_TRUE(Near(fx->DriftEffect()->GetTransform().LocalPosition(), {0, 0, -1.2f}));
    fx->ShowDriftEffect(true);
    EXPECT_TRUE(fx->DriftEffect()->ActiveSelf());

    game->Step(1);
    auto* shadow = car->GetComponent<PlanShadowItem>();
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(shadow->Quad(), nullptr);
    // The quad's visible side is its local -Z, so that axis is turned into world space. A y above
    // 0.99 allows a tilt of about 8 degrees from straight up.
    const glm::vec3 up = shadow->Quad()->GetTransform().Rotation() * glm::vec3(0, 0, -1);
    EXPECT_GT(up.y, 0.99f);  // the quad lies flat, facing up
    auto* mesh = shadow->Quad()->GetComponent<eng::MeshRenderer>();
    EXPECT_LT(mesh->GetMaterial().color.r, 0.2f);
    EXPECT_LT(mesh->GetMaterial().color.a, 1.0f);
}

TEST_F(CarEffectsTest, HeadlightsSwitchAndACarWithoutLampsIgnoresTheSwitch) {
    ASSERT_EQ(fx->Lights().size(), 2u);
    fx->EnableLight(true);
    for (const CarLightItem& l : fx->Lights()) {
        EXPECT_FLOAT_EQ(l.light->Intensity(), 3);
        EXPECT_TRUE(l.itemLight->ActiveSelf());
        EXPECT_EQ(l.itemPos->GetTransform().LocalScale(), glm::vec3(1));
    }
    fx->EnableLight(false);
    for (const CarLightItem& l : fx->Lights()) {
        // Off leaves the light source at 0.01, not 0; the lamp's objects are hidden by the
        // inactive `itemLight` and the zero scale of `itemPos`.
        EXPECT_FLOAT_EQ(l.light->Intensity(), 0.01f);
        EXPECT_FALSE(l.itemLight->ActiveSelf());
        EXPECT_EQ(l.itemPos->GetTransform().LocalScale(), glm::vec3(0));
    }
    eng::GameObject* bare = eng::GameObject::Create("Bare");
    eng::GameObject::Create("Wheel_FL", bare);
    auto* plain = bare->AddComponent<RaceCarEffects>();
    plain->InitEffects(CarCfg{}, false);
    EXPECT_TRUE(plain->Lights().empty());
    EXPECT_EQ(plain->Wheels().size(), 1u);
    // No expectation follows: with an empty lamp list the call only has to return without a crash.
    plain->EnableLight(true);
}

TEST_F(CarEffectsTest, SixWheeledCarsSpinTheirMiddleWheelsAndAbsentWheelsAreSkipped) {
    // car_01 with a middle pair: six wheels; the middle ones spin by their side and never steer.
    eng::GameObject* body = WheelNamed("Wheel_FL")->GetGameObject().Parent();
    eng::GameObject::Create("Wheel_ML", body);
    eng::GameObject::Create("Wheel_MR", body);
    // Wheels are collected by InitEffects, so the new pair counts only after a second call. Both
    // hang under the same parent as Wheel_FL.
    fx->InitEffects(CarCfg{}, true);
    ASSERT_EQ(fx->Wheels().size(), 6u);
    ASSERT_NE(WheelNamed("Wheel_ML"), nullptr);
    ASSERT_NE(WheelNamed("Wheel_MR"), nullptr);
    EXPECT_EQ(WheelNamed("Wheel_ML")->eType, WheelSide::Left);
    EXPECT_EQ(WheelNamed("Wheel_MR")->eType, WheelSide::Right);
    fx->UpdateWheels(10);
    EXPECT_FLOAT_EQ(WheelNamed("Wheel_MR")->m_fTurnSpeed, 540);
    EXPECT_FLOAT_EQ(WheelNamed("Wheel_ML")->m_fTurnSpeed, -540);
    // One frame at yaw 180 comes first, so that the next one sees a change of 10 degrees.
    game->Step(1);
    car->GetTransform().SetEulerAngles({0, 190, 0});
    game->Step(1);
    EXPECT_GT(WheelNamed("Wheel_FL")->Steer(), 0);
    EXPECT_EQ(WheelNamed("Wheel_ML")->Steer(), 0);

    // Only a front and one middle wheel: the other four names are skipped.
    eng::GameObject* bare = eng::GameObject::Create("Bare");
    eng::GameObject::Create("Wheel_FR", bare);
    eng::GameObject::Create("Wheel_MR", bare);
    auto* plain = bare->AddComponent<RaceCarEffects>();
    plain->InitEffects(CarCfg{}, false);
    ASSERT_EQ(plain->Wheels().size(), 2u);
    // The middle wheel at index 1 shows that absent names leave no empty slots and that the front
    // wheel is listed before it.
    EXPECT_EQ(plain->Wheels()[1]->GetGameObject().Name(), "Wheel_MR");
}

TEST_F(CarEffectsTest, AReusedCarKeepsItsEffectsAndFindsItsWheelsAgain) {
    const auto trails = fx->Trails().size(), gas = fx->TailGas().size(), lights = fx->Lights().size();
    eng::GameObject* drift = fx->DriftEffect();
    // This call passes false where the set-up passed true, and still nothing already made is
    // dropped or doubled. The same drift object must come back, and the wheel list is filled anew:
    // appending would give 8 entries, not 4.
    fx->InitEffects(CarCfg{}, false);
    EXPECT_EQ(fx->Trails().size(), trails);
    EXPECT_EQ(fx->TailGas().size(), gas);
    EXPECT_EQ(fx->Lights().size(), lights);
    EXPECT_EQ(fx->DriftEffect(), drift);
    EXPECT_EQ(fx->Wheels().size(), 4u);
}
