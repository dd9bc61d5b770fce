// The car choice rules (see CarChoice.h).
#include "race/modes/CarChoice.h"

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"

// Page 2 is car 3; with 3 as the highest unlocked car it is open, and page 3 (car 4) is locked.
CarChoice CarChoice::AtPage(int page) {
    const PlayerData& player = PlayerDataHolder::Get();
    CarChoice c;
    c.curCarId = page + 1;
    c.isCurrent = c.curCarId == player.iCurUsedCarId;
    c.isLocked = c.curCarId > player.iMaxLockedCarId();
    return c;
}

bool CarChoice::Select() {
    if (!CanSelect()) return false;
    // Stored before the message goes out, so a receiver that reads the player data finds the new
    // car.
    PlayerDataHolder::Get().iCurUsedCarId = curCarId;
    eng::Log::Info("[SelectCar] car " + std::to_string(curCarId) + " chosen for races");
    MessageMgr::Send(MessageKeys::SelectCars, curCarId);
    return true;
}
