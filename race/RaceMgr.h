// RaceMgr: the scene component that says whether a race runs and which kind. The game scene
// creates it on its own object "RaceMgr" (after the world's "MapRoot"); it makes the road-piece
// pool that every track shares, and when it starts it adds the race camera (CameraMgr) to that
// object. The race flow arrives with the racing feature.
#pragma once
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "race/CameraMgr.h"
#include "race/GridBuffer.h"

class RaceMgr : public eng::Component {
public:
    static RaceMgr* Inst() { return InstanceOf<RaceMgr>::Get(); }
    // A race runs (from its start to its stop; also while the countdown shows).
    bool IsPlaying = false;

    // The road-piece pool, made with the component and shared by all tracks.
    GridBuffer& gridBuffer() { return *m_gridBuffer; }

    void OnCreated() override {
        InstanceOf<RaceMgr>::Set(this);
        m_gridBuffer = std::make_unique<GridBuffer>();
    }
    void OnStart() override {
        if (!GetGameObject().GetComponent<CameraMgr>()) GetGameObject().AddComponent<CameraMgr>();
    }
    void OnDestroyed() override {
        m_gridBuffer.reset();
        InstanceOf<RaceMgr>::Clear(this);
    }

private:
    std::unique_ptr<GridBuffer> m_gridBuffer;
};
