// The main page: its widgets, buttons and bus subscriptions, forwarding to the idle garage, the
// car preview and the currency counter.
#include "garage/UIGameMain.h"

#include <algorithm>
#include <cmath>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/PlayEffect.h"
#include "foundation/SoundMgr.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"
#include "garage/EarningsMgr.h"
#include "garage/GarageLinks.h"
#include "garage/GunItem.h"
#include "services/AdsManager.h"
#include "services/StatEvent.h"
#include "ui/EventTriggerListener.h"
#include "ui/TipsMgr.h"

namespace {

// The index ties this list to kNotchY, kPlainY and m_groups, so a reordering must change all of
// them. Index 0, leftTopNode, sits at y -69 on a notch device and at -9 elsewhere. OnLockCars also
// uses index 4, leftExpandNode, as the parent of its effect.
constexpr const char* kGroupPaths[6] = {"leftTopNode", "rightTopNode",   "centerNode",
                                        "bottomNode",  "leftExpandNode", "bottomNode/btns"};
constexpr float kNotchY[6] = {-69, -228, -58, 106, -512, -268};
constexpr float kPlainY[6] = {-9, -121, 0, 28, -388, -216};
constexpr std::int64_t kTicks = eng::DateTime::kTicksPerSecond;

std::int64_t NowTicks() {
    return GameTool::Now().Ticks();
}

// Returns null for a missing root, object or component. Only the missing object is logged, so a
// null without a warning points to the root or to the component. Callers must accept null.
template <class T>
T* Widget(eng::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    eng::GameObject* go = root->Find(path);
    if (!go) {
        eng::Log::Warn("main page widget missing: " + path);
        return nullptr;
    }
    return go->GetComponent<T>();
}

eng::GameObject* Child(eng::GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    eng::GameObject* go = root->Find(path);
    if (!go) eng::Log::Warn("main page widget missing: " + path);
    return go;
}

void SetActive(const eng::Ref<eng::GameObject>& go, bool on) {
    if (go) go->SetActive(on);
}

// The handler is assigned, so a second call for the same object replaces the first one. A null
// object is skipped, which lets callers pass the result of Find directly.
void OnClickObject(eng::GameObject* go, std::function<void()> fn) {
    if (!go) return;
    EventTriggerListener::Get(go)->onClick = [fn = std::move(fn)](eng::GameObject*) { fn(); };
}

}  // namespace

UIGameMain::UIGameMain() : UIPage(UIPageType::Normal, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/gameMain";
}

UIGameMain::~UIGameMain() {
    // Subscriptions, the touch delegate and the repeating timer all hold lambdas that capture this
    // page. They are released here so that no message, touch or timer tick reaches a destroyed
    // page.
    m_subscriptions.Clear();
    RemoveTouchHook();
    m_counter.Stop();
    m_trash.Stop();
    // The flag stays true from a successful start until the timer is destroyed, so it also covers
    // a timer that is already running.
    if (m_speedTimerPending)
        if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
    InstanceOf<UIGameMain>::Clear(this);
}

// ---------------------------------------------------------------------------------------------
// Load, show, hide

void UIGameMain::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    InstanceOf<UIGameMain>::Set(this);
    if (eng::Runtime* rt = eng::Runtime::Current())
        eng::Log::Info("screen " + std::to_string(rt->ScreenWidth()) + "x" +
                       std::to_string(rt->ScreenHeight()) + " device " + rt->Device().model);
    // The lookups come first: the placement of the groups, the click handler of the free cars
    // icon, the hidden labels and the merge manager's Init all use the refs filled here.
    FindWidgets();
    SetGroupsForScreen();
    BindButtons();
    SetActive(m_oneKeyDis, false);
    if (eng::GameObject* d = Child(go, "leftTopNode/img_diamond_res_bg/moneybutton")) d->SetActive(false);
    if (eng::GameObject* d = Child(go, "leftTopNode/img_diamond_res_bg/btnAddDiamond")) d->SetActive(false);
    SetActive(m_earningLabel, false);
    SetActive(m_freeCars, false);
    SetActive(m_goldEffect, false);
    Subscribe();

    m_MergeCarMgr = std::make_unique<MergeCarMgr>();
    // Set before Init, so that a car put on the waiting list during Init already raises the idle
    // garage's refresh flag.
    m_MergeCarMgr->onWaitingAppended = [this] { m_IdleGarage.IsCanRefreshCacheData = true; };
    m_MergeCarMgr->Init(m_gunsNode.Get(), m_earningLabel.Get());
    // The page keeps ownership of the manager; the idle garage gets a plain pointer to it.
    m_IdleGarage.Attach(m_MergeCarMgr.get());

    PlayerData& p = PlayerDataHolder::Get();
    // The flag in the player data makes first_enter_game go out once per save; later loads send
    // enter_game.
    if (!p.FirstEnterGameOpen()) {
        p.SetFirstEnterGameOpen(true);
        StatEvent::SendEvent("first_enter_game");
    } else {
        StatEvent::SendEvent("enter_game");
    }
    // Sets _curGunId, which the buy click and the coin message read, so it has to be set before
    // either of them can run.
    RefreshBuyGunBtn(EarningsMgr::GetBestBuyCarId());
    m_counter.ShowDiamonds(p.iOwnDiamond);
    LoadCarModel();
    RefreshEarningsText();
    m_counter.ShowMoney(p.nOwnMoney);
    RefreshStageText();
    RefreshRaceButtons();
    RefreshMatchText();
    RefreshSpinRedPoint();
    // The red point goes before the discount dot, because RefreshDiscountDot reads whether the red
    // point is active.
    RefreshShopRedPoint();
    RefreshDiscountDot();
    RefreshContestRedPoint();
    m_IdleGarage.Start();
    RefreshPlayerExp();
    RefreshPlayerLevelUp();
    CheckOffline();
    if (p.CarModelUseId > 0) GarageLinks::ShowSceneModel();
}

