// The loading page and its chain of preloads.
#include "game/UILoading.h"

#include <cstdio>

#include "data/ConfigMgr.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/MessageMgr.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/SoundMgr.h"
#include "foundation/TextFormat.h"
#include "game/LoadingMgr.h"
#include "game/SceneMgr.h"
#include "game/StartupHooks.h"

// Drives the start-up loading as a chain of callbacks: OnLoaded starts the table routine, and each
// stage's handler adds one to the shared m_CurCount and starts the next stage when the running
// total reaches the sum of the counts so far. The routines run on LoadingMgr's host rather than on
// the page, so their callbacks test a life token before they touch it. The last texture and the
// time-out message both end in LoadScene, where a flag held by LoadingMgr lets one of them
// through.
UILoading::UILoading() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UILoading";
}

UILoading::~UILoading() = default;

void UILoading::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_timeOut = MessageMgr::Listen(MessageKeys::LoadSceneTimeOut, this, &UILoading::LoadScene);
    m_Slider = FindWidget<eng::Slider>("Slider");
    m_AlertText = FindWidget<eng::Text>("AlertText");
    m_ValueText = FindWidget<eng::Text>("Slider/FillArea/ValueText");
    m_TitleImage = FindWidget<eng::Image>("title");
    m_VersionText = FindWidget<eng::Text>("versions");
    if (m_Slider) m_Slider->SetValue(0);
    const int region = SaveTool::GetLanguageRegion();
    eng::Runtime* rt = eng::Runtime::Current();
    const std::string version = rt ? rt->Device().appVersion : std::string();
    if (m_VersionText)
        m_VersionText->SetText(TextFormat::Format(region == 1 ? "版本号:{0}" : "v:{0}", {version}));

    m_CurCount = 0;
    TableCount = int(ConfigMgr::TableNameList.size());
    SoundCount = 10;
    EffectCount = 27;
    TextureCount = 20;
    // 58 is the 10 sounds, 27 effects and 20 textures plus one extra step. With 30 tables the
    // maximum is 88 and the last texture brings the count to 87, so the bar ends at 98.86%.
    m_MaxCount = m_MaxCount + TableCount + 58;
    eng::Log::Info("m_MaxCount=" + std::to_string(m_MaxCount));
    eng::Log::Info("加载数据表。。。");
    // A failed required table is handled before the life token is looked at, so it stops the
    // start-up even when the page is gone.
    if (eng::Component* host = LoadingMgr::RoutineHost())
        host->StartRoutine(ConfigMgr::LoadAllTables([this, life = Life()](const ConfigMgr::TableLoad& table) {
            // A table that failed was logged; only a required one stops the start-up (and the
            // routine), any other counts as settled so that the chain goes on.
            if (!table.ok && table.Required())
                LoadingMgr::StopForTable(table.name, table.error);
            else if (!life.expired())
                OnTableLoaded();
        }));
    if (m_AlertText) m_AlertText->SetText(region == 1 ? "加载中..." : "Loading...");
}

void UILoading::Refresh() {
    if (!m_TitleImage) return;
    m_TitleImage->SetSprite(LoadingMgr::CurLanguageType() == LanguageType::Chinese
                                ? "UIAtlas/Loading/loading_ch"
                                : "UIAtlas/Loading/loading_en");
    m_TitleImage->SetNativeSize();
}

void UILoading::UpdateProgress() {
    // A maximum of zero would divide by zero, so the bar shows 0 in that case.
    const float value = m_MaxCount > 0 ? float(m_CurCount) / float(m_MaxCount) : 0.0f;
    if (m_Slider) m_Slider->SetValue(value);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", double(value) * 100.0);
    if (m_ValueText) m_ValueText->SetText(buf);
}

void UILoading::OnTableLoaded() {
    ++m_CurCount;
    // Equality makes the next stage start once: with 30 tables the 30th report starts the sounds,
    // and the 31st is already a sound.
    if (m_CurCount == TableCount) {
        StartupHooks::TablesLoaded();
        eng::Log::Info("加载声音。。。");
        if (eng::Component* host = LoadingMgr::RoutineHost())
            host->StartRoutine(SoundMgr::PreloadSounds([this, life = Life()]() {
                if (!life.expired()) OnSoundLoaded();
            }));
    }
    UpdateProgress();
}

void UILoading::OnSoundLoaded() {
    ++m_CurCount;
    // The count is not reset between stages, so this is a running total: 30 tables and 10 sounds
    // give 40. Fewer than SoundCount reports would leave the effects unstarted.
    if (m_CurCount == TableCount + SoundCount) {
        eng::Log::Info("加载特效。。。");
        if (eng::Component* host = LoadingMgr::RoutineHost())
            host->StartRoutine(ResourceMgr::PreloadEffects([this, life = Life()]() {
                if (!life.expired()) OnEffectLoaded();
            }));
    }
    UpdateProgress();
}

void UILoading::OnEffectLoaded() {
    ++m_CurCount;
    if (m_CurCount == TableCount + SoundCount + EffectCount) {
        eng::Log::Info("加载路贴图。。。");
        if (eng::Component* host = LoadingMgr::RoutineHost())
            host->StartRoutine(ResourceMgr::PreloadRoadTextures([this, life = Life()]() {
                if (!life.expired()) OnTextureLoaded();
            }));
    }
    UpdateProgress();
}

void UILoading::OnTextureLoaded() {
    ++m_CurCount;
    if (m_CurCount == TableCount + SoundCount + EffectCount + TextureCount) {
        eng::Log::Info("加载完毕。。。");
        LoadScene();
    }
    UpdateProgress();
}

void UILoading::LoadScene() {
    eng::Log::Info(std::string(" LoadScene IsLoadCompleteScene=") +
                   (LoadingMgr::IsLoadCompleteScene() ? "True" : "False"));
    if (LoadingMgr::IsLoadCompleteScene()) return;
    // Set when the load is requested, not when it is done, so a time-out that arrives while the
    // scene is loading returns above instead of requesting it again.
    LoadingMgr::IsLoadCompleteScene() = true;
    if (SceneMgr* sm = SceneMgr::Inst())
        sm->LoadSceneAsync(kGameScene, [this, life = Life()]() {
            if (!life.expired()) OnSceneLoaded();
        });
}

void UILoading::OnSceneLoaded() {
    eng::Log::Info("加载场景完毕。。。");
    StartupHooks::SceneLoaded();
}
