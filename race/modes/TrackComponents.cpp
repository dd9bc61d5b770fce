/*
 * Ties each component's name to its C++ type in the shared registry, so that a component can be
 * made from its name alone; the strings are the lookup keys and must stay the same when a class is
 * renamed.
 */
#include "race/modes/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "race/car/CarWheel.h"
#include "race/car/PlanShadowItem.h"
#include "race/car/RaceCarEffects.h"
#include "race/track/RoadItem.h"
#include "race/world/BillBoard.h"
#include "race/world/SceneObjCoin.h"
#include "race/world/SceneObjEffect.h"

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