void UIGameMain::Refresh() {
    UIPage::Refresh();
    // The tutorial step waits while the offline money page is flagged as shown;
    // OnCloseOfflineMoney then clears the flag and runs the step.
    if (!isShowOffLineMoney) GuideHook();
    SetActive(m_goldEffect, PlayerDataHolder::Get().Money5Time > 0);
    RefreshEarningsText();
    RefreshAllSlotEarnings();
    // The daily reset runs before the race buttons are refreshed, so that they are drawn from the
    // player data as the reset leaves it.
    IdleGarage::DailyReset(GameTool::Now());
    RefreshRaceButtons();
}

void UIGameMain::Active() {
    UIPage::Active();
    isActive = true;
    PlayerData& p = PlayerDataHolder::Get();
    // Picks up the countdown of a boost that still has time left. StartSpeedUpTimer refuses a
    // second timer, so showing the page repeatedly is harmless here.
    if (p.SpeedUpTime() > 0) StartSpeedUpTimer();
    RefreshAirDrop();
    m_counter.ShowMoney(p.nOwnMoney);
    GarageLinks::OpenPage("UIbroadside");
    // An absence that the garage has kept pending is offered once the page is active; 0 seconds
    // means there is none.
    if (const std::int64_t away = m_IdleGarage.TakePendingOffline(); away > 0) OpenOfflineOffer(away);
    // The hook serves the trash hint, so it is installed only until that hint has been completed.
    // Hide removes it again.
    if (!p.IsCompleteTrashGuide) InstallTouchHook();
}

void UIGameMain::Hide() {
    UIPage::Hide();
    isActive = false;
    if (m_MergeCarMgr) {
        // Leaving the page opens the boxes still closed on the slots, except those of Type04. The
        // cached data is tested for null before its box type is read.
        for (GunItem* slot : m_MergeCarMgr->GetItems()) {
            if (slot->HasCar() && !slot->IsBoxOpen() && slot->m_CurCacheCarData &&
                slot->m_CurCacheCarData->BoxType != CarBoxType::Type04)
                slot->OpenBox();
        }
    }
    // The touch delegate must not stay on the shared tool while the page is hidden; Active
    // installs it again if the trash hint is still open.
    RemoveTouchHook();
    if (GuideHooks::Get().TrashGuide) GuideHooks::Get().CloseGuidePage();
}

