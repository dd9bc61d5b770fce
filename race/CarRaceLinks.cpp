/*
 * Reports no running race while there is no race manager.
 */
#include "race/CarRaceLinks.h"

#include "race/RaceMgr.h"

bool CarRaceLinks::IsPlaying() {
    const RaceMgr* race = RaceMgr::Inst();
    return race && race->IsPlaying;
}
