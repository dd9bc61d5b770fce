/*
 * Drives one pass through the tutorial as a chain of waits and inputs, each of which must succeed
 * before the next is tried. The race in the middle is stepped frame by frame with the turns timed
 * from the track's grids, and the rest waits for an object to appear and then acts on it.
 */
#include "tests/common/TutorialRun.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "race/car/CarControl.h"
#include "race/car/RaceCarMgr.h"
#include "race/modes/RaceMgr.h"
#include "race/pages/UIGuideFight.h"
#include "tests/common/GameHarness.h"
#include "tests/common/StageAutoDrive.h"
#include "ui/UIPageMgr.h"

namespace {

// Looked up afresh at each use and tested for null, as there may be no current car.
CarControl* Car() {
    return RaceCarMgr::Instance().GetCurCar();
}

}  // namespace

bool PlayTheTutorialThrough(GameHarness& game, std::string& failure) {
    eng::test::Harness& drive = game.Drive();
    auto shown = [&](const char* path) { return drive.Input().FindObject(path) != nullptr; };
    auto step = [&](bool ok, const char* what) {
        // Only the first failed step is kept, so `failure` must come in empty or its old text
        // stays.
        if (!ok && failure.empty()) failure = what;
        return ok;
    };
    if (!step(drive.Tap("*/otherPar/btnFight"), "the lifted race button")) return false;
    UIGuideFight* page = nullptr;
    if (!step(game.StepUntil(
                  [&] {
                      // The page may not exist yet, so it is fetched again on each check until its
                      // button can be pressed.
                      page = UIPageMgr::Get<UIGuideFight>();
                      return page && page->IsShowing() && page->m_FightBtn &&
                             page->m_FightBtn->Interactable();
                  },
                  10),
              "the tutorial race page's Play button"))
        return false;
    drive.Tap("*/UIGuideFight/FightButton");
    if (!step(game.StepUntil([] { return Car() && Car()->State() == CarState::Move; }, 10), "the race start"))
        return false;
    // The grids are read only after the car moves, when the race's road is there to take the turns
    // from.
    StageAutoDrive atTheTurns(*RaceMgr::Inst()->RoadGrids());
    // The loop ends at the finish, on a crash, when the car is gone or after 7200 frames; the step
    // below accepts only the finish.
    for (int frame = 0; frame < 60 * 120 && Car() && !Car()->isFinish() && !Car()->isDie(); ++frame) {
        // The button changes before the step, so that this frame already sees it.
        atTheTurns.Frame(*Car(), drive);
        game.Step();
    }
    if (!step(Car() && Car()->isFinish(), "the finish of the first race")) return false;
    const char* collect = "*/EndFight/Content/Group_V/RewardBtn";
    if (!step(game.StepUntil([&] { return shown(collect); }, 20) && drive.Tap(collect),
              "the end page's collect"))
        return false;
    const char* buy = "*/otherPar/btnOneKeyBuy";
    if (!step(game.StepUntil([&] { return shown(buy); }, 10) && drive.Tap(buy), "the lifted buy button"))
        return false;
    if (!step(game.StepUntil([&] { return shown("*/otherPar/1/gun_Icon"); }, 2) &&
                  drive.Drag("*/otherPar/0/gun_Icon", "*/otherPar/1/gun_Icon", 0.6),
              "the lifted pair"))
        return false;
    return step(game.StepUntil([] { return PlayerDataHolder::Get().iGuideId == GuideId::Complete; }, 2),
                "the tutorial's end");
}