void UIGameMain::FindWidgets() {
    eng::GameObject* root = gameObject.Get();
    // A group that is not found stays null, and SetGroupsForScreen and OnLockCars test for that.
    for (int i = 0; i < 6; ++i) m_groups[i] = Child(root, kGroupPaths[i]);
    m_goldText = Widget<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_gold_num");
    m_earnSpeedText = Widget<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_earn_speed");
    m_diamondText = Widget<eng::Text>(root, "leftTopNode/img_diamond_res_bg/Text_diamond_num");
    m_goldBar = Child(root, "leftTopNode/img_gold_res_bg");
    m_diamondBar = Child(root, "leftTopNode/img_diamond_res_bg");
    m_buffText = Widget<eng::Text>(root, "leftTopNode/BUFF/value");
    m_speedBuffText = Widget<eng::Text>(root, "leftTopNode/SpeedBUFF/value");
    m_expSlider = Widget<eng::Slider>(root, "leftTopNode/img_LvExp_res_bg/Slider");
    m_levelText = Widget<eng::Text>(root, "leftTopNode/img_LvExp_res_bg/Level");
    m_maxText = Child(root, "leftTopNode/img_LvExp_res_bg/maxText");
    // Fixed labels such as this one are set once and not kept. The object itself is kept in
    // m_maxText, because RefreshPlayerExp shows and hides it.
    GameTool::SetLocalText(Widget<eng::Text>(root, "leftTopNode/img_LvExp_res_bg/maxText"), "LevelMax");
    GameTool::SetLocalText(Widget<eng::Text>(root, "centerNode/btnFight/Text"), "play");
    m_fightLevelText = Widget<eng::Text>(root, "centerNode/btnFight/LevelText");
    m_endlessContent = Child(root, "centerNode/btnEndless/content");
    m_endlessNum = Widget<eng::Text>(root, "centerNode/btnEndless/content/Num");
    GameTool::SetLocalText(Widget<eng::Text>(root, "centerNode/btnEndless/content/Text"), "endlessTitle");
    m_endlessRecord = Widget<eng::Text>(root, "centerNode/btnEndless/content/RecordText");
    m_endlessDis = Child(root, "centerNode/btnEndless/disGroup");
    m_endlessUnlock = Widget<eng::Text>(root, "centerNode/btnEndless/disGroup/unlock");
    GameTool::SetLocalText(Widget<eng::Text>(root, "centerNode/btnEndless/disGroup/Text"), "endlessTitle");
    m_matchContent = Child(root, "centerNode/btnMatch/content");
    GameTool::SetLocalText(Widget<eng::Text>(root, "centerNode/btnMatch/content/Text"), "matchTitle");
    m_matchLevelText = Widget<eng::Text>(root, "centerNode/btnMatch/content/LevelText");
    m_matchDis = Child(root, "centerNode/btnMatch/disGroup");
    GameTool::SetLocalText(Widget<eng::Text>(root, "centerNode/btnMatch/disGroup/Text"), "matchTitle");
    m_matchUnlock = Widget<eng::Text>(root, "centerNode/btnMatch/disGroup/unlock");
    // The required level comes from the config, so this text is written once here; the endless
    // counterpart is written by RefreshRaceButtons while that mode is locked.
    GameTool::SetLocalText(m_matchUnlock.Get(), "endlessCondition",
                           {TextValue(ConfKey::GetInt(ConfKey::matchOpen))});
    m_oneKeyDis = Child(root, "bottomNode/btns/btnOneKeyBuy/dis");
    m_oneKeyIcon = Widget<eng::Image>(root, "bottomNode/btns/btnOneKeyBuy/content/img_gun");
    m_priceText = Widget<eng::Text>(root, "bottomNode/btns/btnOneKeyBuy/content/text_price");
    m_trash.Bind(Child(root, "bottomNode/btns/btnTrash"));
    GameTool::SetLocalText(Widget<eng::Text>(root, "bottomNode/btns/btnShop/ShopText"), "Shop");
    m_shopRedPoint = Child(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint");
    GameTool::SetLocalText(Widget<eng::Text>(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint/text"),
                           "mianfei");
    m_shopDot = Child(root, "bottomNode/btns/btnShop/dot");
    m_speedLabel = Widget<eng::Text>(root, "bottomNode/btns/btnSpeed/ShopText");
    // "X2" is the label at rest. OnSpeedUpTimer overwrites it with the time left, and the end of
    // the boost puts it back.
    if (m_speedLabel) m_speedLabel->SetText("X2");
    m_gunsNode = Child(root, "bottomNode/gunsNode");
    m_earningLabel = Child(root, "bottomNode/ShowLabel/earningslabel");
    m_carModelBtn = Child(root, "rightTopNode/DFBBtn");
    m_contestRedPoint = Child(root, "rightTopNode/DFBBtn/DFBRedPoint");
    GameTool::SetLocalText(Widget<eng::Text>(root, "rightTopNode/DFBBtn/name"), "driftContestTitle");
    GameTool::SetLocalText(Widget<eng::Text>(root, "rightTopNode/RankBtn/time"), "Rank");
    GameTool::SetLocalText(Widget<eng::Text>(root, "rightTopNode/AdsBtn/time"), "Ads");
    m_spinBtn = Child(root, "rightTopNode/SpinBtn");
    GameTool::SetLocalText(Widget<eng::Text>(root, "rightTopNode/SpinBtn/time"), "freespin_title");
    m_spinRedPoint = Child(root, "rightTopNode/SpinBtn/spinRedPoint/spinRedPoint");
    GameTool::SetLocalText(Widget<eng::Text>(root, "rightTopNode/SpinBtn/spinRedPoint/spinRedPoint/text"),
                           "mianfei");
    m_memberBtn = Child(root, "rightTopNode/MemberBtn");
    SetActive(m_memberBtn, false);
    m_freeCars = Child(root, "leftExpandNode/FreeCars");
    m_goldEffect = Child(root, "GoldEffect");
    // Comes after the two texts were found above, since the counter is handed their pointers as
    // they are now.
    m_counter.Bind(m_goldText.Get(), m_diamondText.Get(),
                   Child(root, "leftTopNode/img_gold_res_bg/img_icon_gold"),
                   Child(root, "leftTopNode/img_diamond_res_bg/img_icon_diamond"),
                   CurrencyCounter::DiamondFormat::Digits);
}

void UIGameMain::SetGroupsForScreen() {
    const bool notch = CommonTool::IsNotchDevice();
    for (int i = 0; i < 6; ++i) {
        auto* rt = m_groups[i] ? eng::RectTransform::Of(m_groups[i].Get()) : nullptr;
        if (!rt) continue;
        // Only y is replaced; the x from the prefab is kept. A group without an object or a
        // RectTransform is skipped.
        glm::vec2 p = rt->AnchoredPosition();
        p.y = notch ? kNotchY[i] : kPlainY[i];
        rt->SetAnchoredPosition(p);
    }
}

void UIGameMain::BindButtons() {
    BindButton("centerNode/btnFight", [this](const std::string&) { OnClickFight(); });
    BindButton("centerNode/btnEndless", [this](const std::string&) { OnClickEndless(); });
    BindButton("centerNode/btnMatch", [this](const std::string&) { OnClickMatch(); });
    // This button is kept, because RefreshBuyGunBtn switches its interactable state with the
    // price.
    m_oneKeyBtn =
        BindButton("bottomNode/btns/btnOneKeyBuy", [this](const std::string&) { OnClickOneKeyBuy(); });
    BindButton("bottomNode/btns/btnShop", [](const std::string&) { GarageLinks::OpenPage("UIShop"); });
    BindButton("bottomNode/btns/btnSpeed", [](const std::string&) { GarageLinks::OpenPage("UISpeed"); });
    BindButton("leftTopNode/img_gold_res_bg/moneybutton", [](const std::string&) {
        GarageLinks::OpenPage("UIFreeMoney");
        GarageLinks::ShowBanner();
    });
    BindButton("rightTopNode/DFBBtn", [](const std::string&) { GarageLinks::OpenPage("UICarModel"); });
    BindButton("rightTopNode/RankBtn", [](const std::string&) { GarageLinks::OpenPage("UIRank"); });
    BindButton("rightTopNode/SpinBtn", [](const std::string&) { GarageLinks::OpenPage("UIWheelsurf"); });
    BindButton("leftExpandNode/ChangeCarBtn",
               [](const std::string&) { GarageLinks::OpenPage("UISelectCar"); });
    BindButton("leftExpandNode/ScreencapBtn",
               [](const std::string&) { GarageLinks::OpenPage("UIScreencapWebView"); });
    eng::GameObject* root = gameObject.Get();
    OnClickObject(root ? root->Find("leftExpandNode/ChangeCar") : nullptr, [] {
        SoundMgr::Instance().Play(SoundType::umenucl01);
        GarageLinks::OpenPage("UISelectCar");
    });
    // The tap ends the offer: the time is set to 0 and the icon hidden before the page opens, so
    // the same offer cannot be tapped a second time.
    OnClickObject(m_freeCars.Get(), [this] {
        SoundMgr::Instance().Play(SoundType::umenucl01);
        PlayerDataHolder::Get().FreeBonusTime = 0;
        SetActive(m_freeCars, false);
        GarageLinks::OpenPage("UIFreeBonus");
    });
    OnClickObject(root ? root->Find("leftExpandNode/RawModelImage") : nullptr,
                  [] { GarageLinks::PlaySceneTapAnim(); });
}

// ---------------------------------------------------------------------------------------------
// Bus

void UIGameMain::Subscribe() {
    // A second call must not add the handlers again, or one message would be handled twice, for
    // example two punches of the currency icon.
    if (!m_subscriptions.Empty()) return;
    using K = MessageKeys;
    SubscriptionSet& s = m_subscriptions;
    s.Listen(K::RefreshBuyGunBtn, [this](int id) { RefreshBuyGunBtn(id); });
    s.Listen(K::RefreshOwnMoneyText,
             [this](Decimal old, Decimal change) { OnRefreshOwnMoneyText(old, change); });
    s.Listen(K::RefreshDiamondText,
             [this](std::int32_t old, std::int32_t change) { m_counter.CountDiamonds(old, change); });
    s.Listen(K::RefreshMoneyDiamondText, [this] { SetMoneyDiamondText(); });
    s.Listen(K::MoneyEffectPlayUpdate, [this](CurrencyType t) { m_counter.PunchIcon(t); });
    s.Listen(K::RefreshEarnings, [this] { RefreshEarningsText(); });
    // The total and the figure on each slot are refreshed together, so that they agree after a
    // change in the shop.
    s.Listen(K::RefreshShopOtherList, [this] {
        RefreshEarningsText();
        RefreshAllSlotEarnings();
    });
    s.Listen(K::Refresh_5_SpeedUp, [this] { OnRefresh5SpeedUp(); });
    s.Listen(K::StartSpeedUp, [this] { OnStartSpeedUp(); });
    s.Listen(K::StopSpeedUp, [this] { OnStopSpeedUp(); });
    // The level also decides which races are open, so the race buttons are redrawn along with the
    // stage text, and then the unlock check gets the new level.
    s.Listen(K::ChangeLevel, [this] {
        RefreshStageText();
        RefreshRaceButtons();
        GarageLinks::CheckUnlock("MapLevel", PlayerDataHolder::Get().IMapLevel());
    });
    s.Listen(K::ChangeMatchMapLevel, [this] {
        RefreshMatchText();
        GarageLinks::CheckUnlock("MatchMapLevel", PlayerDataHolder::Get().IMatchMapLevel());
    });
    s.Listen(K::RefreshPlayerExp, [this] { RefreshPlayerExp(); });
    s.Listen(K::RefreshPlayerLevelUp, [this] { RefreshPlayerLevelUp(); });
    s.Listen(K::RefreshEndlessNum, [this] { RefreshRaceButtons(); });
    s.Listen(K::RefreshEndlessMaxDistance, [this] { RefreshEndlessRecord(); });
    s.Listen(K::LockCars, [this](int id) { OnLockCars(id); });
    s.Listen(K::ChangeCars, [this](int id) { OnChangeCars(id); });
    s.Listen(K::SelectCars, [this](int id) { OnSelectCars(id); });
    s.Listen(K::RefreshFreeGetCar, [this](int id) { OnRefreshFreeGetCar(id); });
    s.Listen(K::RefreshShopRedPoint, [this] { RefreshShopRedPoint(); });
    s.Listen(K::RefreshSpinRedPoint, [this] { RefreshSpinRedPoint(); });
    // The spin is recovered first, because the red point is drawn from SpinRewardNum.
    s.Listen(K::SpinTimeComplete, [this] {
        IdleGarage::RecoverSpin();
        RefreshSpinRedPoint();
    });
    s.Listen(K::FreeBonusTime, [this] { OnFreeBonusTime(); });
    s.Listen(K::ShowFreeBonusTime, [this] { OnShowFreeBonusTime(); });
    s.Listen(K::CloseUIOfflineMoney, [this] { OnCloseOfflineMoney(); });
    s.Listen(K::RefreshLineReward, [this] { OnRefreshLineReward(); });
    s.Listen(K::DestoryCar, [this] { OnDestoryCar(); });
    s.Listen(K::OnBeginDrag, [this](int carId, int slot) { OnBeginDragCar(carId, slot); });
    s.Listen(K::OnEndDrag, [this] { OnEndDragCar(); });
    s.Listen(K::EndTrashGuide, [this] { OnEndTrashGuide(); });
    s.Listen(K::ResetTrashGuide, [this] { OnResetTrashGuide(); });
    // The contest red point is refreshed both here and on RefreshJoinState, and the unlock check
    // gets the current number of ad coins.
    s.Listen(K::RefreshAdCoinText, [this] {
        RefreshContestRedPoint();
        GarageLinks::CheckUnlock("AdCoin", PlayerDataHolder::Get().iAdCoin);
    });
    s.Listen(K::RefreshJoinState, [this] { RefreshContestRedPoint(); });
    s.Listen(K::UpdateOpenCarModel, [this] {
        GarageLinks::ShowSceneModel();
        RefreshPlayerExp();
    });
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UIGameMain::OnClickFight() {
    GarageLinks::StartNormal();
}

void UIGameMain::OnClickEndless() {
    PlayerData& p = PlayerDataHolder::Get();
    const int open = ConfKey::GetInt(ConfKey::endlessOpen);
    // The mode opens one level after the configured one: with a value of 5, level 5 still shows
    // the tip and level 6 may enter. RefreshRaceButtons uses the same comparison, so change both
    // together.
    if (p.IMapLevel() < open + 1) {
        TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(open)});
        return;
    }
    // With no entries left the player is sent to the ticket page and no race starts. The number is
    // only read here, not reduced.
    if (p.iCurEndlessNum <= 0) {
        GarageLinks::OpenPage("UIGetTicket");
        return;
    }
    if (CommonTool::CurLanguage() == LanguageType::Chinese) StatEvent::SendEvent("enter_endless");
    GarageLinks::StartEndless();
}

void UIGameMain::OnClickMatch() {
    const int open = ConfKey::GetInt(ConfKey::matchOpen);
    // The same rule as for the endless race, written the other way round: a value of 5 opens the
    // match from level 6. The tip also uses the same text key.
    if (PlayerDataHolder::Get().IMapLevel() >= open + 1) {
        GarageLinks::StartAINormal();
        return;
    }
    TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(open)});
}

