#include "race/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "race/RoadItem.h"
#include "race/SceneObjCoin.h"
#include "race/SceneObjEffect.h"

void RegisterTrackComponents() {
    auto& r = eng::ComponentRegistry::Instance();
    r.Add<RoadItem>("RoadItem");
    r.Add<RoadFinish>("RoadFinish");
    r.Add<SceneObjCoin>("SceneObjCoin");
    r.Add<SceneObjEffect>("SceneObjEffect");
}
