/*
 * Enters the track and car components in the engine's component registry under string names. The
 * strings are separate from the class names, so renaming a class in code alone leaves its
 * registered name as it was.
 */
#include "race/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "race/BillBoard.h"
#include "race/CarWheel.h"
#include "race/PlanShadowItem.h"
#include "race/RaceCarEffects.h"
#include "race/RoadItem.h"
#include "race/SceneObjCoin.h"
#include "race/SceneObjEffect.h"

void RegisterTrackComponents() {
    auto& r = eng::ComponentRegistry::Instance();
    r.Add<RoadItem>("RoadItem");
    r.Add<RoadFinish>("RoadFinish");
    r.Add<SceneObjCoin>("SceneObjCoin");
    r.Add<SceneObjEffect>("SceneObjEffect");
    r.Add<CarWheel>("CarWheel");
    r.Add<BillBoard>("BillBoard");
    r.Add<PlanShadowItem>("PlanShadowItem");
    r.Add<RaceCarEffects>("RaceCarEffects");
}
