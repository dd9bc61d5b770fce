// RaceMgr: the scene component that says whether a race runs and which kind. The game scene
// creates it on its own object "RaceMgr"; the race flow arrives with the racing feature.
#pragma once
#include "engine/core/Component.h"
#include "foundation/Context.h"

class RaceMgr : public eng::Component {
public:
    static RaceMgr* Inst() { return InstanceOf<RaceMgr>::Get(); }
    void OnCreated() override { InstanceOf<RaceMgr>::Set(this); }
    void OnDestroyed() override { InstanceOf<RaceMgr>::Clear(this); }
};