void UIGameMain::OnClickOneKeyBuy() {
    // Id and price are taken at the click and captured by value. The callback pays for exactly
    // this car, even though RefreshBuyGunBtn changes _curGunId inside it.
    const Decimal price = IdleGarage::CarPrice(_curGunId);
    SoundMgr::Instance().Play(SoundType::BuyCar);
    // Too few coins lead to the free money page, and no car is requested.
    if (!PlayerDataHolder::Get().HasMoney(price)) {
        GarageLinks::OpenPage("UIFreeMoney");
        return;
    }
    const int carId = _curGunId;
    MergeCarMgr::SlotCallback cb = [this, price, carId](GunItem* slot) {
        // A null slot means that the garage had no room. It returns before PayForCar, so the
        // player keeps the coins.
        if (!slot) {
            TipsMgr::Instance().ShowTips("GarageFull");
            return;
        }
        // Payment comes before the new suggestion, so that the button compares the next price with
        // the reduced balance. The result, whether an interstitial is due, is used at the very
        // end.
        const bool interstitial = m_IdleGarage.PayForCar(carId, price);
        RefreshBuyGunBtn(EarningsMgr::GetBestBuyCarId());
        // With quick purchases the previous icon may still be popping; it is stopped and set to
        // full size. This has to precede PopIcon, or a slot used twice in a row would lose its new
        // pop.
        if (GunItem* last = m_CreateLastItem.Get())
            if (eng::GameObject* icon = last->GetIconObject()) {
                eng::Tween::KillTweensOf(icon);
                icon->GetTransform().SetLocalScale(glm::vec3(1));
            }
        PopIcon(slot);
        EarningsMgr::TryOfferFreeUpgrade(slot);
        // The merge step of the tutorial needs two matching cars, and this purchase may have
        // completed the pair. Without a pair nothing is shown.
        if (GuideHooks::Get().Fourth && m_MergeCarMgr) {
            std::vector<eng::GameObject*> pair = m_MergeCarMgr->FindMergePair();
            if (!pair.empty()) GuideHooks::Get().Fourth(pair);
        }
        m_CreateLastItem = slot;
        // The ad comes last, when the car is paid for and placed and the button already shows the
        // next suggestion.
        if (interstitial) AdsManager::Instance().ShowInterstitialAd();
    };
    // The car is requested over the bus, and the callback receives the slot, so payment depends on
    // the answer and not on the click.
    MessageMgr::Send(MessageKeys::CreateCar, carId, cb);
}

