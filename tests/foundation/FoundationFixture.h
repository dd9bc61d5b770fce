// A fresh world for each foundation test: a game context of its own (every manager starts fresh
// and goes with it), a runtime with a manual clock and an in-memory resource store.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/core/Runtime.h"
#include "engine/res/Resources.h"
#include "foundation/CommonTool.h"
#include "foundation/Context.h"
#include "foundation/DeviceInfo.h"
#include "foundation/MessageMgr.h"
#include "foundation/ObjectPool.h"
#include "foundation/PoolHelper.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"

class FoundationTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::ResetCounters();
        eng::Resources::ClearCache();
        ConfigMgr::ServeFoundation();  // as the game wires it
        store = &eng::Resources::UseMemoryStore();
        clock = std::make_shared<eng::ManualClock>(eng::DateTime(2026, 3, 1, 10, 0, 0));
        rt->SetClock(clock);
    }
    void TearDown() override {
        rt.reset();
        SaveTool::WaitForPendingSaves();
        eng::Resources::ResetCounters();
        eng::Resources::ClearCache();
        eng::Resources::UseFileStore(eng::Resources::DefaultAssetRoot());
    }
    // Runs `frames` frames of `dt` seconds.
    void Run(int frames, float dt = 0.25f) {
        for (int i = 0; i < frames; ++i) rt->Step(dt);
    }

    Context ctx;  // first: the runtime goes before the managers
    std::unique_ptr<eng::Runtime> rt = std::make_unique<eng::Runtime>();
    std::shared_ptr<eng::ManualClock> clock;
    eng::MemoryStore* store = nullptr;
};
