#include "race/TrackComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "race/RoadItem.h"

void RegisterTrackComponents() {
    auto& r = eng::ComponentRegistry::Instance();
    r.Add<RoadItem>("RoadItem");
    r.Add<RoadFinish>("RoadFinish");
}
