// The endless ticket page (see UIGetTicket.h).
#include "race/pages/UIGetTicket.h"

#include <string>

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "race/pages/EndPageButtons.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/TipsMgr.h"
#include "ui/UIPageMgr.h"

namespace {
// Sells an endless ticket for diamonds or for a rewarded video. OnLoaded reads the price into
// shop; both ways then meet in AddTicket, which adds the ticket, tells listeners to refresh their
// count and closes the page. A purchase checks and spends before AddTicket, while a video adds the
// ticket only on success. China, which tests the game's language and not the region, decides
// whether the extra statistics are sent.
constexpr EndPageButtons::AdPlace kVideoPlace{"无尽模式入场券", "入场券界面", 0};

bool China() {
    return CommonTool::CurLanguage() == LanguageType::Chinese;
}
}  // namespace

UIGetTicket::UIGetTicket() : UIPage(UIPageType::Fixed, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/UIGetTicket";
    alphaBackground = UIAlphaMode::DoAlpha;
}

void UIGetTicket::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    consumeDiamondNum = ConfKey::GetInt(ConfKey::endlessTichetPrice);
    // One config read feeds both the shop and the button's label, so the price shown is the price
    // set in the shop.
    shop.price = consumeDiamondNum;
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleText"), "getTichet");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/VideoBtn/txt1"), "freeGet");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/desc"), "getTicketDesc");
    m_CloseBtn = BindButton("Content/ClosBtn", [this](const std::string&) { OnCloseClick(); });
    m_DiamondBtn = BindButton("Content/buyBtn", [this](const std::string&) { OnDiamondBuyClick(); });
    m_VideoBtn = BindButton("Content/VideoBtn", [this](const std::string&) { OnVideoClick(); });
    m_DiamondText = FindWidget<eng::Text>("Content/buyBtn/Text");
    if (m_DiamondText) m_DiamondText->SetText(std::to_string(consumeDiamondNum));
}

void UIGetTicket::OnDiamondBuyClick() {
    PlayerData& player = PlayerDataHolder::Get();
    // Checked before anything is sent or spent: too few diamonds give a tip, and the page stays
    // open so the video can still be chosen.
    if (!shop.CanBuy(player)) {
        TipsMgr::Instance().ShowTips("DiamondUnEnoug");
        return;
    }
    if (China()) StatEvent::SendStat(StatEventType::buy_endless_tichet);
    shop.Spend(player);
    AddTicket();
    TipsMgr::Instance().ShowTips("BuySucessed");
    // Sent after Spend, so the balance in the event is the one left after the purchase.
    AppLogEvent::SendCostCoins("钻石", "无尽入场券", shop.Price(), player.iOwnDiamond);
}

void UIGetTicket::OnVideoClick() {
    // The ad send event goes out at the video's load start.
    EndPageButtons::AskVideo(Life(), kVideoPlace, [this](bool ok) { OnVideoResult(ok); });
}

void UIGetTicket::OnVideoResult(bool success) {
    if (!success) {
        eng::Log::Info("播放购买无尽次数视频失败");
        return;
    }
    AddTicket();
    if (China()) {
        StatEvent::SendStat(StatEventType::endless_tichet_video_csj);
        EndPageButtons::SendAdShow(kVideoPlace);
    }
}

void UIGetTicket::AddTicket() {
    // The cap is read at each ticket and must be set before shop.AddTicket, which works with it.
    shop.cap = ConfKey::GetInt(ConfKey::endlessNums);
    shop.AddTicket(PlayerDataHolder::Get());
    // Sent after the ticket is added, so listeners that read the count see the new one.
    MessageMgr::Send(MessageKeys::RefreshEndlessNum);
    UIPageMgr::ClosePage<UIGetTicket>();
}

void UIGetTicket::OnCloseClick() {
    UIPageMgr::ClosePage<UIGetTicket>();
}
