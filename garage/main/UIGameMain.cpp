// The main page: its widgets, buttons and bus subscriptions, forwarding to the idle garage and
// the page's view parts.
#include "garage/main/UIGameMain.h"

#include <vector>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/GuideHooks.h"
#include "foundation/PlayEffect.h"
#include "foundation/SoundMgr.h"
#include "garage/main/MainPageWidgets.h"
#include "garage/main/UINewCar.h"
#include "garage/main/UIRecycle.h"
#include "garage/model/EarningsMgr.h"
#include "garage/model/GarageLinks.h"
#include "garage/model/GunItem.h"
#include "garage/model/HomeProgress.h"
#include "garage/shop/UIShop.h"
#include "services/AdsManager.h"
#include "services/AppLogEvent.h"
#include "services/StatEvent.h"
#include "ui/EventTriggerListener.h"
#include "ui/UIPageMgr.h"

using namespace MainPageWidgets;

namespace {

// Connects the home screen to the idle garage. OnLoaded finds the widgets, binds the buttons,
// subscribes to the bus and only then creates the grid and starts the idle game. From there, bus
// messages and button taps go to small handlers that ask m_IdleGarage for a decision and pass the
// result to a view part. Active and Hide switch what runs only while the page is shown, and
// OnUpdate moves the idle game on frame by frame. Player values are read from PlayerDataHolder
// when needed rather than kept in the page.
constexpr const char* kGroupPaths[6] = {"leftTopNode", "rightTopNode",   "centerNode",
                                        "bottomNode",  "leftExpandNode", "bottomNode/btns"};
// Both tables are indexed like kGroupPaths, so the three must keep the same order. For example,
// index 3 puts bottomNode at y 106 on a notch device and at 28 on others.
constexpr float kNotchY[6] = {-69, -228, -58, 106, -512, -268};
constexpr float kPlainY[6] = {-9, -121, 0, 28, -388, -216};

// A null object is ignored, so callers can pass the result of a lookup directly. Assigning onClick
// replaces the handler set before it.
void OnClickObject(eng::GameObject* go, std::function<void()> fn) {
    if (!go) return;
    EventTriggerListener::Get(go)->onClick = [fn = std::move(fn)](eng::GameObject*) { fn(); };
}

}  // namespace

UIGameMain::UIGameMain() : UIPage(UIPageType::Normal, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/gameMain";
}

UIGameMain::~UIGameMain() {
    // The subscriptions go first, because their handlers capture this page and use the parts
    // stopped below.
    m_subscriptions.Clear();
    m_trashHint.RemoveTouchHook();
    m_money.Counter().Stop();
    m_trash.Stop();
    m_boosts.Stop();
    // The page is published under two types in OnLoaded, so both entries have to be cleared.
    InstanceOf<GarageMainPage>::Clear(this);
    InstanceOf<UIGameMain>::Clear(this);
}

// ---------------------------------------------------------------------------------------------
// Load, show, hide

void UIGameMain::OnLoaded(eng::GameObject* go) {
    UIPage::OnLoaded(go);
    // Both instances are set before the grid and the idle game are built, so code that runs during
    // their setup can already reach the page.
    InstanceOf<UIGameMain>::Set(this);
    InstanceOf<GarageMainPage>::Set(this);
    if (eng::Runtime* rt = eng::Runtime::Current())
        eng::Log::Info("screen " + std::to_string(rt->ScreenWidth()) + "x" +
                       std::to_string(rt->ScreenHeight()) + " device " + rt->Device().model);
    FindWidgets();
    // This reads m_groups, so it has to come after FindWidgets.
    SetGroupsForScreen();
    BindButtons();
    Subscribe();

    m_MergeCarMgr = std::make_unique<MergeCarMgr>();
    // The callback is set before Init, so a box appended to the waiting list during Init also
    // marks the cached data for refresh.
    m_MergeCarMgr->onWaitingAppended = [this] { m_IdleGarage.IsCanRefreshCacheData = true; };
    m_MergeCarMgr->Init(m_gunsNode.Get(), m_earningLabel.Get());
    // The grid is attached before any of the calls below use the idle garage, starting with the
    // buy button's suggestion.
    m_IdleGarage.Attach(m_MergeCarMgr.get());

    PlayerData& p = PlayerDataHolder::Get();
    if (!p.FirstEnterGameOpen()) {
        // The flag is set here, so later loads take the other branch and the first-entry event is
        // sent once per player record.
        p.SetFirstEnterGameOpen(true);
        StatEvent::SendStat(StatEventType::first_enter_game);
    } else {
        StatEvent::SendStat(StatEventType::enter_game);
    }
    RefreshBuyGunBtn(EarningsMgr::GetBestBuyCarId());
    m_money.Counter().ShowDiamonds(p.iOwnDiamond);
    LoadCarModel();
    RefreshEarningsText();
    m_money.Counter().ShowMoney(p.nOwnMoney);
    m_raceButtons.ShowStageLevel();
    m_raceButtons.Refresh();
    m_raceButtons.ShowMatchLevel();
    m_redPoints.ShowAll(m_IdleGarage.ContestRedPoint());
    m_IdleGarage.Start();
    RefreshPlayerExp();
    RefreshPlayerLevelUp();
    // The absence is settled last among the state changes, after the idle game has started and the
    // panels show their first values, because it can open the offline page and change the air drop
    // and the red points.
    CheckOffline();
    if (p.CarModelUseId > 0) GarageLinks::ShowSceneModel();
}

