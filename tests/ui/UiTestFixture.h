// A fresh game-UI world for each test: the game harness (a game context of its own over the
// packaged assets, 720 x 1280) with the "conf" table and a fresh player state loaded and a timer
// manager on a start-up object.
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
#include "game/GameScenes.h"
#include "game/LoadingMgr.h"
#include "services/AdsManager.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "services/ThirdPartNotifacation.h"
#include "tests/common/GameHarness.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/TipsMgr.h"
#include "ui/UIBind.h"
#include "ui/UICurrency.h"
#include "ui/UIPageMgr.h"

class UiTest : public ::testing::Test {
protected:
    void SetUp() override {
        game = std::make_unique<GameHarness>();
        rt = &game->Rt();
        game->LoadConf();
        game->UsePlayer(std::make_shared<PlayerData>());
        game->AddTimerHost();
    }
    void TearDown() override {
        rt = nullptr;
        game.reset();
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
        UIBind::isBind() = true;
        UIPageMgr::delegateSyncLoadUI() = [this](const std::string& p) -> UIPageMgr::TemplatePtr {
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
    std::unique_ptr<GameHarness> game;
    eng::Runtime* rt = nullptr;
    std::map<std::string, nlohmann::json> m_templates;
};
