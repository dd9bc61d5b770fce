// The currency bar: its widgets, its listening, and the counts it hands to its CurrencyCounter.
#include "ui/UICurrency.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/MoneyFlyHelper.h"

// Connects one currency bar's widgets to its counter and to the message bus. Its listeners have
// two lifetimes: the icon punch message is heard from enable to disable, the two refresh messages
// from Active to Hide, which the owning page calls. The refresh handlers pass the old amount and
// the change on for counting, while Refresh shows the player's present amounts. Destruction drops
// both groups and stops the counter.
void UICurrency::OnCreated() {
    InstanceOf<UICurrency>::Set(this);
    BindWidgets();
}

void UICurrency::OnDestroyed() {
    Hide();
    m_effectUpdate.Reset();
    counter.Stop();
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
    // Has to follow the lookups, because it takes the pointers as they are now; a widget that was
    // not found is passed as null.
    counter.Bind(MoneyText.Get(), DiamondText.Get(), MoneyIconTrans.Get(), DiamondIconTrans.Get(),
                 CurrencyCounter::DiamondFormat::Money);
}

glm::vec3 UICurrency::CounterPosition(CurrencyType type) const {
    // This local hides the member `counter` and is the rect of the widget. Whatever is not Money
    // takes the diamond branch.
    const eng::RectTransform* counter = type == CurrencyType::Money ? MoneyTrans.Get() : DiamondTrans.Get();
    return counter ? counter->GetGameObject().GetTransform().Position() : glm::vec3(0.0f);
}

void UICurrency::Refresh() {
    const PlayerData& p = PlayerDataHolder::Get();
    counter.ShowMoney(p.nOwnMoney);
    counter.ShowDiamonds(p.iOwnDiamond);
}

void UICurrency::OnEnabled() {
    Refresh();
    if (MoneyEffectObj) MoneyEffectObj->SetActive(false);
    m_effectUpdate =
        MessageMgr::Listen(MessageKeys::MoneyEffectPlayUpdate, this, &UICurrency::OnMoneyEffectPlayUpdate);
}

void UICurrency::OnDisabled() {
    m_effectUpdate.Reset();
    MoneyFlyHelper::Instance().CloseMoneyFly();
}

void UICurrency::Active() {
    // A filled set means the bar already listens. Without this check, a second show with no hide
    // in between would subscribe again and count each change twice.
    if (!m_refreshTexts.Empty()) return;
    m_refreshTexts.Add(
        MessageMgr::Listen(MessageKeys::RefreshOwnMoneyText, this, &UICurrency::OnRefreshOwnMoneyText));
    m_refreshTexts.Add(
        MessageMgr::Listen(MessageKeys::RefreshDiamondText, this, &UICurrency::OnRefreshDiamondText));
}

void UICurrency::Hide() {
    m_refreshTexts.Clear();
}

void UICurrency::PlayMoneyIconScaleAnimation() {
    counter.PunchIcon(CurrencyType::Money);
}

void UICurrency::PlayDiamondIconScaleAnimation() {
    counter.PunchIcon(CurrencyType::Diamond);
}

void UICurrency::PlayMoneyEffect() {
    if (MoneyEffectObj) MoneyEffectObj->SetActive(true);
}

void UICurrency::OnMoneyEffectPlayUpdate(CurrencyType type) {
    counter.PunchIcon(type);
}

void UICurrency::OnRefreshOwnMoneyText(Decimal old, Decimal change) {
    counter.CountMoney(old, change);
}

void UICurrency::OnRefreshDiamondText(std::int32_t old, std::int32_t change) {
    counter.CountDiamonds(old, change);
}
