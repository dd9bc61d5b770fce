// The race countdown (see UICountDown.h).
#include "race/pages/UICountDown.h"

#include <string>

#include "engine/ui/Text.h"
#include "foundation/SoundMgr.h"
#include "foundation/StartupFlags.h"
#include "foundation/TimerMgr.h"
#include "garage/model/EarningsMgr.h"
#include "race/car/RaceCarMgr.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIProgress.h"
#include "race/world/SceneObjMgr.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

UICountDown::UICountDown() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/CountDown";
}

UICountDown::~UICountDown() {
    if (m_numberTween) m_numberTween.Kill();
}

void UICountDown::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_TimeText = FindWidget<eng::Text>("TimeText");
}

void UICountDown::Active() {
    UIPage::Active();
    if (StartupFlags::Get().isTest) {
        // No countdown, but not from inside the race start that shows this page either: the
        // race counts as running only once that start has returned, and cars started before
        // would stand still. A timer of no time finishes it on the next frame.
        TimerMgr* timers = TimerMgr::Instance();
        if (!timers || !timers->AddTimer(kTimerKey, 0, [life = Life(), this] {
                if (!life.expired()) FinishCountDown();
            }))
            FinishCountDown();
        return;
    }
    DisableInput();
}

void UICountDown::Refresh() {
    if (StartupFlags::Get().isTest) return;  // Active has set the countdown's end already
    m_CurTime = m_MaxTime;
    if (m_TimeText) m_TimeText->SetText(std::to_string(m_CurTime));
    PlayNumberTween();
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimerRepeat(kTimerKey, kTickSeconds, [life = Life(), this] {
            if (!life.expired()) OnCountDownTick();
        });
}

void UICountDown::OnCountDownTick() {
    --m_CurTime;
    if (m_CurTime <= 0) {
        FinishCountDown();
        return;
    }
    ShowNumber();
}

void UICountDown::ShowNumber() {
    PlayNumberTween();
    if (m_TimeText) m_TimeText->SetText(std::to_string(m_CurTime));
}

void UICountDown::PlayNumberTween() {
    if (m_numberTween) m_numberTween.Kill();
    eng::Ref<eng::Text> text = m_TimeText;
    m_numberTween = eng::Tween::Float(2, 1, kPopSeconds, [text](float s) {
                        if (text) text->GetGameObject().GetTransform().SetLocalScale({s, s, s});
                    }).SetEase(eng::Ease::InSine);
    SoundMgr::Instance().Play(SoundType::Start01);
}

void UICountDown::FinishCountDown() {
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimerKey);
    m_CurTime = 0;
    UIPageMgr::ClosePage<UICountDown>();
    UIPageMgr::ShowPage<UIFight>();
    UIPageMgr::ShowPage<UIProgress>();
    RaceCarMgr::Instance().StartPlayAll();
    SceneObjMgr::Instance().StartAll();
}

void UICountDown::DisableInput() {
    UIRoot::EnableEventSystem(false);
    EarningsMgr::RefreshShopBuff();
}
