// The free upgrade offer (see UIFreeUp.h).
#include "garage/rewards/UIFreeUp.h"

#include <algorithm>
#include <vector>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GunItem.h"
#include "garage/rewards/RewardRoad.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/UIPageMgr.h"

namespace {
// Shows a slot's car beside the car it would become, and raises it for a video or for diamonds.
// Refresh unpacks the level count and the slot from the page data and notes the car's id in curId.
// Both ways of paying pass the reward guard first and then meet in Upgrade, which compares the
// slot with curId before acting and closes the page. Hide stamps the time however the page was
// closed.
const AdTexts kAd{"激励视频", "免费升级车", "免费升级车界面", 0};

// Used for both sides of the offer. The number after "Lv." is the car's ID, so a row with ID 7
// reads "Lv.7".
void ShowCar(eng::Image* icon, eng::Text* name, eng::Text* level, int carId) {
    const CarCfg car = EarningsMgr::Car(carId);
    if (icon) icon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(car.icon));
    GameTool::SetLocalText(name, car.name);
    if (level) level->SetText("Lv." + std::to_string(car.ID));
}
}  // namespace

UIFreeUp::UIFreeUp() : UIPage(UIPageType::Fixed, UIShowMode::DoScale, UIColliderMode::None) {
    uiPath = "UIPrefab/UIFreeUp";
    alphaBackground = UIAlphaMode::DoAlpha;
}

// A negative upLv counts as 0, and the sum is capped at MaxCarLevel. If the cap were 38, car 36
// raised by 3 would give min(39, 38) = 38, while car 10 raised by 3 would give 13.
int UIFreeUp::NextCar(int carId, int upLv) {
    return std::min(carId + std::max(upLv, 0), EarningsMgr::MaxCarLevel());
}

void UIFreeUp::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    btnClose = BindButton("Content/CloseBtn", [](const std::string&) { UIPageMgr::ClosePage<UIFreeUp>(); });
    btnVideo = BindButton("Content/VideoButton", [this](const std::string&) { OnVideoClick(); });
    btnDiamond = BindButton("Content/DiamondButton", [this](const std::string&) { OnDiamondClick(); });
    curImage = FindWidget<eng::Image>("Content/Icon");
    UpLevelImage = FindWidget<eng::Image>("Content/NextIcon");
    CurText = FindWidget<eng::Text>("Content/Icon/NameLabel");
    UpText = FindWidget<eng::Text>("Content/NextIcon/NameLabel");
    CurLvText = FindWidget<eng::Text>("Content/Icon/Lv");
    UpLvText = FindWidget<eng::Text>("Content/NextIcon/Lv");
    DiamondText = FindWidget<eng::Text>("Content/DiamondButton/Text");
    if (auto* arrow = FindWidget<eng::Text>("Content/Arrow")) arrow->SetText(">>");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/VideoButton/Text"), "mianfei");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/TitleLabel"), "freeUpgrade");
    GameTool::SetLocalText(FindWidget<eng::Text>("Content/DescLabel"), "upgradeCar");
    reward.Add(btnVideo.Get());
    reward.Add(btnDiamond.Get());
}

void UIFreeUp::Active() {
    UIPage::Active();
    reward.Open();
}

void UIFreeUp::Refresh() {
    // Both fields are cleared first, so page data that lacks a part cannot leave the level count
    // or slot of an earlier showing in place.
    upLv = 0;
    item = nullptr;
    // The pointer form of any_cast yields null on a type mismatch instead of throwing. The match
    // is exact: element 0 must be stored as an int and element 1 as a plain GunItem*, otherwise
    // upLv stays 0 or item stays null.
    if (const auto* data = std::any_cast<std::vector<std::any>>(&m_data); data && data->size() >= 2) {
        if (const int* lv = std::any_cast<int>(&(*data)[0])) upLv = *lv;
        if (GunItem* const* slot = std::any_cast<GunItem*>(&(*data)[1])) item = *slot;
    }
    if (!item || !item->HasCar()) {
        eng::Log::Warn("[UIFreeUp] shown without a slot holding a car");
        curId = 0;
        // With no car to offer, the guard that Active opened is closed again and the buttons are
        // redrawn from that state.
        reward.Close();
        reward.Show();
        return;
    }
    // This id is the identity of the offer; Upgrade acts only if the slot still holds the same
    // one.
    curId = item->curgunid;
    ShowCar(curImage.Get(), CurText.Get(), CurLvText.Get(), curId);
    // The preview goes through NextCar, so near the top it shows the capped car, not a bare sum of
    // id and levels.
    ShowCar(UpLevelImage.Get(), UpText.Get(), UpLvText.Get(), NextCar(curId, upLv));
    if (DiamondText) DiamondText->SetText(std::to_string(GameConst::FreeUpGradeCarDiamond));
    reward.Show();
}

void UIFreeUp::Hide() {
    reward.Close();
    UIPage::Hide();
    // Written on a plain close too, so declining the offer starts the cooldown just as accepting
    // it does.
    PlayerDataHolder::Get().NewLastFreeUpgrade = GameTool::Now().Ticks();
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

void UIFreeUp::Upgrade() {
    // The slot may have changed since the offer (sold, merged): then nothing is raised.
    if (item && item->HasCar() && item->curgunid == curId)
        item->OnMergeDone(upLv);
    else
        eng::Log::Warn("[UIFreeUp] the offered car left its slot; no upgrade");
    // Reached on both branches above, so the page closes even when the slot had changed and
    // nothing was raised.
    UIPageMgr::ClosePage<UIFreeUp>();
}

void UIFreeUp::OnVideoClick() {
    reward.AskVideo(kAd, Life(), [this](bool ok) { OnVideoResult(ok); });
}

void UIFreeUp::OnVideoResult(bool success) {
    // Nothing is raised or reported unless the guard accepts the answer, so a failed video leaves
    // the offer on screen.
    if (!reward.Answer(success)) return;
    Upgrade();
    if (RewardRoad::SendShowInChina(kAd)) StatEvent::SendStat(StatEventType::free_car_levelup_watch_csj);
}

void UIFreeUp::OnDiamondClick() {
    // Taken once, so the price charged and the cost reported below are the same number.
    const int cost = GameConst::FreeUpGradeCarDiamond;
    // When Spend refuses, the method ends here: no upgrade, no statistics, and the page stays
    // open.
    if (!reward.Spend(cost, true)) return;
    Upgrade();
    StatEvent::SendStat(StatEventType::free_car_levelup_diamond);
    AppLogEvent::SendCostCoins("钻石", "升级车", cost, PlayerDataHolder::Get().iOwnDiamond);
}
