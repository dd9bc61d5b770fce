// The finish effect page (see UIPlayEffect.h).
#include "race/pages/UIPlayEffect.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "foundation/ResourceMgr.h"
#include "foundation/TimerMgr.h"
#include "race/world/FogMgr.h"
#include "ui/UIPageMgr.h"

// Loads one finish burst per Refresh, hangs it under the page and starts a timer whose callback
// hides the burst and closes the page.
UIPlayEffect::UIPlayEffect() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIPlayEffect";
}

void UIPlayEffect::Refresh() {
    eng::Runtime* rt = eng::Runtime::Current();
    // Rounds a value between 0 and 1: 0.3 gives 0 and the first burst, 0.7 gives 1 and the second.
    // Without a runtime it is the first.
    const int pick = rt ? int(std::lround(rt->Random().Value01())) : 0;
    // The burst of an earlier showing was only deactivated, so it is removed here before its
    // reference is overwritten.
    if (effectObj) eng::GameObject::Destroy(effectObj.Get());
    effectObj = ResourceMgr::LoadEffect(pick == 1 ? "TX_ZhongDian_2" : "TX_ZhongDian_1");
    if (effectObj && gameObject) {
        effectObj->SetParent(gameObject.Get(), false);
        eng::Transform& t = effectObj->GetTransform();
        t.SetLocalPosition({0, 0, 0});
        t.SetLocalRotation(glm::quat(1, 0, 0, 0));
        t.SetLocalScale({1, 1, 1});
        effectObj->SetActive(true);
    }
    if (TimerMgr* timers = TimerMgr::Instance())
        timers->AddTimer(kHideEffectKey, kShowSeconds, [life = Life(), this] {
            if (!life.expired()) HideEffect();
        });
}

void UIPlayEffect::Active() {
    UIPage::Active();
    FogMgr::Instance().DisableFog();
}

void UIPlayEffect::HideEffect() {
    if (effectObj) effectObj->SetActive(false);
    UIPageMgr::ClosePage<UIPlayEffect>();
}

void UIPlayEffect::Hide() {
    // Stops the timer when the page closes early, so it cannot cut a later showing short.
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kHideEffectKey);
    UIPage::Hide();
}
