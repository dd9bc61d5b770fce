// The race camera: the garage pose, the follow offset that looks 4 units ahead of the car, the
// follow while a race runs (never below height 0), the 1.4 s finish swing (from the angles read
// back in [0, 360), once per race, re-armed by the next race pose) and the sky colour fades.
#include <cmath>

#include "tests/race/RaceWorldFixture.h"

namespace {

TEST_F(RaceWorldTest, CameraStartsInTheGaragePoseAndItsRaceOffsetLooksFourUnitsAheadOfTheCar) {
    CameraMgr* cam = CameraMgr::Inst();
    eng::Transform& t = Obj("Camera", "MainCamera")->GetTransform();
    EXPECT_EQ(cam->CameraObject(), Obj("Camera", "MainCamera"));
    EXPECT_TRUE(Near(t.LocalPosition(), {-3.77f, 2.3f, 4.7f}));
    EXPECT_TRUE(Near(t.LocalEulerAngles(), {40, 48, 0}, 1e-2f));
    EXPECT_TRUE(Near(cam->Run_Pos_Offset, {12.878f, 20, 12.878f}, 2e-3f));

    // In the race pose the line of sight meets the car's height 4 units ahead along the heading.
    StandInCar* car = AddCar({-7, 1.5f, -40});
    cam->SetTarget(car);
    cam->ChangeRunState();
    EXPECT_TRUE(Near(t.Position(), glm::vec3(-7, 1.5f, -40) + cam->Run_Pos_Offset));
    EXPECT_TRUE(Near(t.EulerAngles(), {42, 225, 0}, 1e-2f));
    const glm::vec3 f = t.Forward();
    const float s = (t.Position().y - 1.5f) / -f.y;
    const glm::vec3 seen = t.Position() + f * s;
    const float heading = -135.0f * 3.1415927f / 180.0f;
    EXPECT_TRUE(Near(seen, glm::vec3(-7 + 4 * std::sin(heading), 1.5f, -40 + 4 * std::cos(heading)), 1e-2f));

    cam->ChangeUIState();
    EXPECT_TRUE(Near(t.LocalPosition(), {-3.77f, 2.3f, 4.7f}));
}

TEST_F(RaceWorldTest, CameraFollowsTheCarOnlyWhileARaceRunsAndNeverDivesBelowHeightZero) {
    CameraMgr* cam = CameraMgr::Inst();
    eng::Transform& t = Obj("Camera", "MainCamera")->GetTransform();
    StandInCar* car = AddCar({0, 0.5f, -10});
    cam->SetTarget(car);
    cam->ChangeRunState();
    const glm::vec3 start = t.Position();

    car->GetTransform().SetPosition({0, 0.5f, -30});
    game->Step(3);
    EXPECT_TRUE(Near(t.Position(), start));  // no race: the camera stays

    RaceMgr::Inst()->IsPlaying = true;
    game->Step(1);
    EXPECT_TRUE(Near(t.Position(), glm::vec3(0, 0.5f, -30) + cam->Run_Pos_Offset));
    car->GetTransform().SetPosition({-12, -6, -44});  // fallen off the road
    game->Step(1);
    EXPECT_TRUE(Near(t.Position(), glm::vec3(-12, 0, -44) + cam->Run_Pos_Offset));

    // A car that is gone leaves the camera where it was.
    eng::GameObject::Destroy(&car->GetGameObject());
    game->Step(2);
    EXPECT_EQ(cam->Target(), nullptr);
    EXPECT_TRUE(Near(t.Position(), glm::vec3(-12, 0, -44) + cam->Run_Pos_Offset));
}

TEST_F(RaceWorldTest, FinishSwingTurnsFromTheReadBackAnglesInOnePointFourSecondsOncePerRace) {
    CameraMgr* cam = CameraMgr::Inst();
    eng::Transform& t = Obj("Camera", "MainCamera")->GetTransform();
    StandInCar* car = AddCar({-20, 0, -60});
    cam->SetTarget(car);
    cam->ChangeRunState();
    RaceMgr::Inst()->IsPlaying = true;
    const glm::vec3 run = cam->Run_Pos_Offset;
    const glm::vec3 end{run.x - 17, 2.8f, run.z - 0.3f};

    car->finished = true;
    float minYaw = 360, maxYaw = 0;
    for (int i = 0; i < 42; ++i) {  // 0.7 s
        game->Step(1);
        minYaw = std::min(minYaw, t.EulerAngles().y);
        maxYaw = std::max(maxYaw, t.EulerAngles().y);
    }
    EXPECT_TRUE(cam->isVictoryStart);
    // Half the time on an ease-out quadratic curve is three quarters of the way: the heading
    // read back as 225 turns down to 162, never the long way round from -135.
    EXPECT_NEAR(t.EulerAngles().y, 225 + (162 - 225) * 0.75f, 0.6f);
    EXPECT_NEAR(t.EulerAngles().x, 42 + (8 - 42) * 0.75f, 0.6f);
    EXPECT_GE(minYaw, 162 - 0.01f);
    EXPECT_LE(maxYaw, 225 + 0.01f);
    EXPECT_TRUE(Near(cam->m_runPos, run + (end - run) * 0.75f, 0.1f));

    game->StepSeconds(0.75);
    EXPECT_TRUE(Near(t.EulerAngles(), {8, 162, 0}, 1e-2f));
    EXPECT_TRUE(Near(cam->m_runPos, end));
    EXPECT_TRUE(Near(t.Position(), glm::vec3(-20, 0, -60) + end));

    // The car still finished: no second swing.
    game->StepSeconds(1.0);
    EXPECT_TRUE(Near(cam->m_runPos, end));

    // The next race pose re-arms it.
    cam->ChangeRunState();
    EXPECT_FALSE(cam->isVictoryStart);
    EXPECT_TRUE(Near(cam->m_runPos, run));
    EXPECT_TRUE(Near(t.EulerAngles(), {42, 225, 0}, 1e-2f));
    game->StepSeconds(1.5);
    EXPECT_TRUE(Near(cam->m_runPos, end));
}

TEST_F(RaceWorldTest, SkyColourSetsAtOnceOrFadesInThreeSecondsAndANewFadeStartsFromTheCurrentColour) {
    CameraMgr* cam = CameraMgr::Inst();
    EXPECT_EQ(cam->CurSkyColor(), MainCamera()->BackgroundColor());  // starts as the scene set it

    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 0}, red{1, 0, 0, 0}, blue{0, 0, 1, 1};
    cam->SetSkyColor(grey, false);
    EXPECT_EQ(MainCamera()->BackgroundColor(), grey);
    cam->SetSkyColor(red, true);
    game->StepSeconds(1.5);
    const glm::vec4 mid = grey + (red - grey) * 0.5f;
    EXPECT_TRUE(Near(MainCamera()->BackgroundColor(), mid, 0.01f));
    cam->SetSkyColor(blue, true);
    game->StepSeconds(1.5);
    EXPECT_TRUE(Near(cam->CurSkyColor(), mid + (blue - mid) * 0.5f, 0.01f));
    game->StepSeconds(1.5);
    EXPECT_TRUE(Near(MainCamera()->BackgroundColor(), blue));

    // Set at once, a fade still running is dropped.
    cam->SetSkyColor(red, true);
    game->Step(10);
    cam->SetSkyColor(grey, false);
    game->StepSeconds(3.1);
    EXPECT_EQ(MainCamera()->BackgroundColor(), grey);

    MainCamera()->SetTargetTexture(7);
    cam->ClearCameraTexture();
    EXPECT_EQ(MainCamera()->TargetTexture(), 0);
}

}  // namespace