// Grows the icon from 0 to 1.05 and settles it at 1, 0.2 s each. A null slot or icon is ignored.
// SetTarget ties the sequence to the icon, which is what KillTweensOf is called with here and in
// the buy callback.
void UIGameMain::PopIcon(GunItem* slot) {
    eng::GameObject* icon = slot ? slot->GetIconObject() : nullptr;
    if (!icon) return;
    eng::Tween::KillTweensOf(icon);
    icon->GetTransform().SetLocalScale(glm::vec3(0));
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.Append(eng::Tween::LocalScale(icon, 1.05f, 0.2f).SetEase(eng::Ease::InSine));
    seq.Append(eng::Tween::LocalScale(icon, 1.0f, 0.2f).SetEase(eng::Ease::InSine));
    seq.SetTarget(icon);
}

// ---------------------------------------------------------------------------------------------
// Texts

void UIGameMain::RefreshBuyGunBtn(int id) {
    // Stored first: the next click buys this id, and the coin message refreshes the button with
    // it.
    _curGunId = id;
    const CarCfg car = EarningsMgr::Car(id);
    if (m_oneKeyIcon) m_oneKeyIcon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(car.icon));
    const Decimal price = IdleGarage::CarPrice(id);
    GameTool::SetMoneyText(m_priceText.Get(), price, 2);
    // One flag drives both states, so the cover is visible exactly while the button cannot be
    // pressed.
    const bool affordable = PlayerDataHolder::Get().HasMoney(price);
    if (m_oneKeyBtn) m_oneKeyBtn->SetInteractable(affordable);
    SetActive(m_oneKeyDis, !affordable);
}

void UIGameMain::RefreshEarningsText() {
    const IdleGarage::Earnings e = m_IdleGarage.RefreshEarnings();
    if (m_buffText)
        m_buffText->SetText(
            CommonTool::GetLocalText("BonusNums", {TextValue((e.multiplier * Decimal(100)).Normalized())}) +
            "%");
    if (m_speedBuffText)
        m_speedBuffText->SetText(CommonTool::GetLocalText("speedNums", {TextValue(e.speedUp ? 200 : 100)}) +
                                 "%");
    if (m_earnSpeedText)
        m_earnSpeedText->SetText(GameTool::FormatMoney(e.rate, 2) + CommonTool::GetLocalText("speedDesc"));
}

void UIGameMain::RefreshAllSlotEarnings() {
    if (!m_MergeCarMgr) return;
    for (GunItem* slot : m_MergeCarMgr->GetItems())
        if (slot->HasCar()) slot->RefreshEarnings();
}

// Lets one count animation start per kMoneyAnimationSeconds. A message inside that span returns
// early, and the shown coins are meanwhile carried on by FollowMoney in OnUpdate. The value 0
// means that no animation has run yet, so the first message passes.
void UIGameMain::OnRefreshOwnMoneyText(Decimal old, Decimal change) {
    const std::int64_t now = NowTicks();
    if (now - lastRefreshMoneyTime < kMoneyAnimationSeconds * kTicks && lastRefreshMoneyTime != 0) return;
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    m_counter.ShowMoney(coins);
    m_counter.CountMoney(old, change, coins);
    RefreshBuyGunBtn(_curGunId);
    RefreshDiscountDot();
    // Set only for an accepted message. If dropped messages moved it too, a steady stream of gains
    // would hold the animation back for good.
    lastRefreshMoneyTime = now;
}

