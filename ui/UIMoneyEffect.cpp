// The money-fly popup.
#include "ui/UIMoneyEffect.h"

#include <any>

#include "data/ConfKey.h"
#include "engine/log/Log.h"
#include "engine/render/Animator.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/MessageMgr.h"
#include "foundation/ResourceMgr.h"
#include "foundation/StartupFlags.h"
#include "foundation/TimerMgr.h"
#include "ui/UIPageMgr.h"
#include "ui/UIRoot.h"

namespace {

// Runs a money flight as a chain of timers, tweens and a delayed routine. Active sets the first
// timer, OnDelayHide ends the burst animation and starts a repeating timer, and its ticks launch
// the icons one by one. OnIconArrived counts the landings, and the last one starts the closing
// routine. The timer callbacks, the arrivals and the routine carry the number of the flight they
// belong to and do nothing once m_flight has moved on.
eng::Routine CompleteAfterDelay(int flight) {
    co_await eng::WaitSeconds{UIMoneyEffect::kCompleteDelay};
    // The page is looked up again after the wait. A flight begun in the meantime has a higher
    // number, so the old routine neither reports completion nor closes the page under the new
    // flight.
    auto* page = UIPageMgr::Get<UIMoneyEffect>();
    if (!page || page->FlightNumber() != flight) co_return;
    MessageMgr::Send(MessageKeys::MoneyEffectPlayComplete);
    UIPageMgr::ClosePage<UIMoneyEffect>();
}

// Gives null when the effect can't be loaded, so users of the result check it. The effect stays
// inactive until the last icon of a flight has landed.
eng::GameObject* LoadEffect(const char* name, eng::GameObject* parent) {
    eng::GameObject* fx = ResourceMgr::LoadEffect(name);
    if (!fx) return nullptr;
    fx->SetParent(parent, true);
    fx->SetActive(false);
    return fx;
}

}  // namespace

UIMoneyEffect::UIMoneyEffect() : UIPage(UIPageType::PopUp, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIMoneyEffect";
}

UIMoneyEffect::~UIMoneyEffect() {
    if (tweenPos) tweenPos.Kill();
}

void UIMoneyEffect::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    m_MoneyEffectTrans = go->Find("UIHuoBi");
    m_MoneyEffectChildList.clear();
    if (m_MoneyEffectTrans) {
        for (int i = 0; i < m_MoneyEffectTrans->ChildCount(); ++i) {
            eng::GameObject* c = m_MoneyEffectTrans->Child(i);
            // Every child gets an entry and so counts towards m_MaxCount, even one without an
            // image.
            m_MoneyEffectChildList.push_back({eng::RectTransform::Of(c), c->GetComponent<eng::Image>()});
        }
        m_Animator = m_MoneyEffectTrans->GetComponent<eng::Animator>();
    }
    m_MaxCount = int(m_MoneyEffectChildList.size());
    intervalTime = ConfKey::GetFloat(ConfKey::money_move_interval_time);
    moveTime = ConfKey::GetFloat(ConfKey::money_move_time);
    money_delay_time = ConfKey::GetFloat(ConfKey::money_delay_time);
    m_MoneyEffectObj = LoadEffect("MoneyEffect_gold", go);
    m_DiamondEffectObj = LoadEffect("MoneyEffect_diamond", go);
}

void UIMoneyEffect::Refresh() {
    if (m_MoneyEffectObj) m_MoneyEffectObj->SetActive(false);
    if (m_DiamondEffectObj) m_DiamondEffectObj->SetActive(false);
}

void UIMoneyEffect::StopOwnTimers() {
    // Removal takes effect next frame; each key has at most one timer of this page.
    if (TimerMgr* t = TimerMgr::Instance()) {
        t->Destroy(kDelayHideKey);
        t->Destroy(kPlayKey);
    }
}

