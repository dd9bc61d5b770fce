// RaceMgr: the scene component that says whether a race runs and which kind. The game scene
// creates it on its own object "RaceMgr"; when it starts it adds the race camera (CameraMgr) to
// that object. The race flow arrives with the racing feature.
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "race/CameraMgr.h"

class RaceMgr : public eng::Component {
public:
    static RaceMgr* Inst() { return InstanceOf<RaceMgr>::Get(); }
    // A race runs (from its start to its stop; also while the countdown shows).
    bool IsPlaying = false;

    void OnCreated() override { InstanceOf<RaceMgr>::Set(this); }
    void OnStart() override {
        if (!GetGameObject().GetComponent<CameraMgr>()) GetGameObject().AddComponent<CameraMgr>();
    }
    void OnDestroyed() override { InstanceOf<RaceMgr>::Clear(this); }
};