// Writes both balances straight from the player data, without the time limit that applies to the
// coin message.
void UIGameMain::SetMoneyDiamondText() {
    const PlayerData& p = PlayerDataHolder::Get();
    m_counter.ShowMoney(p.nOwnMoney);
    m_counter.ShowDiamonds(p.iOwnDiamond);
}

void UIGameMain::OnRefresh5SpeedUp() {
    // The effect follows the remaining time, so the same message serves the start and the end of
    // this buff.
    SetActive(m_goldEffect, PlayerDataHolder::Get().Money5Time > 0);
    RefreshEarningsText();
    RefreshAllSlotEarnings();
}

void UIGameMain::OnStartSpeedUp() {
    RefreshEarningsText();
    StartSpeedUpTimer();
}

void UIGameMain::OnStopSpeedUp() {
    RefreshEarningsText();
    // The timer and its flag must be cleared together: with the flag left true, StartSpeedUpTimer
    // would refuse to run at the next boost.
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
    m_speedTimerPending = false;
    if (m_speedLabel) m_speedLabel->SetText("X2");
}

void UIGameMain::StartSpeedUpTimer() {
    TimerMgr* t = TimerMgr::Instance();
    if (!t) return;
    if (t->IsRunning(kSpeedUpTimer) || m_speedTimerPending) return;  // running or waiting to start
    // The flag takes the result of the call, so a timer that could not be added leaves it false
    // and a later call can try again.
    m_speedTimerPending = t->AddTimerRepeat(kSpeedUpTimer, 1.0f, [this] { OnSpeedUpTimer(); });
}

void UIGameMain::OnSpeedUpTimer() {
    const float left = PlayerDataHolder::Get().SpeedUpTime();
    if (left > 0) {
        // Rounded up, so that 59.2 s left counts as 60 and the label does not reach zero while the
        // boost still runs.
        if (m_speedLabel) m_speedLabel->SetText(CommonTool::FormatMinSec(int(std::ceil(left))));
        return;
    }
    // The timer ends itself once no time is left, so the label recovers even if no StopSpeedUp
    // message arrives.
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
    m_speedTimerPending = false;
    if (m_speedLabel) m_speedLabel->SetText("X2");
}

void UIGameMain::RefreshStageText() {
    GameTool::SetLocalText(m_fightLevelText.Get(), "Level", {TextValue(PlayerDataHolder::Get().IMapLevel())});
}

void UIGameMain::RefreshMatchText() {
    GameTool::SetLocalText(m_matchLevelText.Get(), "Level",
                           {TextValue(PlayerDataHolder::Get().IMatchMapLevel())});
}

void UIGameMain::RefreshRaceButtons() {
    const PlayerData& p = PlayerDataHolder::Get();
    // Locked up to and including the configured level: with a value of 5, level 5 is locked and
    // level 6 is open. The cover and the content are switched as opposites, so one of the two is
    // shown.
    const bool matchLocked = p.IMapLevel() < ConfKey::GetInt(ConfKey::matchOpen) + 1;
    SetActive(m_matchDis, matchLocked);
    SetActive(m_matchContent, !matchLocked);
    if (!matchLocked) RefreshMatchText();
    const int endlessOpen = ConfKey::GetInt(ConfKey::endlessOpen);
    const bool endlessLocked = p.IMapLevel() < endlessOpen + 1;
    SetActive(m_endlessDis, endlessLocked);
    SetActive(m_endlessContent, !endlessLocked);
    // The locked state names the level still needed; the open state shows the entries left against
    // the configured number, such as "2/5", and the record.
    if (endlessLocked) {
        GameTool::SetLocalText(m_endlessUnlock.Get(), "endlessCondition", {TextValue(endlessOpen)});
    } else {
        if (m_endlessNum)
            m_endlessNum->SetText(std::to_string(p.iCurEndlessNum) + "/" +
                                  std::to_string(ConfKey::GetInt(ConfKey::endlessNums)));
        RefreshEndlessRecord();
    }
}

void UIGameMain::RefreshEndlessRecord() {
    const float best = PlayerDataHolder::Get().iMaxEndlessDistance();
    if (!m_endlessRecord) return;
    // A distance of 0 or less stands for a player without a record and shows a text in place of a
    // number.
    if (best <= 0)
        GameTool::SetLocalText(m_endlessRecord.Get(), "NoRecord");
    else
        GameTool::SetDistanceText(m_endlessRecord.Get(), best);
}

// Below the maximum level the bar shows the share of the next level's points: 30 of 120 gives
// 0.25. A target of 0 fills the bar and avoids a division by zero. At the maximum the bar is full
// and the maximum text appears.
void UIGameMain::RefreshPlayerExp() {
    const PlayerData& p = PlayerDataHolder::Get();
    const int level = p.iPlayerLv();
    if (level < ConfKey::GetInt(ConfKey::RoleLevelMax)) {
        SetActive(m_maxText, false);
        const int target = EarningsMgr::GetUserLevelRow(level).level_up_exp;
        if (m_expSlider) m_expSlider->SetValue(target > 0 ? float(p.iPlayerExp) / float(target) : 1.0f);
    } else {
        SetActive(m_maxText, true);
        if (m_expSlider) m_expSlider->SetValue(1.0f);
    }
    SetActive(m_carModelBtn,
              level >= ConfKey::GetInt(ConfKey::open_carModel_level) || GarageLinks::HasAnyModel());
    // The earnings are recalculated here as well, so experience, level and model changes that pass
    // through this method also update the rate text.
    RefreshEarningsText();
    if (m_levelText) m_levelText->SetText(std::to_string(level));
}

