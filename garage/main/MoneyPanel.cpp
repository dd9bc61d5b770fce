// The main page's money group (see MoneyPanel.h).
#include "garage/main/MoneyPanel.h"

#include "data/PlayerDataHolder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "garage/main/MainPageWidgets.h"

using namespace MainPageWidgets;

// Shows the player's money and earnings: the coin and diamond numbers go through one shared
// CurrencyCounter, while the rate and buff texts are written directly. Bind comes first, since it
// hands the counter its texts and icons. After that, bus messages drive the diamond count, the
// balances and the icon punches, and coin changes come in through CountMoney.
void MoneyPanel::Bind(eng::GameObject* root) {
    m_goldText = Find<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_gold_num");
    m_earnSpeedText = Find<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_earn_speed");
    m_diamondText = Find<eng::Text>(root, "leftTopNode/img_diamond_res_bg/Text_diamond_num");
    m_goldBar = Child(root, "leftTopNode/img_gold_res_bg");
    m_diamondBar = Child(root, "leftTopNode/img_diamond_res_bg");
    m_buffText = Find<eng::Text>(root, "leftTopNode/BUFF/value");
    m_speedBuffText = Find<eng::Text>(root, "leftTopNode/SpeedBUFF/value");
    m_counter.Bind(m_goldText.Get(), m_diamondText.Get(),
                   Child(root, "leftTopNode/img_gold_res_bg/img_icon_gold"),
                   Child(root, "leftTopNode/img_diamond_res_bg/img_icon_diamond"),
                   CurrencyCounter::DiamondFormat::Digits);
}

// The handlers capture this panel by pointer, so it must outlive the subscriptions in the set.
void MoneyPanel::Listen(SubscriptionSet& s) {
    using K = MessageKeys;
    s.Listen(K::RefreshDiamondText,
             [this](std::int32_t old, std::int32_t change) { m_counter.CountDiamonds(old, change); });
    s.Listen(K::RefreshMoneyDiamondText, [this] { ShowBalances(); });
    s.Listen(K::MoneyEffectPlayUpdate, [this](CurrencyType t) { m_counter.PunchIcon(t); });
}

void MoneyPanel::ShowEarnings(const IdleGarage::Earnings& e) {
    // The multiplier is shown as a percentage: 1.5 is passed to the text as 150, and the percent
    // sign is appended here.
    if (m_buffText)
        m_buffText->SetText(
            CommonTool::GetLocalText("BonusNums", {TextValue((e.multiplier * Decimal(100)).Normalized())}) +
            "%");
    // The speed text has two values only, 200 while the speed-up runs and 100 otherwise.
    if (m_speedBuffText)
        m_speedBuffText->SetText(CommonTool::GetLocalText("speedNums", {TextValue(e.speedUp ? 200 : 100)}) +
                                 "%");
    if (m_earnSpeedText)
        m_earnSpeedText->SetText(GameTool::FormatMoney(e.rate, 2) + CommonTool::GetLocalText("speedDesc"));
}

void MoneyPanel::ShowBalances() {
    const PlayerData& p = PlayerDataHolder::Get();
    m_counter.ShowMoney(p.nOwnMoney);
    m_counter.ShowDiamonds(p.iOwnDiamond);
}

// The balance is read once and used for both steps, so the number shown at once and the number the
// count ends on are the same, even if old plus change differs from it.
void MoneyPanel::CountMoney(const Decimal& old, const Decimal& change) {
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    m_counter.ShowMoney(coins);
    m_counter.CountMoney(old, change, coins);
}

eng::RectTransform* MoneyPanel::MoneyBar() const {
    return m_goldBar ? eng::RectTransform::Of(m_goldBar.Get()) : nullptr;
}

eng::RectTransform* MoneyPanel::DiamondBar() const {
    return m_diamondBar ? eng::RectTransform::Of(m_diamondBar.Get()) : nullptr;
}