void UIGameMain::Refresh() {
    UIPage::Refresh();
    // While the offline money page is pending or open the tutorial step is held back.
    // OnCloseOfflineMoney offers it once that page closes.
    if (!isShowOffLineMoney) GuideHook();
    m_boosts.ShowFiveFold();
    RefreshEarningsText();
    RefreshAllSlotEarnings();
    IdleGarage::DailyReset(GameTool::Now());
    m_raceButtons.Refresh();
}

void UIGameMain::Active() {
    UIPage::Active();
    // Tick calls OnUpdate only while this flag is set, so a hidden page stops the preview, the
    // idle tick and the hint timer together.
    isActive = true;
    m_CarPreview.SetShown(true);
    GarageLinks::ShowModelCameras();
    PlayerData& p = PlayerDataHolder::Get();
    if (p.SpeedUpTime() > 0) m_boosts.StartSpeedUp();
    m_boosts.ShowAirDrop(IdleGarage::AirDropShown());
    m_money.Counter().ShowMoney(p.nOwnMoney);
    GarageLinks::OpenPage("UIbroadside");
    // An absence that the idle garage kept for later is offered as soon as the page is shown. Zero
    // seconds opens nothing.
    if (const std::int64_t away = m_IdleGarage.TakePendingOffline(); away > 0) OpenOfflineOffer(away);
    m_trashHint.InstallIfPending();
}

void UIGameMain::Hide() {
    UIPage::Hide();
    isActive = false;
    m_CarPreview.SetShown(false);
    GarageLinks::HideModelCameras();
    m_IdleGarage.OpenClosedBoxes();
    // Active installs the hook again as long as the step is not completed, so a hidden page
    // receives no touches from the touch tool.
    m_trashHint.RemoveTouchHook();
    m_trashHint.CloseOverlay();
    GarageLinks::ClosePage("UIbroadside");
}

void UIGameMain::FindWidgets() {
    eng::GameObject* root = gameObject.Get();
    for (int i = 0; i < 6; ++i) m_groups[i] = Child(root, kGroupPaths[i]);
    m_money.Bind(root);
    m_level.Bind(root);
    m_raceButtons.Bind(root);
    m_redPoints.Bind(root);
    m_boosts.Bind(root);
    m_trash.Bind(Child(root, "bottomNode/btns/btnTrash"));
    m_background = Child(root, "background");
    m_fightButton = Child(root, "centerNode/btnFight");
    m_oneKeyBuyButton = Child(root, "bottomNode/btns/btnOneKeyBuy");
    m_gunsNode = Child(root, "bottomNode/gunsNode");
    m_earningLabel = Child(root, "bottomNode/ShowLabel/earningslabel");
    SetActive(m_earningLabel, false);
    if (eng::GameObject* d = Child(root, "leftTopNode/img_diamond_res_bg/moneybutton")) d->SetActive(false);
    if (eng::GameObject* d = Child(root, "leftTopNode/img_diamond_res_bg/btnAddDiamond")) d->SetActive(false);
    GameTool::SetLocalText(Find<eng::Text>(root, "rightTopNode/RankBtn/time"), "Rank");
    GameTool::SetLocalText(Find<eng::Text>(root, "rightTopNode/AdsBtn/time"), "Ads");
}

void UIGameMain::SetGroupsForScreen() {
    const bool notch = CommonTool::IsNotchDevice();
    for (int i = 0; i < 6; ++i) {
        auto* rt = m_groups[i] ? eng::RectTransform::Of(m_groups[i].Get()) : nullptr;
        // A group missing from the layout is skipped and the others are still placed.
        if (!rt) continue;
        glm::vec2 p = rt->AnchoredPosition();
        // Only y comes from the tables; x keeps the value set in the layout.
        p.y = notch ? kNotchY[i] : kPlainY[i];
        rt->SetAnchoredPosition(p);
    }
}

