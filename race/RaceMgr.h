// RaceMgr: the scene component that says whether a race runs and which kind. The game scene
// creates it on its own object "RaceMgr"; the race flow arrives with the racing feature.
#pragma once
#include "engine/core/Component.h"

class RaceMgr : public eng::Component {
public:
    static RaceMgr* Inst() { return s_inst; }
    void OnCreated() override { s_inst = this; }
    void OnDestroyed() override {
        if (s_inst == this) s_inst = nullptr;
    }

private:
    static inline RaceMgr* s_inst = nullptr;
};
