// Road-piece component and the resource loader's piece set-up (see RoadItem.h).
#include "race/track/RoadItem.h"

#include "engine/core/GameObject.h"
#include "foundation/ResourceMgr.h"

void RoadItem::Serialize(eng::Archive& ar) {
    Component::Serialize(ar);
    ar("type", type);
}

void RoadItem::InstallPieceSetup() {
    ResourceMgr::SetRoadPieceSetup([](eng::GameObject* piece, const std::string& name) {
        piece->GetOrAddComponent<RoadItem>()->type = name;
    });
}
