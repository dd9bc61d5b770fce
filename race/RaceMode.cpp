#include "race/RaceMode.h"

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "foundation/StartupFlags.h"
#include "race/CameraMgr.h"
#include "race/CarControl.h"
#include "race/RaceCarEffects.h"
#include "race/RaceCarMgr.h"
#include "race/RacePageLinks.h"
#include "race/WeatherMgr.h"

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
    RacePageLinks::Show(RacePageLinks::Get().showCountDown, RacePageLinks::UICountDown);
}

void RaceMode::OnRaceStart(bool isRestart) {
    RaceCarMgr& cars = RaceCarMgr::Instance();
    if (StartupFlags::Get().isTest)
        cars.CreateTestCar(PlayerDataHolder::Get().iCurUsedCarId);
    else
        cars.CreatePlayerCar(isRestart);
    CarControl* car = cars.GetCurCar();
    // The player car shows its effects from its first frame on.
    if (car && !car->GetGameObject().GetComponent<CarEffects>()) {
        auto* fx = car->GetGameObject().AddComponent<RaceCarEffects>();
        fx->InitEffects(car->CurDesc(), true);
        fx->EnableLight(WeatherMgr::Instance().Lightintensity <= WeatherMgr::kCarLightIntensity);
    }
    cars.ResetPlayerCar(isRestart);
    if (CameraMgr* cam = CameraMgr::Inst()) cam->ChangeRunState();
    m_CarControl = car;
}
