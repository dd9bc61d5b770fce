// The way into the level preview and back (see SceneViewLauncher.h).
#include "game/SceneViewLauncher.h"

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/SceneViewTools.h"
#include "garage/main/UIGameMain.h"
#include "progression/tutorial/UIGuide.h"
#include "race/modes/RaceMgr.h"
#include "race/world/CameraMgr.h"

void SceneViewLauncher::Update() {
    const eng::Keyboard* keys = eng::Keyboard::Current();
    if (!keys) return;
    // Whether a preview is open decides which key counts, so F2 does nothing during a preview and
    // Escape does nothing outside one.
    if (m_tools) {
        if (keys->WasReleased(kLeaveKey)) Leave();
    } else if (keys->WasReleased(kOpenKey) && MainPageShown()) {
        Open();
    }
}

void SceneViewLauncher::OnDestroyed() {
    // The preview sits on an object of its own, which would stay in the scene if only this
    // component went.
    if (m_tools) eng::GameObject::Destroy(&m_tools->GetGameObject());
}

bool SceneViewLauncher::MainPageShown() {
    const UIGameMain* main = UIGameMain::Instance();
    const RaceMgr* race = RaceMgr::Inst();
    // A missing race manager counts as no race, while a missing or hidden main page refuses the
    // preview.
    return main && main->gameObject && main->gameObject->ActiveInHierarchy() && !(race && race->IsPlaying);
}

void SceneViewLauncher::Open() {
    eng::Log::Info("scene view: open (Up/Down level, Left/Right stage/match, A/D/W/S camera, Escape back)");
    // Only an overlay that is switched on is remembered, so Leave never shows one that was already
    // off.
    if (UIGuide* guide = UIGuide::instance(); guide && guide->gameObject && guide->gameObject->ActiveSelf()) {
        m_hiddenGuide = guide->gameObject.Get();
        m_hiddenGuide->SetActive(false);
    }
    m_tools = eng::GameObject::Create(kToolObjectName)->AddComponent<SceneViewTools>();
    // ShowLevel sets the builder up itself, so the first level does not wait for the new
    // component's OnStart.
    m_tools->ShowLevel();
}

void SceneViewLauncher::Leave() {
    SceneViewTools* tools = m_tools.Get();
    // The preview does nothing more this frame, whichever of the two updates first.
    tools->SetEnabled(false);
    // This needs the builder, which the preview owns, so it comes before the preview's object is
    // destroyed.
    if (SceneViewMapCreator* creator = tools->MapCreate()) creator->ClearLevel(true);
    if (CameraMgr* camera = CameraMgr::Inst()) camera->ChangeUIState();
    eng::GameObject::Destroy(&tools->GetGameObject());
    m_tools = nullptr;
    if (m_hiddenGuide) m_hiddenGuide->SetActive(true);
    m_hiddenGuide = nullptr;
    eng::Log::Info("scene view: closed, back to the main page");
}
