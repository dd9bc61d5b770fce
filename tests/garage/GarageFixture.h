// A fresh garage world per test: the game harness (a game context of its own, 720 x 1280, with a
// manual local clock over the packaged assets), every packaged table loaded (a test may replace
// tables with small fixtures before the main page loads), a player state past the tutorial and a
// timer manager.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "engine/render/RenderComponents.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FoundationComponents.h"
#include "foundation/GuideHooks.h"
#include "foundation/MessageMgr.h"
#include "foundation/ObjectPool.h"
#include "foundation/PoolHelper.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"
#include "game/GameScenes.h"
#include "game/LoadingMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/ItemDrag.h"
#include "garage/model/MergeCarMgr.h"
#include "garage/model/ShopMgr.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "tests/common/GameHarness.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

// Builds a small table text: header, then rows (cells by position).
inline std::string MakeRows(const std::vector<std::string>& header,
                            const std::vector<std::vector<std::string>>& rows) {
    std::string t;
    for (size_t i = 0; i < header.size(); ++i) t += (i ? "\t" : "") + header[i];
    t += "\n";
    for (const auto& r : rows) {
        for (size_t i = 0; i < r.size(); ++i) t += (i ? "\t" : "") + r[i];
        t += "\n";
    }
    return t;
}

class GarageTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
        clock = game->ClockPtr();
        game->LoadTables();
        auto state = std::make_shared<PlayerData>();
        state->iGuideId = GuideId::Complete;
        state->SetLastOffLineTime(clock->Now());
        state->IsCompleteTrashGuide = true;
        game->UsePlayer(state);
        game->AddTimerHost();
    }
    void TearDown() override {
        rt = nullptr;
        game.reset();
    }

    // Replaces a packaged table by a fixture text.
    void UseTable(const std::string& name, const std::string& text) {
        TableReader::RemoveTable(name);
        TableReader::LoadFromText(text, name);
        ConfigMgr::ResetForTests();
    }
    // Sets one "conf" value (the rest of the packaged table kept).
    void SetConf(const std::string& key, const std::string& value) {
        std::string text = "key\tvalue\n" + key + "\t" + value + "\n";
        const TableData* t = TableReader::GetTable("conf");
        const int rows = TableReader::GetRowCount("conf");
        for (int r = 0; r < rows; ++r) {
            std::string k = TableReader::GetString("conf", r, "key");
            if (k == key) continue;
            text += k + "\t" + TableReader::GetString("conf", r, "value") + "\n";
        }
        (void)t;
        UseTable("conf", text);
    }

    PlayerData& Player() { return PlayerDataHolder::Get(); }
    eng::UiSystem& Ui() { return rt->Module<eng::UiSystem>(); }
    UIGameMain* ShowMain() {
        UIGameMain* page = UIPageMgr::ShowPage<UIGameMain>();
        Step();
        return page;
    }
    MergeCarMgr& Grid() { return *UIGameMain::Instance()->m_MergeCarMgr; }
    GunItem* Slot(int i) { return Grid().GetItems().at(size_t(i)); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            rt->Step(kDt);
            if (UIGameMain::Instance()) UIGameMain::Instance()->Tick(kDt);
        }
    }
    void StepSeconds(double seconds) { Step(int(seconds * 60.0 + 0.5)); }

    // Records the keys sent on the bus among `keys`, in order.
    void RecordKeys(const std::vector<const char*>& keys) {
        for (const char* k : keys) {
            std::string key = k;
            MessageMgr::AddListener(k, this, "rec0", [this, key]() { sent.push_back(key); });
            MessageMgr::AddListener(k, this, "rec1", [this, key](int) { sent.push_back(key); });
            MessageMgr::AddListener(k, this, "rec2", [this, key](int, int) { sent.push_back(key); });
        }
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
    std::shared_ptr<eng::ManualClock> clock;
    std::vector<std::string> sent;
};