void UIMoneyEffect::Active() {
    UIPage::Active();
    // A new flight: whatever is left of an earlier one stops here.
    ++m_flight;
    StopOwnTimers();
    if (tweenPos) tweenPos.Kill();
    m_CurPlayCount = 0;
    // With no MoneyFlyData in m_data the cast gives null, and the target and type of the previous
    // flight stay in force.
    if (const auto* d = std::any_cast<MoneyFlyData>(&m_data)) {
        m_TargetPosition = d->target;
        m_MoneyType = d->type;
    }
    const char* sprite =
        m_MoneyType == CurrencyType::Money ? "UIAtlas/Common/money" : "UIAtlas/Common/diamond";
    for (auto& e : m_MoneyEffectChildList) {
        if (e.m_Icon) e.m_Icon->SetSprite(sprite);
        // Icons that landed in an earlier flight were left at scale 0 and would stay invisible
        // without this.
        if (e.Trans) e.Trans->GetTransform().SetLocalScale({1, 1, 1});
    }
    for (auto* fx : {m_MoneyEffectObj.Get(), m_DiamondEffectObj.Get()})
        if (fx)
            fx->GetTransform().SetPosition(
                {m_TargetPosition.x, m_TargetPosition.y, fx->GetTransform().Position().z});
    if (m_Animator) {
        m_Animator->SetEnabled(true);
        m_Animator->Play("UIHuoBi");
    }
    // A timer of an earlier flight may still fire in the frame its removal was asked for; it only
    // acts for its own flight.
    const int flight = m_flight;
    if (TimerMgr* t = TimerMgr::Instance())
        t->AddTimer(kDelayHideKey, money_delay_time, [this, life = Life(), flight]() {
            if (!life.expired() && flight == m_flight) OnDelayHide();
        });
    else
        eng::Log::LError("[UI] money fly without a timer manager");
}

void UIMoneyEffect::OnDelayHide() {
    // The animator has to let go of the icons before the tweens move them; left enabled, it could
    // keep writing the same transforms.
    if (m_Animator) m_Animator->SetEnabled(false);
    playIndex = 0;
    if (m_MaxCount == 0) return;
    const int flight = m_flight;
    if (TimerMgr* t = TimerMgr::Instance())
        t->AddTimerRepeat(kPlayKey, intervalTime, [this, life = Life(), flight]() {
            if (!life.expired() && flight == m_flight) PlayNext();
        });
}

void UIMoneyEffect::PlayNext() {
    if (playIndex < m_MaxCount) FlyIcon(playIndex);
    ++playIndex;
    // Tested after the increment, so the tick that launches the last icon also ends the timer:
    // with 5 icons, the fifth tick launches index 4, raises playIndex to 5, and 5 > 4 holds.
    // Should another tick come before the removal takes effect, the check at the top keeps it from
    // launching anything.
    if (playIndex > m_MaxCount - 1) {
        if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kPlayKey);
    }
}

void UIMoneyEffect::FlyIcon(int index) {
    MoneyIconEntry& e = m_MoneyEffectChildList[size_t(index)];
    if (e.Trans) e.Trans->GetTransform().SetLocalScale(scale);
    eng::Ref<eng::RectTransform> trans = e.Trans;
    const int flight = m_flight;
    // Flights overlap: with the default values an icon leaves every 0.05 s and travels for 0.5 s,
    // so about ten are in the air at once. The handle is overwritten by each launch and reaches
    // only the newest tween, which is why arrivals are checked by flight number.
    tweenPos = eng::Tween::Vector2(glm::vec2(0.0f), m_TargetPosition, moveTime,
                                   [trans](glm::vec2 p) {
                                       if (!trans) return;
                                       eng::Transform& t = trans->GetTransform();
                                       t.SetPosition({p.x, p.y, t.Position().z});
                                   })
                   .SetEase(eng::Ease::Linear)
                   .SetTarget(trans.Get())
                   .OnComplete([this, life = Life(), flight, index]() {
                       if (!life.expired()) OnIconArrived(flight, index);
                   });
}

void UIMoneyEffect::OnIconArrived(int flight, int index) {
    if (flight != m_flight) return;
    MoneyIconEntry& e = m_MoneyEffectChildList[size_t(index)];
    if (e.Trans) e.Trans->GetTransform().SetLocalScale({0, 0, 0});
    ++m_CurPlayCount;
    // UICurrency answers this by punching the icon of that type, so the bar reacts once for each
    // landing.
    MessageMgr::Send(MessageKeys::MoneyEffectPlayUpdate, m_MoneyType);
    if (m_CurPlayCount >= m_MaxCount) {
        m_CurPlayCount = 0;
        eng::GameObject* fx =
            m_MoneyType == CurrencyType::Money ? m_MoneyEffectObj.Get() : m_DiamondEffectObj.Get();
        if (fx) fx->SetActive(true);
        // A page is a plain object and not a component, so the routine needs a component to run
        // on; the UI root stands in when no startup host is set.
        eng::Component* host = StartupFlags::RoutineHost();
        if (!host) host = UIRoot::Existing();
        if (host) host->StartRoutine(CompleteAfterDelay(flight));
    }
}
