/*
 * Init looks up the row's widgets once, and SetIndex then binds the row to a config entry and
 * computes its payout. OnBuyClick relies on both: it pays the stored earnings and charges the
 * price from the copied data, without computing either again.
 */
#include "garage/rewards/TimeWarpItem.h"

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/SoundMgr.h"
#include "garage/main/UIGameMain.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/MergeCarMgr.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/TipsMgr.h"

Decimal TimeWarpItem::Earnings(const Decimal& perSecond, int hours) {
    // Two hours at 5 coins per second give 5 * 7200 = 36000.
    return Money::MultiplyByFloat(perSecond, float(3600 * hours));
}

Decimal TimeWarpItem::GarageRate() {
    UIGameMain* main = UIGameMain::Instance();
    // The rate comes from the cars the main page's manager holds, so without either one the offer
    // is worth 0 coins.
    if (!main || !main->m_MergeCarMgr) return Decimal(0);
    return EarningsMgr::SumCarEarnings(main->m_MergeCarMgr->GetItems());
}

void TimeWarpItem::Init(eng::GameObject* go) {
    UIListItem::Init(go);
    titleText = GameTool::FindComponent<eng::Text>(go, "titleText");
    MoneyText = GameTool::FindComponent<eng::Text>(go, "MoneyText");
    DescText = GameTool::FindComponent<eng::Text>(go, "DescText");
    icon = GameTool::FindComponent<eng::Image>(go, "icon");
    button = GameTool::FindComponent<eng::Button>(go, "Button");
    priceText = GameTool::FindComponent<eng::Text>(go, "Button/priceText");
    // The listener is added here and not in SetIndex, so binding the row again does not stack a
    // second purchase on one tap.
    if (button) button->onClick.AddListener([this] { OnBuyClick(); });
}

void TimeWarpItem::SetIndex(int index) {
    UIListItem::SetIndex(index);
    const std::vector<BoostPriceCfg>& rows = ConfigMgr::GetInstance().GetBoostPriceList();
    // An index outside the table hides the row and clears bound, which also makes OnBuyClick
    // return at once.
    bound = index >= 0 && index < int(rows.size());
    if (_go) _go->SetActive(bound);
    if (!bound) return;
    data = rows[size_t(index)];
    GameTool::SetLocalText(titleText.Get(), data.text_name);
    if (priceText) priceText->SetText(std::to_string(data.diamond_price));
    GameTool::SetLocalText(DescText.Get(), data.text_desc);
    if (icon) icon->SetSprite("UIAtlas/NewMain/" + data.icon);
    // The payout is a snapshot: cars merged or bought later do not change it until SetIndex runs
    // again.
    earnings = Earnings(GarageRate(), data.time_hour);
    GameTool::SetMoneyText(MoneyText.Get(), earnings);
}

void TimeWarpItem::OnBuyClick() {
    if (!bound) return;
    SoundMgr::Instance().Play(SoundType::umenucl01);
    PlayerData& p = PlayerDataHolder::Get();
    // The balance is checked before the coins are added, so a refused purchase changes nothing.
    if (p.iOwnDiamond < data.diamond_price) {
        TipsMgr::Instance().ShowTips("DiamondUnEnoug");
        return;
    }
    p.AddMoney(earnings);
    p.ConsumeDiamond(data.diamond_price);
    StatEvent::SendTimeItem(data.boost_id);
    TipsMgr::Instance().ShowTips("BuySucessed");
    // iOwnDiamond is read after the charge, so the event carries the balance left.
    AppLogEvent::SendCostCoins("钻石", CommonTool::GetLocalText(data.text_name), data.diamond_price,
                               p.iOwnDiamond);
}
