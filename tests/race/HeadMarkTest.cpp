// The mark over the player's car: spawned for the player car of a match race only, a pooled
// copy of the "CarHeadInfo" template under "CarHeadInfoRoot", following the car and turned as
// the camera is, given back at the race end and reused by the next match race.
#include <memory>

#include "data/PlayerDataHolder.h"
#include "engine/ui/Text.h"
#include "race/car/CarControl.h"
#include "race/car/CarHeadInfoMgr.h"
#include "race/car/RaceCarMgr.h"
#include "race/world/BillBoard.h"
#include "tests/race/RaceWorldFixture.h"

namespace {

class HeadMarkTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        game->UsePlayer(state);
        game->AddTimerHost();
        race = RaceMgr::Inst();
    }
    // The marks shown under the root (the inactive template and idle copies aside).
    int ShownMarks() {
        eng::GameObject* root = Obj(CarHeadInfoMgr::kRootName);
        int n = 0;
        for (int i = 0; root && i < root->ChildCount(); ++i) n += root->Child(i)->ActiveSelf() ? 1 : 0;
        return n;
    }
    CarControl* Car() { return RaceCarMgr::Instance().GetCurCar(); }

    RaceMgr* race = nullptr;
};

TEST_F(HeadMarkTest, OnlyTheMatchRacePlayerCarHasAMarkThatFollowsItAndFacesTheCamera) {
    race->StartNormal();
    game->Step(2);
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(Car()->BillBoardTrans(), nullptr);
    EXPECT_EQ(ShownMarks(), 0);

    race->Stop();
    race->StartAINormal();
    game->Step(2);
    ASSERT_NE(Car(), nullptr);
    eng::GameObject* mark = Car()->BillBoardTrans();
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(ShownMarks(), 1);
    EXPECT_EQ(mark->Parent(), Obj(CarHeadInfoMgr::kRootName));
    EXPECT_TRUE(mark->ActiveInHierarchy());
    EXPECT_EQ(mark->GetComponentInChildren<eng::Text>(), nullptr);  // a mark, no words
    ASSERT_NE(mark->GetComponent<BillBoard>(), nullptr);

    // The car moves and turns; the mark keeps to the car's position, not its turn.
    Car()->GetTransform().SetPosition({12, 0.5f, -40});
    Car()->GetTransform().SetLocalEulerAngles({0, 270, 0});
    game->Step(1);
    // It took the car's place after the frame's updates; the physics step after them may have
    // let the car settle by a frame's fall since.
    EXPECT_TRUE(Near(mark->GetTransform().Position(), Car()->GetTransform().Position(), 0.05f));
    EXPECT_TRUE(Near(mark->GetTransform().Position(), {12, 0.5f, -40}, 0.05f));
    const glm::quat cam = MainCamera()->GetTransform().Rotation();
    EXPECT_NEAR(std::abs(glm::dot(mark->GetTransform().Rotation(), cam)), 1.0f, 1e-4f);
}

TEST_F(HeadMarkTest, TheRaceEndGivesTheMarkBackAndTheNextMatchReusesIt) {
    race->StartAINormal();
    game->Step(2);
    ASSERT_NE(Car(), nullptr);
    eng::GameObject* first = Car()->BillBoardTrans();
    ASSERT_NE(first, nullptr);
    Car()->EndRace(false);  // the decided race, as after a loss
    EXPECT_EQ(Car()->BillBoardTrans(), nullptr);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(ShownMarks(), 0);

    race->Stop();
    race->StartAINormal();
    game->Step(2);
    ASSERT_NE(Car(), nullptr);
    EXPECT_EQ(Car()->BillBoardTrans(), first);
    EXPECT_EQ(ShownMarks(), 1);

    // A new race that replaces the car without an end (a restart) leaves no mark behind.
    race->Stop();
    race->StartNormal();
    game->Step(2);
    EXPECT_EQ(ShownMarks(), 0);
}

}  // namespace
