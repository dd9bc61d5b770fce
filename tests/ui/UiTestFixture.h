// A fresh game-UI world for each test: a 720 x 1280 runtime over the packaged assets, the "conf"
// table and a fresh player state loaded, a timer manager on a start-up object, and every UI and
// foundation singleton reset before and after.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/res/Resources.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiSystem.h"
#include "foundation/MessageMgr.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/startup/GameReset.h"
#include "foundation/startup/GameScenes.h"
#include "foundation/startup/LoadingMgr.h"
#include "services/AdsManager.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "services/ThirdPartNotifacation.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIBind.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

inline void ResetGameUiSingletons() {
    ResetGameSingletons();
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameUiSingletons();
        eng::Resources::UseFileStore(std::string(DRIFT_SOURCE_DIR) + "/assets");
        rt = std::make_unique<eng::Runtime>();
        rt->SetScreenSize(720, 1280);
        eng::RegisterUiComponents();
        RegisterGameUiComponents();
        ConfigMgr::GetInstance().LoadConfTable([] {});
        PlayerDataHolder::Refresh(std::make_shared<PlayerData>());
        eng::GameObject* host = eng::GameObject::Create("Startup");
        host->AddComponent<TimerMgr>();
        host->SetSurvivesSceneLoad(true);
    }
    void TearDown() override {
        ResetGameUiSingletons();
        rt.reset();
        ResetGameUiSingletons();
    }

    PlayerData& Player() { return PlayerDataHolder::Get(); }
    eng::UiSystem& Ui() { return rt->Module<eng::UiSystem>(); }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt->Step(kDt);
    }
    void StepSeconds(double seconds) { Step(int(seconds * 60.0 + 0.5)); }
    // Steps until `done` holds or `maxSeconds` have run; true when it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60.0); ++i) {
            if (done()) return true;
            rt->Step(kDt);
        }
        return done();
    }
    // Pages load templates from JSON given here; other paths fall through to the assets.
    void UseTemplate(const std::string& path, nlohmann::json tree) {
        m_templates[path] = std::move(tree);
        UIBind::isBind = true;
        UIPageMgr::delegateSyncLoadUI = [this](const std::string& p) -> UIPageMgr::TemplatePtr {
            auto it = m_templates.find(p);
            if (it == m_templates.end()) return eng::Resources::LoadTemplate(p);
            auto tpl = std::make_shared<eng::Template>();
            tpl->path = p;
            tpl->tree = it->second;
            return tpl;
        };
    }
    void Tap(glm::vec2 screen) {
        Ui().PointerDown(0, screen);
        Step();
        Ui().PointerUp(0, screen);
        Step();
    }

    static constexpr float kDt = 1.0f / 60.0f;
    std::unique_ptr<eng::Runtime> rt;
    std::map<std::string, nlohmann::json> m_templates;
};