void UIGameMain::BindButtons() {
    BindButton("centerNode/btnFight", [this](const std::string&) { OnClickFight(); });
    BindButton("centerNode/btnEndless", [this](const std::string&) { OnClickEndless(); });
    BindButton("centerNode/btnMatch", [this](const std::string&) { OnClickMatch(); });
    // The buy button part receives both the page root and the bound button, because it shows the
    // suggested car as well as reacting to the tap.
    m_buyButton.Bind(gameObject.Get(), BindButton("bottomNode/btns/btnOneKeyBuy",
                                                  [this](const std::string&) { OnClickOneKeyBuy(); }));
    BindButton("bottomNode/btns/btnShop", [](const std::string&) { UIPageMgr::ShowPage<UIShop>(); });
    BindButton("bottomNode/btns/btnSpeed", [](const std::string&) { GarageLinks::OpenPage("UISpeed"); });
    BindButton("leftTopNode/img_gold_res_bg/moneybutton", [](const std::string&) {
        GarageLinks::OpenPage("UIFreeMoney");
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowBanner();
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
    OnClickObject(root ? root->Find("leftExpandNode/RawModelImage") : nullptr,
                  [] { GarageLinks::PlaySceneTapAnim(); });
}

// ---------------------------------------------------------------------------------------------
// Bus

void UIGameMain::Subscribe() {
    // A second call returns here. Without this check every handler would be registered twice and
    // each message handled two times.
    if (!m_subscriptions.Empty()) return;
    using K = MessageKeys;
    SubscriptionSet& s = m_subscriptions;
    m_money.Listen(s);
    m_raceButtons.Listen(s);
    m_redPoints.Listen(s, m_IdleGarage);
    m_boosts.Listen(s);
    s.Listen(K::RefreshBuyGunBtn, [this](int id) { RefreshBuyGunBtn(id); });
    s.Listen(K::RefreshOwnMoneyText,
             [this](Decimal old, Decimal change) { OnRefreshOwnMoneyText(old, change); });
    s.Listen(K::RefreshEarnings, [this] { RefreshEarningsText(); });
    // A shop change can alter the rate of cars already on the grid, so the slot labels are
    // refreshed along with the total.
    s.Listen(K::RefreshShopOtherList, [this] {
        RefreshEarningsText();
        RefreshAllSlotEarnings();
    });
    s.Listen(K::Refresh_5_SpeedUp, [this] {
        m_boosts.ShowFiveFold();
        RefreshEarningsText();
        RefreshAllSlotEarnings();
    });
    s.Listen(K::StartSpeedUp, [this] {
        RefreshEarningsText();
        m_boosts.StartSpeedUp();
    });
    s.Listen(K::StopSpeedUp, [this] {
        RefreshEarningsText();
        m_boosts.StopSpeedUp();
    });
    s.Listen(K::RefreshPlayerExp, [this] { RefreshPlayerExp(); });
    s.Listen(K::RefreshPlayerLevelUp, [this] { RefreshPlayerLevelUp(); });
    s.Listen(K::LockCars, [this](int) { OnLockCars(); });
    s.Listen(K::ChangeCars, [this](int id) { OnChangeCars(id); });
    s.Listen(K::SelectCars, [this](int id) {
        // The id is stored before the load, because LoadCarModel takes the car from the player
        // data and not from the message.
        PlayerDataHolder::Get().iCurUsedCarId = id;
        LoadCarModel();
    });
    s.Listen(K::RefreshFreeGetCar, [this](int id) { OnRefreshFreeGetCar(id); });
    s.Listen(K::CloseUIOfflineMoney, [this] { OnCloseOfflineMoney(); });
    s.Listen(K::RefreshLineReward, [this] { OnRefreshLineReward(); });
    s.Listen(K::DestoryCar, [this] { OnDestoryCar(); });
    s.Listen(K::OnBeginDrag, [this](int carId, int slot) { OnBeginDragCar(carId, slot); });
    s.Listen(K::OnEndDrag, [this] { OnEndDragCar(); });
    s.Listen(K::EndTrashGuide, [this] { m_trashHint.End(); });
    s.Listen(K::ResetTrashGuide, [this] { m_trashHint.InstallIfPending(); });
    s.Listen(K::UpdateOpenCarModel, [this] {
        GarageLinks::ShowSceneModel();
        RefreshPlayerExp();
    });
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UIGameMain::OnClickFight() {
    RaceButtons::ClickFight();
}

void UIGameMain::OnClickEndless() {
    RaceButtons::ClickEndless();
}

void UIGameMain::OnClickMatch() {
    RaceButtons::ClickMatch();
}

void UIGameMain::OnClickOneKeyBuy() {
    m_buyButton.Click(m_IdleGarage, m_MergeCarMgr.get());
}

// ---------------------------------------------------------------------------------------------
// Forwarding

void UIGameMain::RefreshBuyGunBtn(int id) {
    // The id is only a proposal: Suggest returns what the button shows.
    m_buyButton.Show(m_IdleGarage.Suggest(id));
}

void UIGameMain::RefreshEarningsText() {
    m_money.ShowEarnings(m_IdleGarage.RefreshEarnings());
}

void UIGameMain::RefreshAllSlotEarnings() {
    // The grid is created after Subscribe, so a message could arrive before it exists.
    if (!m_MergeCarMgr) return;
    for (GunItem* slot : m_MergeCarMgr->GetItems())
        if (slot->HasCar()) slot->RefreshEarnings();
}

void UIGameMain::OnRefreshOwnMoneyText(Decimal old, Decimal change) {
    // When the idle garage declines the update, the count animation, the buy button and the
    // discount point are all left as they are. The coins still catch up through FollowMoney in
    // OnUpdate.
    if (!m_IdleGarage.AcceptMoneyUpdate()) return;
    m_money.CountMoney(old, change);
    RefreshBuyGunBtn(m_IdleGarage._curGunId);
    m_redPoints.ShowDiscount();
}

void UIGameMain::RefreshPlayerExp() {
    m_level.ShowExp();
    RefreshEarningsText();
}

void UIGameMain::RefreshPlayerLevelUp() {
    m_level.ShowUnlocks();
    m_boosts.ShowAirDrop(IdleGarage::AirDropShown());
    const int level = PlayerDataHolder::Get().iPlayerLv();
    // HomeProgress picks which levels are reported, so most of the work here runs even when no
    // event is sent.
    if (AdsManager* ads = AdsManager::Instance(); ads && HomeProgress::ReportsPlayerLevel(level))
        ads->SynPlayerLevelEvent(level);
    // The level number and the bar follow the new level too.
    RefreshPlayerExp();
}

void UIGameMain::OnLockCars() {
    const IdleGarage::TopCar top = IdleGarage::TopCarReached();
    // The popup and the effect are decided separately, so one call can bring both, either one or
    // neither.
    if (top.newCarPage) UIPageMgr::ShowPage<UINewCar>();
    // Group 4 is leftExpandNode, the node that also holds the car change buttons. The effect sits
    // 51 units below its origin.
    if (top.effect && m_groups[4])
        PlayEffect::PlayGameEffect("car_get", glm::vec3(0, -51, 0), m_groups[4].Get(),
                                   float(GameConst::ShowNewCarEffectTime));
}

void UIGameMain::OnChangeCars(int id) {
    // When the idle garage refuses the id, the model is not reloaded, no unlock is reported and
    // the shop point stays unchanged.
    if (!IdleGarage::ChangeShownCar(id)) return;
    LoadCarModel();
    if (AdsManager* ads = AdsManager::Instance(); ads && HomeProgress::ReportsCarLevel(id))
        ads->SynCarLevelEvent(id);
    StatEvent::SendUnlockNewCar(id);
    AppLogEvent::SendGetItem("解锁新车", std::to_string(id) + "车", "合成解锁", 1);
    m_redPoints.ShowShop();
}

void UIGameMain::OnRefreshFreeGetCar(int id) {
    const CacheCarData box = IdleGarage::FreeCarBox(id);
    // The box is captured by value, so the callback does not depend on this function's locals. A
    // null slot means the car was not placed, and the box goes back to the waiting ones instead of
    // being lost.
    MergeCarMgr::SlotCallback cb = [this, box](GunItem* slot) {
        if (!slot) {
            m_IdleGarage.KeepWaiting(box);
            return;
        }
        BuyCarButton::PopIcon(slot);
    };
    MessageMgr::Send(MessageKeys::CreateBoxCar, box, cb);
}

void UIGameMain::LoadCarModel() {
    m_CarPreview.Load(PlayerDataHolder::Get().iCurUsedCarId);
}

void UIGameMain::ShowBackground(bool show) {
    SetActive(m_background, show);
}

bool UIGameMain::BackgroundShown() const {
    return m_background && m_background->ActiveSelf();
}

// ---------------------------------------------------------------------------------------------
// Absence

void UIGameMain::CountDownFreeGetCar(std::int64_t seconds) {
    // The red point is refreshed only when the countdown reports a change that matters to it.
    if (m_IdleGarage.CountDownFreeGetCar(seconds)) m_redPoints.ShowShop();
}

void UIGameMain::AskSellLastCar(GunItem& slot) {
    UIPageMgr::ShowPage<UIRecycle>(&slot);
}

void UIGameMain::CheckOffline() {
    const std::optional<IdleGarage::Settlement> s = m_IdleGarage.SettleAbsence();
    // An empty result means there is nothing to settle, which differs from a settlement whose
    // offer is 0: that one can still update the air drop and the free car point.
    if (!s) return;
    if (s->airDropCooldown) m_boosts.ShowAirDrop(false);
    if (s->freeCarReady) m_redPoints.ShowShop();
    if (s->offer > Decimal(0)) GarageLinks::OpenPage("UIOfflineMoney", s->offer);
}

void UIGameMain::OnRefreshLineReward() {
    // The idle garage decides from the race state whether a resume settles the absence at once.
    // For any other answer nothing is settled here.
    if (m_IdleGarage.OnResume(GarageLinks::IsRacePlaying()) == IdleGarage::Resume::Settle) CheckOffline();
}

void UIGameMain::OpenOfflineOffer(std::int64_t seconds) {
    // The seconds are turned into money first, so a short absence that earns nothing opens no
    // page.
    const Decimal amount = m_IdleGarage.Offer(seconds);
    if (amount > Decimal(0)) GarageLinks::OpenPage("UIOfflineMoney", amount);
}

void UIGameMain::OnCloseOfflineMoney() {
    // Clearing the flag lets later calls of Refresh offer tutorial steps again; the step held back
    // so far is offered right away.
    isShowOffLineMoney = false;
    GuideHook();
}

void UIGameMain::GuideHook() {
    const GuideId step = PlayerDataHolder::Get().iGuideId;
    eng::GameObject* root = gameObject.Get();
    // The buttons are held, not looked up: a step offered again finds its button lifted above
    // the tutorial overlay, away from its place under the page.
    if (step == GuideId::Guide01 && GuideHooks::Get().First && root && m_fightButton)
        GuideHooks::Get().First(m_fightButton.Get());
    // Each step needs its hook to be set and its target to exist. If either is missing the step is
    // not advanced, and a later call tries again.
    if (step == GuideId::Guide03 && GuideHooks::Get().Thrid && root && m_oneKeyBuyButton)
        GuideHooks::Get().Thrid(m_oneKeyBuyButton.Get());
    if (step == GuideId::Guide04 && GuideHooks::Get().Fourth && m_MergeCarMgr) {
        std::vector<eng::GameObject*> pair = m_MergeCarMgr->FindMergePair();
        // With no two cars to merge the list is empty and the step waits for the next call.
        if (!pair.empty()) GuideHooks::Get().Fourth(pair);
    }
}

// ---------------------------------------------------------------------------------------------
// Drags and the bin

void UIGameMain::OnDestoryCar() {
    m_trash.PlaySold();
    RefreshEarningsText();
    // The hint closes on the sale itself, and this also completes the tutorial step if its hook is
    // set.
    m_trashHint.Sold();
}

void UIGameMain::OnBeginDragCar(int carId, int slotIndex) {
    // Marks the possible merge partners. If car 7 is dragged from slot 2, slot 5 is marked when it
    // holds car 7 and its box is open, while slot 2 itself is left out.
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems())
            if (slot->index != slotIndex && slot->GetCarId() == carId && slot->IsBoxOpen())
                slot->ShowSelectMark(true);
    m_trash.DragBegan();
}

void UIGameMain::OnEndDragCar() {
    // Marks are removed from every slot without checking for a match, so cars that moved or merged
    // during the drag leave none behind.
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems()) slot->ShowSelectMark(false);
    m_trash.DragEnded();
}

// ---------------------------------------------------------------------------------------------
// The idle tick

void UIGameMain::OnUpdate(float dt) {
    m_CarPreview.Tick(dt);
    m_IdleGarage.Tick(dt);
    // The idle garage keeps the hint's timing and is told whether a TrashGuide hook is set. It
    // returns null in frames where no hint is due.
    if (GunItem* candidate = m_IdleGarage.TickTrashHint(dt, GuideHooks::Get().TrashGuide != nullptr))
        m_trashHint.Start(candidate);
    // Gains between two announced changes reach the shown coins too.
    m_money.Counter().FollowMoney(PlayerDataHolder::Get().nOwnMoney);
}
