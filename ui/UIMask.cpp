// The input mask.
#include "ui/UIMask.h"

#include "engine/ui/Image.h"
#include "foundation/TimerMgr.h"

// Shows the mask page and turns its image from a repeating timer that lives from Active to Hide.
UIMask::UIMask() : UIPage(UIPageType::Mask, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIMask";
}

UIMask::~UIMask() {
    InstanceOf<UIMask>::Clear(this);
}

void UIMask::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UIMask>::Set(this);
    m_LoadImg = FindWidget<eng::Image>("load");
}

void UIMask::Active() {
    UIPage::Active();
    TimerMgr* t = TimerMgr::Instance();
    if (!t) return;
    // The callback keeps this number by value. After a second show m_generation is 2, so a
    // callback from the first show, holding 1, no longer matches and does not turn the image.
    const int gen = ++m_generation;
    t->AddTimerRepeat(kTimerKey, kPeriod, [this, life = Life(), gen]() {
        // A mask closed before its timer took effect (same frame) must not leave it running.
        if (life.expired() || !isActived || gen != m_generation) {
            if (TimerMgr* tm = TimerMgr::Instance()) tm->Destroy(kTimerKey);
            return;
        }
        // One tick adds -10 about z, and the period of 0.05 s gives about 20 ticks a second.
        if (m_LoadImg) m_LoadImg->GetTransform().Rotate(pos);
    });
}

void UIMask::Hide() {
    UIPage::Hide();
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kTimerKey);
}
