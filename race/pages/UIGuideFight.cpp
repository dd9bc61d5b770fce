// The tutorial's turn hint (see UIGuideFight.h).
#include "race/pages/UIGuideFight.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/TimerMgr.h"
#include "race/modes/RaceMgr.h"
#include "ui/UIPageMgr.h"

// Holds the tutorial's race at a hint until the player taps a button that appears late. OnLoaded
// hides and locks the button and starts a timer; the timer calls FadeIn, whose tween raises the
// alpha in m_Color through ApplyColor and unlocks the button at its end. OnPlay then closes the
// hint and lets the race continue.
UIGuideFight::UIGuideFight() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIGuideFight";
}

UIGuideFight::~UIGuideFight() {
    if (m_fade) m_fade.Kill();
}

void UIGuideFight::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_Color = {1, 1, 1, 0};
    m_FightBtn = BindButton("FightButton", [this](const std::string&) { OnPlay(); });
    if (m_FightBtn) {
        // Alpha 0 only hides the button; this is what keeps it from taking taps.
        m_FightBtn->SetInteractable(false);
        m_FightImage = m_FightBtn->GetGameObject().GetComponent<eng::Image>();
    }
    m_FightText = FindWidget<eng::Text>("FightButton/Text");
    GameTool::SetLocalText(FindWidget<eng::Text>("XinShouZhiDao/Text"), "TrunRight");
    GameTool::SetLocalText(FindWidget<eng::Text>("XinShouZhiDao/Text1"), "TrunLeft");
    GameTool::SetLocalText(m_FightText.Get(), "play");
    // Follows the lookups of both image and text, since ApplyColor skips whichever is still null.
    ApplyColor();
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimer(kTimerKey, kWaitSeconds, [life = Life(), this] {
            if (!life.expired()) FadeIn();
        });
}

void UIGuideFight::Refresh() {
    // The tutorial's overlay (the lifted race button) goes off screen for the race.
    GuideHooks::Get().SetVisible(false);
    PlayerDataHolder::Get().iGuideId = GuideId::Guide02;
}

void UIGuideFight::FadeIn() {
    if (m_fade) m_fade.Kill();
    // InSine starts slowly: halfway, at 0.25 s, the alpha is about 0.29, not 0.5. Taps work only
    // from the end, about 5.5 s after loading.
    m_fade = eng::Tween::Float(0, 1, kFadeSeconds,
                               [life = Life(), this](float a) {
                                   if (life.expired()) return;
                                   m_Color.a = a;
                                   ApplyColor();
                               })
                 .SetEase(eng::Ease::InSine)
                 .OnComplete([life = Life(), this] {
                     if (!life.expired() && m_FightBtn) m_FightBtn->SetInteractable(true);
                 });
}

void UIGuideFight::OnPlay() {
    UIPageMgr::ClosePage<UIGuideFight>();
    if (RaceMgr* race = RaceMgr::Inst()) race->StartContinue();
}

void UIGuideFight::ApplyColor() {
    if (m_FightImage) m_FightImage->SetColor(m_Color);
    if (m_FightText) m_FightText->SetColor(m_Color);
}
