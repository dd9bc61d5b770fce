/*
 * Runs the steps of a race mode on the map creator it owns. Start and revive prepare the map first
 * and then switch the camera to running; continuing reapplies the weather and shows the countdown.
 */
#include "race/RaceMode.h"

#include "race/CameraMgr.h"
#include "race/RacePageLinks.h"

RaceMode::RaceMode(std::unique_ptr<MapCreator> creator) : mapCreator(std::move(creator)) {}

RaceMode::~RaceMode() = default;

void RaceMode::StartMode() {
    mapCreator->InitMap();
    OnRaceStart(false);
}

void RaceMode::ReviveMode(int deathGridIndex) {
    mapCreator->ReviveMap(deathGridIndex);
    OnRaceStart(true);
}

void RaceMode::ClearMode() {
    mapCreator->ClearMap();
}

void RaceMode::ContinueRace() {
    mapCreator->ApplyMapWeather();
    RacePageLinks::Call(RacePageLinks::Get().showCountDown, "UICountDown");
}

void RaceMode::OnRaceStart(bool isRestart) {
    (void)isRestart;
    if (CameraMgr* cam = CameraMgr::Inst()) cam->ChangeRunState();
}