void UIGameMain::RefreshPlayerLevelUp() {
    const int level = PlayerDataHolder::Get().iPlayerLv();
    SetActive(m_spinBtn, level >= CommonTool::ParseInt(
                                      ConfigMgr::GetInstance().GetConf(ConfKey::open_spin_level).Value));
    SetActive(m_memberBtn, false);
    SetActive(m_carModelBtn,
              level >= ConfKey::GetInt(ConfKey::open_carModel_level) || GarageLinks::HasAnyModel());
    RefreshAirDrop();
    // Sent at levels 15 and 18 and from 21 on; 16, 17, 19 and 20 send nothing. OnLoaded runs this
    // method too, so a page load at such a level also sends the event.
    if (level == 15 || level == 18 || level >= 21) GarageLinks::Event("SynPlayerLevelEvent", level);
    // The level number and the bar follow the new level too.
    RefreshPlayerExp();
}

void UIGameMain::OnLockCars(int /*id*/) {
    // The id in the message is ignored; the highest car id in the player data decides. The page
    // opens strictly above its limit, while the effect already plays at its limit.
    const int top = PlayerDataHolder::Get().iMaxLockedCarId();
    if (top > GameConst::ShowUpLevelPanelNeedLv) GarageLinks::OpenPage("UINewCar");
    if (top >= GameConst::ShowNewCarEffectLevel && m_groups[4])
        PlayEffect::PlayGameEffect("car_get", glm::vec3(0, -51, 0), m_groups[4].Get(),
                                   float(GameConst::ShowNewCarEffectTime));
}

void UIGameMain::OnChangeCars(int id) {
    PlayerData& p = PlayerDataHolder::Get();
    // Choosing the car already in use changes nothing, so the model is not reloaded and no events
    // go out.
    if (id == p.iCurUsedCarId) return;
    p.iCurUsedCarId = id;
    LoadCarModel();
    // The level event marks four ids only, while the two events after it go out for any changed
    // car.
    if (id == 12 || id == 18 || id == 24 || id == 30) GarageLinks::Event("SynCarLevelEvent", id);
    GarageLinks::Event("SendUnlockNewCar", id);
    GarageLinks::Event("SendGetItem", id);
    RefreshShopRedPoint();
}

void UIGameMain::OnSelectCars(int id) {
    // Unlike OnChangeCars this reloads the model even for the same id, and it sends no events.
    PlayerDataHolder::Get().iCurUsedCarId = id;
    LoadCarModel();
}

void UIGameMain::OnRefreshFreeGetCar(int id) {
    CacheCarData box;
    // The id is held between 1 and the highest car level, so 0 becomes 1. std::clamp needs an
    // upper bound of at least 1 here.
    box.Set(std::clamp(id, 1, EarningsMgr::MaxCarLevel()), CarBoxType::Type01, false);
    // The box is captured by value because the callback may need to queue it. With no free slot it
    // joins the waiting cars instead of being lost.
    MergeCarMgr::SlotCallback cb = [this, box](GunItem* slot) {
        if (!slot) {
            if (m_MergeCarMgr) m_MergeCarMgr->AddCacheCar(box);
            IsCanRefreshCacheData = true;
            return;
        }
        PopIcon(slot);
    };
    MessageMgr::Send(MessageKeys::CreateBoxCar, box, cb);
}

void UIGameMain::RefreshShopRedPoint() {
    const bool on = IdleGarage::ShopRedPoint();
    SetActive(m_shopRedPoint, on);
    // The red point takes precedence, so the dot is hidden while it shows. RefreshDiscountDot
    // decides when the dot comes back.
    if (on) SetActive(m_shopDot, false);
}

void UIGameMain::RefreshDiscountDot() {
    // Passes on whether the red point is visible, so that the garage can weigh the two marks. A
    // missing red point counts as not visible.
    SetActive(m_shopDot, IdleGarage::DiscountDot(m_shopRedPoint && m_shopRedPoint->ActiveSelf()));
}

void UIGameMain::RefreshContestRedPoint() {
    SetActive(m_contestRedPoint, m_IdleGarage.ContestRedPoint());
}

void UIGameMain::RefreshSpinRedPoint() {
    SetActive(m_spinRedPoint, PlayerDataHolder::Get().SpinRewardNum > 0);
}

void UIGameMain::OnFreeBonusTime() {
    // The icon and the stored state of the air drop change together; RefreshAirDrop later rebuilds
    // the icon from that state.
    SetActive(m_freeCars, true);
    IdleGarage::AirDropOffered();
}

void UIGameMain::OnShowFreeBonusTime() {
    // The counterpart of OnFreeBonusTime: the offer has been taken up, so the icon goes and the
    // cooldown starts.
    SetActive(m_freeCars, false);
    IdleGarage::AirDropCooldown();
}

void UIGameMain::RefreshAirDrop() {
    SetActive(m_freeCars, IdleGarage::AirDropShown());
}

// ---------------------------------------------------------------------------------------------
// Absence

void UIGameMain::CountDownFreeGetCar(std::int64_t seconds) {
    // The red point is redrawn only when the countdown reports a change, not on each call.
    if (m_IdleGarage.CountDownFreeGetCar(seconds)) RefreshShopRedPoint();
}

void UIGameMain::CheckOffline() {
    // An empty result means that there is nothing to settle. Otherwise the three parts are
    // independent: a settlement can end the air drop, make a free car ready and carry an offer,
    // and an offer of 0 opens no page.
    const std::optional<IdleGarage::Settlement> s = m_IdleGarage.SettleAbsence();
    if (!s) return;
    if (s->airDropCooldown) SetActive(m_freeCars, false);
    if (s->freeCarReady) RefreshShopRedPoint();
    if (s->offer > Decimal(0)) GarageLinks::OpenPage("UIOfflineMoney", s->offer);
}

void UIGameMain::OnRefreshLineReward() {
    // Passes on whether a race is running and settles only if the garage answers Settle; any other
    // answer leaves the absence alone here.
    if (m_IdleGarage.OnResume(GarageLinks::IsRacePlaying()) == IdleGarage::Resume::Settle) CheckOffline();
}

void UIGameMain::OpenOfflineOffer(std::int64_t seconds) {
    // The amount is worked out from the seconds at this moment, and an amount of 0 opens no page.
    const Decimal amount = m_IdleGarage.Offer(seconds);
    if (amount > Decimal(0)) GarageLinks::OpenPage("UIOfflineMoney", amount);
}

