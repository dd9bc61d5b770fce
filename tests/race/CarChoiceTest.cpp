// The car choice rules: which carousel car is in use, locked or choosable, and a choice carried
// into the race after next, when the previous race's car is replaced.
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/CarChoice.h"
#include "tests/race/RaceWorldFixture.h"

namespace {

// Every test starts with car 2 in use and 5 as the highest open car id. These two values decide
// what each page below reports, so changing one shifts the expected cases.
class CarChoiceTest : public RaceWorldTest {
protected:
    void SetUp() override {
        RaceWorldTest::SetUp();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->SetiMaxLockedCarId(5);
        state->iCurUsedCarId = 2;
        game->UsePlayer(state);
        game->AddTimerHost();
    }
};

TEST_F(CarChoiceTest, PagesAreCarsInUseLockedOrChoosable) {
    struct Case {
        int page;
        int car;
        bool current, locked, canSelect;
    };
    // Pages count from 0 and car ids from 1, so page 4 is car 5. The limit is inclusive: car 5 can
    // still be chosen, and car 6 on page 5 is the first locked one. The car in use is not locked,
    // yet CanSelect refuses it as well.
    for (const Case& c : std::vector<Case>{{0, 1, false, false, true},
                                           {1, 2, true, false, false},
                                           {4, 5, false, false, true},
                                           {5, 6, false, true, false},
                                           {30, 31, false, true, false}}) {
        const CarChoice choice = CarChoice::AtPage(c.page);
        EXPECT_EQ(choice.curCarId, c.car) << c.page;
        EXPECT_EQ(choice.isCurrent, c.current) << c.page;
        EXPECT_EQ(choice.isLocked, c.locked) << c.page;
        EXPECT_EQ(choice.CanSelect(), c.canSelect) << c.page;
    }
}

TEST_F(CarChoiceTest, AChoiceIsSentAndRacedInTheRaceAfterTheCurrentOne) {
    std::vector<int> sent;
    Subscription listen =
        MessageMgr::Listen(MessageKeys::SelectCars, [&sent](int id) { sent.push_back(id); });
    RaceMgr* race = RaceMgr::Inst();
    race->StartNormal();
    game->Step(2);
    ASSERT_NE(RaceCarMgr::Instance().GetCurCar(), nullptr);
    EXPECT_EQ(RaceCarMgr::Instance().GetCurCar()->GetGameObject().Name(),
              ConfigMgr::GetInstance().GetCar(2).model);

    // Page 6 is car 7, above the limit of 5. The refusal must also stay silent: `sent` is compared
    // as a whole below, so a message from this call would show up as an extra entry.
    EXPECT_FALSE(CarChoice::AtPage(6).Select());  // locked
    EXPECT_TRUE(CarChoice::AtPage(4).Select());
    EXPECT_EQ(PlayerDataHolder::Get().iCurUsedCarId, 5);
    EXPECT_EQ(sent, std::vector<int>{5});

    // The choice takes effect when a race starts, so it needs a stop and a fresh start to show.
    race->Stop();
    race->StartNormal();
    game->Step(2);
    ASSERT_NE(RaceCarMgr::Instance().GetCurCar(), nullptr);
    EXPECT_EQ(RaceCarMgr::Instance().GetCurCar()->GetGameObject().Name(),
              ConfigMgr::GetInstance().GetCar(5).model);
}

}  // namespace
