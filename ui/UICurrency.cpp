// The currency bar's counting and punches.
#include "ui/UICurrency.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/StartupFlags.h"
#include "ui/MoneyFlyHelper.h"
#include "ui/UIRoot.h"

namespace {

eng::Routine DiamondCountRoutine(eng::Ref<UICurrency> bar, std::int32_t old, std::int32_t change) {
    co_await eng::WaitSeconds{UICurrency::kDiamondDelay};
    if (!bar) co_return;
    if (bar->tweenChangeDiamond) bar->tweenChangeDiamond.Kill();
    eng::Ref<eng::Text> text = bar->DiamondText;
    bar->tweenChangeDiamond = eng::Tween::Float(0, float(change), 0.3f, [text, old](float v) {
        if (text) text->SetText(GameTool::FormatMoney(Decimal(std::int64_t(old) + std::int64_t(v)), 2));
    });
}

}  // namespace

void UICurrency::OnCreated() {
    InstanceOf<UICurrency>::Set(this);
    BindWidgets();
}

void UICurrency::OnDestroyed() {
    Hide();
    InstanceOf<UICurrency>::Clear(this);
}

void UICurrency::BindWidgets() {
    eng::GameObject& go = GetGameObject();
    if (auto* o = go.Find("Money/Text")) MoneyText = o->GetComponent<eng::Text>();
    if (auto* o = go.Find("Diamond/Text")) DiamondText = o->GetComponent<eng::Text>();
    if (auto* o = go.Find("Money")) MoneyTrans = eng::RectTransform::Of(o);
    if (auto* o = go.Find("Diamond")) DiamondTrans = eng::RectTransform::Of(o);
    MoneyIconTrans = go.Find("Money/Icon");
    DiamondIconTrans = go.Find("Diamond/Icon");
    MoneyEffectObj = go.Find("Money/Effect");
}

void UICurrency::Refresh() {
    const PlayerData& p = PlayerDataHolder::Get();
    if (MoneyText) MoneyText->SetText(GameTool::FormatMoney(p.nOwnMoney, 2));
    if (DiamondText) DiamondText->SetText(GameTool::FormatMoney(Decimal(p.iOwnDiamond), 2));
}

void UICurrency::OnEnabled() {
    Refresh();
    if (MoneyEffectObj) MoneyEffectObj->SetActive(false);
    MessageMgr::AddListener(MessageKeys::MoneyEffectPlayUpdate, this, &UICurrency::OnMoneyEffectPlayUpdate);
}

void UICurrency::OnDisabled() {
    MessageMgr::RemoveListener(MessageKeys::MoneyEffectPlayUpdate, this,
                               &UICurrency::OnMoneyEffectPlayUpdate);
    MoneyFlyHelper::Instance().CloseMoneyFly();
}

void UICurrency::Active() {
    if (m_listening) return;
    m_listening = true;
    MessageMgr::AddListener(MessageKeys::RefreshOwnMoneyText, this, &UICurrency::OnRefreshOwnMoneyText);
    MessageMgr::AddListener(MessageKeys::RefreshDiamondText, this, &UICurrency::OnRefreshDiamondText);
}

void UICurrency::Hide() {
    if (!m_listening) return;
    m_listening = false;
    MessageMgr::RemoveListener(MessageKeys::RefreshOwnMoneyText, this, &UICurrency::OnRefreshOwnMoneyText);
    MessageMgr::RemoveListener(MessageKeys::RefreshDiamondText, this, &UICurrency::OnRefreshDiamondText);
}

void UICurrency::Punch(eng::GameObject* go, eng::Tween& handle, glm::vec3 punch) {
    if (!go) return;
    if (handle && handle.IsActive()) {
        handle.Kill();
        go->GetTransform().SetLocalScale({1, 1, 1});
    }
    eng::Ref<eng::GameObject> ref = go;
    handle = eng::Tween::PunchScale(go, punch, 0.2f, 10, 1.0f).OnComplete([ref]() {
        if (ref) ref->GetTransform().SetLocalScale({1, 1, 1});
    });
}

void UICurrency::PlayMoneyIconScaleAnimation() {
    Punch(MoneyIconTrans.Get(), moneyScale, moneyTextValue);
}

void UICurrency::PlayDiamondIconScaleAnimation() {
    Punch(DiamondIconTrans.Get(), diamondScale, diamondTextValue);
}

void UICurrency::PlayMoneyEffect() {
    if (MoneyEffectObj) MoneyEffectObj->SetActive(true);
}

void UICurrency::OnMoneyEffectPlayUpdate(CurrencyType type) {
    if (type == CurrencyType::Money)
        PlayMoneyIconScaleAnimation();
    else
        PlayDiamondIconScaleAnimation();
}

void UICurrency::OnRefreshOwnMoneyText(Decimal old, Decimal change) {
    if (tweenChange) tweenChange.Kill();
    eng::Ref<UICurrency> self = this;
    tweenChange =
        eng::Tween::Float(0, 1, 0.2f,
                          [self, old, change](float f) {
                              if (!self || !self->MoneyText) return;
                              Decimal v = Money::Clamp(old + Money::MultiplyByFloat(change, f));
                              self->MoneyText->SetText(GameTool::FormatMoney(v, 2));
                          })
            .OnComplete([self]() {
                // The bus messages are throttled, so old + change can be stale: the
                // count ends on the coins the player holds now.
                if (!self || !self->MoneyText) return;
                self->MoneyText->SetText(GameTool::FormatMoney(PlayerDataHolder::Get().nOwnMoney, 2));
            })
            .SetTarget(this);
    if (MoneyText) Punch(&MoneyText->GetGameObject(), punchScale, moneyTextValue);
}

void UICurrency::OnRefreshDiamondText(std::int32_t old, std::int32_t change) {
    eng::Component* host = StartupFlags::RoutineHost();
    if (!host) host = UIRoot::Existing();
    if (!host) host = this;
    host->StartRoutine(DiamondCountRoutine(eng::Ref<UICurrency>(this), old, change));
}