void UIGameMain::OnCloseOfflineMoney() {
    // The flag is cleared first, then the tutorial step that Refresh held back is run.
    isShowOffLineMoney = false;
    GuideHook();
}

// Runs the hook of the current tutorial step, if one is installed; steps without a hook pass
// silently. The fourth step also needs a pair of cars to merge. If there is none, it waits for a
// later call or for the next purchase.
void UIGameMain::GuideHook() {
    const GuideId step = PlayerDataHolder::Get().iGuideId;
    eng::GameObject* root = gameObject.Get();
    if (step == GuideId::Guide01 && GuideHooks::Get().First && root)
        GuideHooks::Get().First(root->Find("centerNode/btnFight"));
    if (step == GuideId::Guide03 && GuideHooks::Get().Thrid && root)
        GuideHooks::Get().Thrid(root->Find("bottomNode/btns/btnOneKeyBuy"));
    if (step == GuideId::Guide04 && GuideHooks::Get().Fourth && m_MergeCarMgr) {
        std::vector<eng::GameObject*> pair = m_MergeCarMgr->FindMergePair();
        if (!pair.empty()) GuideHooks::Get().Fourth(pair);
    }
}

// ---------------------------------------------------------------------------------------------
// Drag feedback and the trash hint

void UIGameMain::OnDestoryCar() {
    m_trash.PlaySold();
    RefreshEarningsText();
    // A car sold while the hint is showing completes it. The page is closed before the hook is
    // cleared, and the stored flag keeps Active and OnResetTrashGuide from installing the touch
    // hook again.
    if (GuideHooks::Get().TrashGuide) {
        GuideHooks::Get().CloseGuidePage();
        GuideHooks::Get().TrashGuide = nullptr;
        PlayerDataHolder::Get().IsCompleteTrashGuide = true;
        RemoveTouchHook();
    }
}

void UIGameMain::OnBeginDragCar(int carId, int slotIndex) {
    // Marks the slots that the dragged car could join: same car id, box already open. The slot
    // being dragged is left out by its index.
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems())
            if (slot->index != slotIndex && slot->GetCarId() == carId && slot->IsBoxOpen())
                slot->ShowSelectMark(true);
    m_trash.DragBegan();
}

void UIGameMain::OnEndDragCar() {
    // Clears the mark on all slots without asking which were marked, so a car that changed during
    // the drag leaves no mark behind.
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems()) slot->ShowSelectMark(false);
    m_trash.DragEnded();
}

void UIGameMain::OnEndTrashGuide() {
    // Ends the guide only if the garage reports that a hint was in progress, so ordinary touches
    // pass without effect.
    if (m_IdleGarage.EndTrashHint()) GuideHooks::Get().EndTrashGuide();
}

void UIGameMain::OnResetTrashGuide() {
    if (!PlayerDataHolder::Get().IsCompleteTrashGuide) InstallTouchHook();
}

void UIGameMain::StartTrashHint(GunItem* candidate) {
    // Init runs before the hook is tested, so a hook that it installs is used at once. The
    // candidate must not be null; OnUpdate checks that.
    GuideHooks::Get().InitTrashGuide();
    // Keeps refs to the two highlighted objects, the slot with the candidate car and the trash
    // button, in the same order as the hook receives them.
    TrashObjList = {eng::Ref<eng::GameObject>(candidate->GetRootObject()), m_trash.ObjectRef()};
    if (GuideHooks::Get().TrashGuide)
        GuideHooks::Get().TrashGuide({candidate->GetRootObject(), m_trash.Object()});
}

void UIGameMain::InstallTouchHook() {
    TouchTool* tool = TouchTool::GetInstance();
    if (!tool) return;
    m_touchHook = true;
    m_touchTool = tool;
    // The first delegate handles a touch in two steps: it ends a hint in progress, then tells the
    // garage that the player is active. It captures this page, so it has to be removed before the
    // page goes.
    tool->SetDelegete(
        [this] {
            OnEndTrashGuide();
            m_IdleGarage.Touched();
        },
        {}, {});
}

void UIGameMain::RemoveTouchHook() {
    // Without an installed hook nothing is touched, so calling this twice, as Hide and the
    // destructor may do, does not clear a delegate that someone else has set since.
    if (!m_touchHook) return;
    m_touchHook = false;
    // Uses the tool remembered at installation, not the current instance, and skips the call if
    // that tool is gone.
    if (TouchTool* tool = m_touchTool.Get()) tool->SetDelegete({}, {}, {});
    m_touchTool = nullptr;
}

// ---------------------------------------------------------------------------------------------
// The idle tick

void UIGameMain::LoadCarModel() {
    // Reads the car id from the player data, so callers must store a new id before they call this.
    m_CarPreview.Load(PlayerDataHolder::Get().iCurUsedCarId);
}

void UIGameMain::OnUpdate(float dt) {
    m_CarPreview.Tick(dt);
    // The garage ticks before FollowMoney reads the balance, so coins earned in this frame show in
    // the same frame.
    m_IdleGarage.Tick(dt);
    // The garage is told whether a hint is already up, and a slot comes back only when a hint
    // should start now.
    if (GunItem* candidate = m_IdleGarage.TickTrashHint(dt, GuideHooks::Get().TrashGuide != nullptr))
        StartTrashHint(candidate);
    // Gains between two announced changes reach the shown coins too.
    m_counter.FollowMoney(PlayerDataHolder::Get().nOwnMoney);
}

// Null until the widgets are found or when the bar is missing from the prefab; callers such as
// RewardRoad::FlyCoins test for it.
eng::RectTransform* UIGameMain::GetMoneyBar() const {
    return m_goldBar ? eng::RectTransform::Of(m_goldBar.Get()) : nullptr;
}

eng::RectTransform* UIGameMain::GetDiamondBar() const {
    return m_diamondBar ? eng::RectTransform::Of(m_diamondBar.Get()) : nullptr;
}
