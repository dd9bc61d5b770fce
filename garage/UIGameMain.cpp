// The main page and its idle tick.
#include "garage/UIGameMain.h"

#include <algorithm>
#include <cmath>

#include "data/ConfKey.h"
#include "data/ConfigMgr.h"
#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "foundation/CommonTool.h"
#include "foundation/GameTool.h"
#include "foundation/MessageMgr.h"
#include "foundation/PlayEffect.h"
#include "foundation/ResourceMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/TextFormat.h"
#include "foundation/TimerMgr.h"
#include "foundation/TouchTool.h"
#include "garage/EarningsMgr.h"
#include "garage/GarageLinks.h"
#include "garage/GunItem.h"
#include "garage/ShopMgr.h"
#include "progression/GuideMgr.h"
#include "services/AdsManager.h"
#include "services/ServerMgr.h"
#include "services/StatEvent.h"
#include "services/WebActivityMgr.h"
#include "ui/EventTriggerListener.h"
#include "ui/TipsMgr.h"

namespace {

constexpr const char* kGroupPaths[6] = {"leftTopNode", "rightTopNode",   "centerNode",
                                        "bottomNode",  "leftExpandNode", "bottomNode/btns"};
constexpr float kNotchY[6] = {-69, -228, -58, 106, -512, -268};
constexpr float kPlainY[6] = {-9, -121, 0, 28, -388, -216};
constexpr std::int64_t kTicks = eng::DateTime::kTicksPerSecond;

std::int64_t NowTicks() {
    return GameTool::Now().Ticks();
}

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

void OnClickObject(eng::GameObject* go, std::function<void()> fn) {
    if (!go) return;
    EventTriggerListener::Get(go)->onClick = [fn = std::move(fn)](eng::GameObject*) { fn(); };
}

}  // namespace

UIGameMain::UIGameMain() : UIPage(UIPageType::Normal, UIShowMode::DoNothing, UIColliderMode::None) {
    uiPath = "UIPrefab/gameMain";
    m_ScreenDownTime = NowTicks();
}

UIGameMain::~UIGameMain() {
    Unsubscribe();
    RemoveTouchHook();
    m_moneyCount.Kill();
    m_moneyPunch.Kill();
    m_diamondCount.Kill();
    m_goldIconPunch.Kill();
    m_diamondIconPunch.Kill();
    m_trashTween.Kill();
    m_iconPop.Kill();
    m_trashDelay.Kill();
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
    m_CurDropCarTime = float(ConfKey::GetInt(ConfKey::freeCarsTime));

    m_MergeCarMgr = std::make_unique<MergeCarMgr>();
    m_MergeCarMgr->onWaitingAppended = [this] { IsCanRefreshCacheData = true; };
    m_MergeCarMgr->Init(m_gunsNode.Get(), m_earningLabel.Get());

    PlayerData& p = PlayerDataHolder::Get();
    if (!p.FirstEnterGameOpen()) {
        p.SetFirstEnterGameOpen(true);
        StatEvent::SendEvent("first_enter_game");
    } else {
        StatEvent::SendEvent("enter_game");
    }
    RefreshBuyGunBtn(EarningsMgr::GetBestBuyCarId());
    if (m_diamondText) m_diamondText->SetText(std::to_string(p.iOwnDiamond));
    LoadCarModel();
    RefreshEarningsText();
    GameTool::SetMoneyText(m_goldText.Get(), p.nOwnMoney);
    RefreshStageText();
    RefreshRaceButtons();
    RefreshMatchText();
    RefreshSpinRedPoint();
    RefreshShopRedPoint();
    RefreshDiscountDot();
    RefreshContestRedPoint();
    m_MergeCarMgr->LoadCacheCount();
    if (m_MergeCarMgr->CacheCarDataLength > 0) IsCanRefreshCacheData = true;
    RefreshPlayerExp();
    RefreshPlayerLevelUp();
    CheckOffline();
    if (p.CarModelUseId > 0) GarageLinks::ShowSceneModel();
}

void UIGameMain::Refresh() {
    UIPage::Refresh();
    if (!isShowOffLineMoney) GuideHook();
    SetActive(m_goldEffect, PlayerDataHolder::Get().Money5Time > 0);
    RefreshEarningsText();
    RefreshAllSlotEarnings();
    DailyReset();
    RefreshRaceButtons();
}

void UIGameMain::Active() {
    UIPage::Active();
    isActive = true;
    PlayerData& p = PlayerDataHolder::Get();
    if (p.SpeedUpTime() > 0) StartSpeedUpTimer();
    RefreshAirDrop();
    GameTool::SetMoneyText(m_goldText.Get(), p.nOwnMoney);
    GarageLinks::OpenPage("UIbroadside");
    if (m_OffLineTime > 0) {
        OfflineOffer(m_OffLineTime);
        m_OffLineTime = -1;
    }
    if (!p.IsCompleteTrashGuide) InstallTouchHook();
}

void UIGameMain::Hide() {
    UIPage::Hide();
    isActive = false;
    if (m_MergeCarMgr) {
        for (GunItem* slot : m_MergeCarMgr->GetItems()) {
            if (slot->HasCar() && !slot->IsBoxOpen() && slot->m_CurCacheCarData &&
                slot->m_CurCacheCarData->BoxType != CarBoxType::Type04)
                slot->OpenBox();
        }
    }
    RemoveTouchHook();
    if (GuideMgr::TrashGuide) GuideMgr::CloseGuidePage();
}

void UIGameMain::FindWidgets() {
    eng::GameObject* root = gameObject.Get();
    for (int i = 0; i < 6; ++i) m_groups[i] = Child(root, kGroupPaths[i]);
    m_goldText = Widget<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_gold_num");
    m_earnSpeedText = Widget<eng::Text>(root, "leftTopNode/img_gold_res_bg/Text_earn_speed");
    m_diamondText = Widget<eng::Text>(root, "leftTopNode/img_diamond_res_bg/Text_diamond_num");
    m_goldIcon = Child(root, "leftTopNode/img_gold_res_bg/img_icon_gold");
    m_diamondIcon = Child(root, "leftTopNode/img_diamond_res_bg/img_icon_diamond");
    m_goldBar = Child(root, "leftTopNode/img_gold_res_bg");
    m_diamondBar = Child(root, "leftTopNode/img_diamond_res_bg");
    m_buffText = Widget<eng::Text>(root, "leftTopNode/BUFF/value");
    m_speedBuffText = Widget<eng::Text>(root, "leftTopNode/SpeedBUFF/value");
    m_expSlider = Widget<eng::Slider>(root, "leftTopNode/img_LvExp_res_bg/Slider");
    m_levelText = Widget<eng::Text>(root, "leftTopNode/img_LvExp_res_bg/Level");
    m_maxText = Child(root, "leftTopNode/img_LvExp_res_bg/maxText");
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
    GameTool::SetLocalText(m_matchUnlock.Get(), "endlessCondition",
                           {TextValue(ConfKey::GetInt(ConfKey::matchOpen))});
    m_oneKeyDis = Child(root, "bottomNode/btns/btnOneKeyBuy/dis");
    m_oneKeyIcon = Widget<eng::Image>(root, "bottomNode/btns/btnOneKeyBuy/content/img_gun");
    m_priceText = Widget<eng::Text>(root, "bottomNode/btns/btnOneKeyBuy/content/text_price");
    m_trash = Child(root, "bottomNode/btns/btnTrash");
    GameTool::SetLocalText(Widget<eng::Text>(root, "bottomNode/btns/btnShop/ShopText"), "Shop");
    m_shopRedPoint = Child(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint");
    GameTool::SetLocalText(Widget<eng::Text>(root, "bottomNode/btns/btnShop/spinRedPoint/spinRedPoint/text"),
                           "mianfei");
    m_shopDot = Child(root, "bottomNode/btns/btnShop/dot");
    m_speedLabel = Widget<eng::Text>(root, "bottomNode/btns/btnSpeed/ShopText");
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
}

void UIGameMain::SetGroupsForScreen() {
    const bool notch = CommonTool::IsNotchDevice();
    for (int i = 0; i < 6; ++i) {
        auto* rt = m_groups[i] ? eng::RectTransform::Of(m_groups[i].Get()) : nullptr;
        if (!rt) continue;
        glm::vec2 p = rt->AnchoredPosition();
        p.y = notch ? kNotchY[i] : kPlainY[i];
        rt->SetAnchoredPosition(p);
    }
}

void UIGameMain::BindButtons() {
    BindButton("centerNode/btnFight", [this](const std::string&) { OnClickFight(); });
    BindButton("centerNode/btnEndless", [this](const std::string&) { OnClickEndless(); });
    BindButton("centerNode/btnMatch", [this](const std::string&) { OnClickMatch(); });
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

#define GM_LISTEN0(key, call) MessageMgr::AddListener(key, this, key, [this]() { call; })

void UIGameMain::Subscribe() {
    if (m_subscribed) return;
    m_subscribed = true;
    using K = MessageKeys;
    MessageMgr::AddListener(K::RefreshBuyGunBtn, this, K::RefreshBuyGunBtn,
                            [this](int id) { RefreshBuyGunBtn(id); });
    MessageMgr::AddListener(K::RefreshOwnMoneyText, this, K::RefreshOwnMoneyText,
                            [this](Decimal old, Decimal change) { OnRefreshOwnMoneyText(old, change); });
    MessageMgr::AddListener(
        K::RefreshDiamondText, this, K::RefreshDiamondText,
        [this](std::int32_t old, std::int32_t change) { OnRefreshDiamondText(old, change); });
    GM_LISTEN0(K::RefreshMoneyDiamondText, SetMoneyDiamondText());
    MessageMgr::AddListener(K::MoneyEffectPlayUpdate, this, K::MoneyEffectPlayUpdate,
                            [this](CurrencyType t) { OnMoneyEffectPlayUpdate(t); });
    GM_LISTEN0(K::RefreshEarnings, RefreshEarningsText());
    GM_LISTEN0(K::RefreshShopOtherList, RefreshEarningsText(); RefreshAllSlotEarnings());
    GM_LISTEN0(K::Refresh_5_SpeedUp, OnRefresh5SpeedUp());
    GM_LISTEN0(K::StartSpeedUp, OnStartSpeedUp());
    GM_LISTEN0(K::StopSpeedUp, OnStopSpeedUp());
    GM_LISTEN0(K::ChangeLevel, RefreshStageText(); RefreshRaceButtons();
               GarageLinks::CheckUnlock("MapLevel", PlayerDataHolder::Get().IMapLevel()));
    GM_LISTEN0(K::ChangeMatchMapLevel, RefreshMatchText();
               GarageLinks::CheckUnlock("MatchMapLevel", PlayerDataHolder::Get().IMatchMapLevel()));
    GM_LISTEN0(K::RefreshPlayerExp, RefreshPlayerExp());
    GM_LISTEN0(K::RefreshPlayerLevelUp, RefreshPlayerLevelUp());
    GM_LISTEN0(K::RefreshEndlessNum, RefreshRaceButtons());
    GM_LISTEN0(K::RefreshEndlessMaxDistance, RefreshEndlessRecord());
    MessageMgr::AddListener(K::LockCars, this, K::LockCars, [this](int id) { OnLockCars(id); });
    MessageMgr::AddListener(K::ChangeCars, this, K::ChangeCars, [this](int id) { OnChangeCars(id); });
    MessageMgr::AddListener(K::SelectCars, this, K::SelectCars, [this](int id) { OnSelectCars(id); });
    MessageMgr::AddListener(K::RefreshFreeGetCar, this, K::RefreshFreeGetCar,
                            [this](int id) { OnRefreshFreeGetCar(id); });
    GM_LISTEN0(K::RefreshShopRedPoint, RefreshShopRedPoint());
    GM_LISTEN0(K::RefreshSpinRedPoint, RefreshSpinRedPoint());
    GM_LISTEN0(K::SpinTimeComplete, OnSpinTimeComplete());
    GM_LISTEN0(K::FreeBonusTime, OnFreeBonusTime());
    GM_LISTEN0(K::ShowFreeBonusTime, OnShowFreeBonusTime());
    GM_LISTEN0(K::CloseUIOfflineMoney, OnCloseOfflineMoney());
    GM_LISTEN0(K::RefreshLineReward, OnRefreshLineReward());
    GM_LISTEN0(K::DestoryCar, OnDestoryCar());
    MessageMgr::AddListener(K::OnBeginDrag, this, K::OnBeginDrag,
                            [this](int carId, int slot) { OnBeginDragCar(carId, slot); });
    GM_LISTEN0(K::OnEndDrag, OnEndDragCar());
    GM_LISTEN0(K::EndTrashGuide, OnEndTrashGuide());
    GM_LISTEN0(K::ResetTrashGuide, OnResetTrashGuide());
    GM_LISTEN0(K::RefreshAdCoinText, RefreshContestRedPoint();
               GarageLinks::CheckUnlock("AdCoin", PlayerDataHolder::Get().iAdCoin));
    GM_LISTEN0(K::RefreshJoinState, RefreshContestRedPoint());
    GM_LISTEN0(K::UpdateOpenCarModel, GarageLinks::ShowSceneModel(); RefreshPlayerExp());
}

#undef GM_LISTEN0

void UIGameMain::Unsubscribe() {
    if (!m_subscribed) return;
    m_subscribed = false;
    using K = MessageKeys;
    const std::pair<const char*, int> keys[] = {
        {K::RefreshBuyGunBtn, 1},
        {K::RefreshOwnMoneyText, 2},
        {K::RefreshDiamondText, 2},
        {K::RefreshMoneyDiamondText, 0},
        {K::MoneyEffectPlayUpdate, 1},
        {K::RefreshEarnings, 0},
        {K::RefreshShopOtherList, 0},
        {K::Refresh_5_SpeedUp, 0},
        {K::StartSpeedUp, 0},
        {K::StopSpeedUp, 0},
        {K::ChangeLevel, 0},
        {K::ChangeMatchMapLevel, 0},
        {K::RefreshPlayerExp, 0},
        {K::RefreshPlayerLevelUp, 0},
        {K::RefreshEndlessNum, 0},
        {K::RefreshEndlessMaxDistance, 0},
        {K::LockCars, 1},
        {K::ChangeCars, 1},
        {K::SelectCars, 1},
        {K::RefreshFreeGetCar, 1},
        {K::RefreshShopRedPoint, 0},
        {K::RefreshSpinRedPoint, 0},
        {K::SpinTimeComplete, 0},
        {K::FreeBonusTime, 0},
        {K::ShowFreeBonusTime, 0},
        {K::CloseUIOfflineMoney, 0},
        {K::RefreshLineReward, 0},
        {K::DestoryCar, 0},
        {K::OnBeginDrag, 2},
        {K::OnEndDrag, 0},
        {K::EndTrashGuide, 0},
        {K::ResetTrashGuide, 0},
        {K::RefreshAdCoinText, 0},
        {K::RefreshJoinState, 0},
        {K::UpdateOpenCarModel, 0},
    };
    for (const auto& [key, n] : keys) MessageMgr::RemoveListener(key, this, key, n);
}

// ---------------------------------------------------------------------------------------------
// Buttons

void UIGameMain::OnClickFight() {
    GarageLinks::StartNormal();
}

void UIGameMain::OnClickEndless() {
    PlayerData& p = PlayerDataHolder::Get();
    const int open = ConfKey::GetInt(ConfKey::endlessOpen);
    if (p.IMapLevel() < open + 1) {
        TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(open)});
        return;
    }
    if (p.iCurEndlessNum <= 0) {
        GarageLinks::OpenPage("UIGetTicket");
        return;
    }
    if (CommonTool::CurLanguage() == LanguageType::Chinese) StatEvent::SendEvent("enter_endless");
    GarageLinks::StartEndless();
}

void UIGameMain::OnClickMatch() {
    const int open = ConfKey::GetInt(ConfKey::matchOpen);
    if (PlayerDataHolder::Get().IMapLevel() >= open + 1) {
        GarageLinks::StartAINormal();
        return;
    }
    TipsMgr::Instance().ShowTips("endlessCondition", {TextValue(open)});
}

void UIGameMain::OnClickOneKeyBuy() {
    PlayerData& p = PlayerDataHolder::Get();
    const Decimal price = EarningsMgr::GetDiscountedCarPrice(_curGunId);
    SoundMgr::Instance().Play(SoundType::BuyCar);
    if (!p.HasMoney(price)) {
        GarageLinks::OpenPage("UIFreeMoney");
        return;
    }
    const int carId = _curGunId;
    MergeCarMgr::SlotCallback cb = [this, price, carId](GunItem* slot) {
        if (!slot) {
            TipsMgr::Instance().ShowTips("GarageFull");
            return;
        }
        PlayerData& pd = PlayerDataHolder::Get();
        _buyCarCount += 1;
        pd.ConsumeMoney(price);
        if (carId >= 1 && carId <= int(pd.buyCarsNum.size())) pd.buyCarsNum[size_t(carId - 1)] += 1;
        RefreshBuyGunBtn(EarningsMgr::GetBestBuyCarId());
        if (GunItem* last = m_CreateLastItem.Get())
            if (eng::GameObject* icon = last->GetIconObject()) {
                eng::Tween::KillTweensOf(icon);
                icon->GetTransform().SetLocalScale(glm::vec3(1));
            }
        PopIcon(slot);
        EarningsMgr::TryOfferFreeUpgrade(slot);
        if (GuideMgr::Fourth && m_MergeCarMgr) {
            std::vector<eng::GameObject*> pair = m_MergeCarMgr->FindMergePair();
            if (!pair.empty()) GuideMgr::Fourth(pair);
        }
        m_CreateLastItem = slot;
        if (pd.iPlayerLv() > 9 && _buyCarCount % 50 == 0) AdsManager::Instance().ShowInterstitialAd();
    };
    MessageMgr::Send(MessageKeys::CreateCar, carId, cb);
}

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
    _curGunId = id;
    const CarCfg car = EarningsMgr::Car(id);
    if (m_oneKeyIcon) m_oneKeyIcon->SetSprite("UIAtlas/Shadow/shadow_" + std::to_string(car.icon));
    const Decimal price = EarningsMgr::GetDiscountedCarPrice(id);
    GameTool::SetMoneyText(m_priceText.Get(), price, 2);
    const bool affordable = PlayerDataHolder::Get().HasMoney(price);
    if (m_oneKeyBtn) m_oneKeyBtn->SetInteractable(affordable);
    SetActive(m_oneKeyDis, !affordable);
}

void UIGameMain::RefreshEarningsText() {
    const PlayerData& p = PlayerDataHolder::Get();
    const float base = p.Money5Time > 0 ? 5.0f : 1.0f;
    const Decimal m = Decimal::FromFloat(base + ShopMgr::Instance().GetShopBuff(ShopBuffType::Add) +
                                         GarageLinks::GetAttBonus(2));
    const bool speed = p.SpeedUpTime() > 0;
    if (m_buffText)
        m_buffText->SetText(
            CommonTool::GetLocalText("BonusNums", {TextValue((m * Decimal(100)).Normalized())}) + "%");
    if (m_speedBuffText)
        m_speedBuffText->SetText(CommonTool::GetLocalText("speedNums", {TextValue(speed ? 200 : 100)}) + "%");
    std::vector<GunItem*> slots;
    if (m_MergeCarMgr) slots = m_MergeCarMgr->GetItems();
    moneySpeed = EarningsMgr::SumCarEarnings(slots);
    const Decimal rate = moneySpeed * m * Decimal(speed ? 2 : 1);
    if (m_earnSpeedText)
        m_earnSpeedText->SetText(GameTool::FormatMoney(rate, 2) + CommonTool::GetLocalText("speedDesc"));
}

void UIGameMain::RefreshAllSlotEarnings() {
    if (!m_MergeCarMgr) return;
    for (GunItem* slot : m_MergeCarMgr->GetItems())
        if (slot->HasCar()) slot->RefreshEarnings();
}

void UIGameMain::OnRefreshOwnMoneyText(Decimal old, Decimal change) {
    const std::int64_t now = NowTicks();
    if (now - lastRefreshMoneyTime < 2 * kTicks && lastRefreshMoneyTime != 0) return;
    const Decimal coins = PlayerDataHolder::Get().nOwnMoney;
    GameTool::SetMoneyText(m_goldText.Get(), coins);
    m_moneyCount.Kill();
    eng::Ref<eng::Text> text = m_goldText;
    m_moneyCount = eng::Tween::Float(0.0f, 1.0f, 0.2f, [text, old, change](float v) {
                       if (text) GameTool::SetMoneyText(text.Get(), old + Money::MultiplyByFloat(change, v));
                   }).OnComplete([text] {
        if (text) GameTool::SetMoneyText(text.Get(), PlayerDataHolder::Get().nOwnMoney);
    });
    if (text) {
        m_moneyPunch.Kill();
        eng::GameObject* go = text->Owner();
        go->GetTransform().SetLocalScale(glm::vec3(1));
        eng::Ref<eng::GameObject> ref(go);
        m_moneyPunch = eng::Tween::PunchScale(go, glm::vec3(0.2f), 0.2f, 10, 1.0f).OnComplete([ref] {
            if (ref) ref->GetTransform().SetLocalScale(glm::vec3(1));
        });
    }
    RefreshBuyGunBtn(_curGunId);
    RefreshDiscountDot();
    lastRefreshMoneyTime = now;
}

void UIGameMain::OnRefreshDiamondText(int old, int change) {
    eng::Ref<eng::Text> text = m_diamondText;
    m_diamondCount.Kill();
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.AppendInterval(0.83f);
    seq.Append(eng::Tween::Float(0.0f, float(change), 0.3f, [text, old](float v) {
        if (text) text->SetText(std::to_string(old + int(v)));
    }));
    m_diamondCount = seq;
}

void UIGameMain::SetMoneyDiamondText() {
    const PlayerData& p = PlayerDataHolder::Get();
    GameTool::SetMoneyText(m_goldText.Get(), p.nOwnMoney);
    if (m_diamondText) m_diamondText->SetText(std::to_string(p.iOwnDiamond));
}

void UIGameMain::OnMoneyEffectPlayUpdate(CurrencyType type) {
    const bool money = type == CurrencyType::Money;
    eng::GameObject* icon = money ? m_goldIcon.Get() : m_diamondIcon.Get();
    eng::Tween& handle = money ? m_goldIconPunch : m_diamondIconPunch;
    if (!icon) return;
    handle.Kill();
    icon->GetTransform().SetLocalScale(glm::vec3(1));
    eng::Ref<eng::GameObject> ref(icon);
    handle = eng::Tween::PunchScale(icon, glm::vec3(0.2f), 0.2f, 10, 1.0f).OnComplete([ref] {
        if (ref) ref->GetTransform().SetLocalScale(glm::vec3(1));
    });
}

void UIGameMain::OnRefresh5SpeedUp() {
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
    if (TimerMgr* t = TimerMgr::Instance()) t->Destroy(kSpeedUpTimer);
    m_speedTimerPending = false;
    if (m_speedLabel) m_speedLabel->SetText("X2");
}

void UIGameMain::StartSpeedUpTimer() {
    TimerMgr* t = TimerMgr::Instance();
    if (!t) return;
    if (t->IsRunning(kSpeedUpTimer) || m_speedTimerPending) return;  // running or waiting to start
    m_speedTimerPending = t->AddTimerRepeat(kSpeedUpTimer, 1.0f, [this] { OnSpeedUpTimer(); });
}

void UIGameMain::OnSpeedUpTimer() {
    const float left = PlayerDataHolder::Get().SpeedUpTime();
    if (left > 0) {
        if (m_speedLabel) m_speedLabel->SetText(CommonTool::FormatMinSec(int(std::ceil(left))));
        return;
    }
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
    const bool matchLocked = p.IMapLevel() < ConfKey::GetInt(ConfKey::matchOpen) + 1;
    SetActive(m_matchDis, matchLocked);
    SetActive(m_matchContent, !matchLocked);
    if (!matchLocked) RefreshMatchText();
    const int endlessOpen = ConfKey::GetInt(ConfKey::endlessOpen);
    const bool endlessLocked = p.IMapLevel() < endlessOpen + 1;
    SetActive(m_endlessDis, endlessLocked);
    SetActive(m_endlessContent, !endlessLocked);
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
    if (best <= 0)
        GameTool::SetLocalText(m_endlessRecord.Get(), "NoRecord");
    else
        GameTool::SetDistanceText(m_endlessRecord.Get(), best);
}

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
    if (level == 15 || level == 18 || level >= 21) GarageLinks::Event("SynPlayerLevelEvent", level);
    // The level number and the bar follow the new level too.
    RefreshPlayerExp();
}

void UIGameMain::OnLockCars(int /*id*/) {
    const int top = PlayerDataHolder::Get().iMaxLockedCarId();
    if (top > GameConst::ShowUpLevelPanelNeedLv) GarageLinks::OpenPage("UINewCar");
    if (top >= GameConst::ShowNewCarEffectLevel && m_groups[4])
        PlayEffect::PlayGameEffect("car_get", glm::vec3(0, -51, 0), m_groups[4].Get(),
                                   float(GameConst::ShowNewCarEffectTime));
}

void UIGameMain::OnChangeCars(int id) {
    PlayerData& p = PlayerDataHolder::Get();
    if (id == p.iCurUsedCarId) return;
    p.iCurUsedCarId = id;
    LoadCarModel();
    if (id == 12 || id == 18 || id == 24 || id == 30) GarageLinks::Event("SynCarLevelEvent", id);
    GarageLinks::Event("SendUnlockNewCar", id);
    GarageLinks::Event("SendGetItem", id);
    RefreshShopRedPoint();
}

void UIGameMain::OnSelectCars(int id) {
    PlayerDataHolder::Get().iCurUsedCarId = id;
    LoadCarModel();
}

void UIGameMain::OnRefreshFreeGetCar(int id) {
    CacheCarData box;
    box.Set(std::clamp(id, 1, EarningsMgr::MaxCarLevel()), CarBoxType::Type01, false);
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
    const PlayerData& p = PlayerDataHolder::Get();
    const bool on = EarningsMgr::Car(p.iMaxLockedCarId()).bonusCar_level != -1 && p.fFreeGetCarTime == 0;
    SetActive(m_shopRedPoint, on);
    if (on) SetActive(m_shopDot, false);
}

void UIGameMain::RefreshDiscountDot() {
    const bool shopRed = m_shopRedPoint && m_shopRedPoint->ActiveSelf();
    const bool on = !shopRed && ServerMgr::GetInstance().LoginData.has_value() &&
                    ShopMgr::Instance().HasAffordableNewItem();
    SetActive(m_shopDot, on);
}

void UIGameMain::RefreshContestRedPoint() {
    if (DailyCardNumArr.empty())
        DailyCardNumArr = CommonTool::SplitToIntArray(ConfKey::GetString(ConfKey::DailyCardNum), ',');
    const PlayerData& p = PlayerDataHolder::Get();
    bool on = false;
    if (!DailyCardNumArr.empty()) {
        const int idx = std::clamp(p.join_count, 0, int(DailyCardNumArr.size()) - 1);
        on = WebActivityMgr::GetInstance().join_state != 1 && p.iAdCoin >= DailyCardNumArr[size_t(idx)];
    }
    SetActive(m_contestRedPoint, on);
}

void UIGameMain::RefreshSpinRedPoint() {
    SetActive(m_spinRedPoint, PlayerDataHolder::Get().SpinRewardNum > 0);
}

void UIGameMain::OnSpinTimeComplete() {
    PlayerData& p = PlayerDataHolder::Get();
    p.SpinRewardNum += 1;
    const int max = ConfKey::GetInt(ConfKey::SPIN_MaxTimes);
    if (p.SpinRewardNum >= max) {
        p.SpinRewardNum = max;
        p.SpinFreeTime = 0;
    } else {
        p.SpinFreeTime = float(ConfKey::GetInt(ConfKey::SPIN_MaxIntervalTimes));
    }
    RefreshSpinRedPoint();
}

void UIGameMain::OnFreeBonusTime() {
    SetActive(m_freeCars, true);
    PlayerDataHolder::Get().ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
}

void UIGameMain::OnShowFreeBonusTime() {
    SetActive(m_freeCars, false);
    PlayerDataHolder::Get().FreeBonusTime = float(ConfKey::GetInt(ConfKey::FreeBonusTime));
}

void UIGameMain::RefreshAirDrop() {
    PlayerData& p = PlayerDataHolder::Get();
    const int l = ConfKey::GetInt(ConfKey::open_airDrop_level);
    if (p.iPlayerLv() == l && p.FreeBonusTime <= 0) {
        p.ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
        SetActive(m_freeCars, true);
        p.isShowAirDrop = true;
        return;
    }
    if (p.FreeBonusTime == 0) {
        p.ShowFreeBonusTime = float(ConfKey::GetInt(ConfKey::ShowFreeFounsTime));
        SetActive(m_freeCars, true);
    } else {
        SetActive(m_freeCars, false);
    }
}

void UIGameMain::DailyReset() {
    PlayerData& p = PlayerDataHolder::Get();
    const eng::DateTime now = GameTool::Now();
    if (p.LastOffLineTime().Day() != now.Day()) {
        p.SetLastOffLineTime(now);
        p.iCurEndlessNum = ConfKey::GetInt(ConfKey::endlessNums);
    }
}

// ---------------------------------------------------------------------------------------------
// Absence

void UIGameMain::CountDownFreeGetCar(std::int64_t seconds) {
    float& t = PlayerDataHolder::Get().fFreeGetCarTime;
    if (t <= 0) return;  // no cooldown running: nothing to shorten or lengthen
    if (seconds > 0 && t <= float(seconds)) {
        t = 0;
        RefreshShopRedPoint();
        return;
    }
    t = std::max(0.0f, t - float(seconds));
}

void UIGameMain::CheckOffline() {
    PlayerData& p = PlayerDataHolder::Get();
    if (int(p.iGuideId) < int(GuideId::Complete)) return;
    const std::int64_t s = EarningsMgr::SettleSpan(p.LastOffLineTime().Ticks(), NowTicks());
    const int period = ConfKey::GetInt(ConfKey::freeCarsTime);
    std::int64_t n = (period > 0 && s > 0) ? s / period : 0;
    n = std::min<std::int64_t>(n, GameConst::OfflineFreeDropCarNum);
    if (m_MergeCarMgr) n = std::min<std::int64_t>(n, m_MergeCarMgr->GetEmptySlotCount());
    if (n > 0) EarningsMgr::DropFreeCars(int(n), false);
    const int airDrop =
        CommonTool::ParseInt(ConfigMgr::GetInstance().GetConf(ConfKey::open_airDrop_level).Value);
    if (airDrop < p.iPlayerLv()) OnShowFreeBonusTime();
    CountDownFreeGetCar(s);
    eng::Log::Info(TextFormat::Format("离线时间 seconds={0}", {TextValue(s)}));
    if (s >= 120) OfflineOffer(s);
}

void UIGameMain::OnRefreshLineReward() {
    PlayerData& p = PlayerDataHolder::Get();
    const std::int64_t now = NowTicks();
    const std::int64_t raw = (now - p.LastOffLineTime().Ticks()) / kTicks;
    const int threshold = ConfKey::GetInt(ConfKey::offline_time);
    if (GarageLinks::IsRacePlaying()) {
        eng::Log::Info("正在比赛中，先记录时间，等回到主界面在弹出离线奖励");
        // A shorter pause keeps what an earlier one left pending; a long one adds its own time.
        if (raw >= threshold) {
            const std::int64_t s = EarningsMgr::SettleSpan(p.LastOffLineTime().Ticks(), now);
            if (s > 0) m_OffLineTime = std::max<std::int64_t>(m_OffLineTime, 0) + s;
        }
        return;
    }
    if (raw >= threshold) CheckOffline();
}

void UIGameMain::OfflineOffer(std::int64_t seconds) {
    const Decimal amount = EarningsMgr::GetOfflineEarnings(seconds, moneySpeed);
    isShowOffLineMoney = amount > Decimal(0);
    if (!isShowOffLineMoney) return;
    m_OffLineMoney = amount;
    GarageLinks::OpenPage("UIOfflineMoney", amount);
}

void UIGameMain::OnCloseOfflineMoney() {
    isShowOffLineMoney = false;
    GuideHook();
}

void UIGameMain::GuideHook() {
    const GuideId step = PlayerDataHolder::Get().iGuideId;
    eng::GameObject* root = gameObject.Get();
    if (step == GuideId::Guide01 && GuideMgr::First && root)
        GuideMgr::First(root->Find("centerNode/btnFight"));
    if (step == GuideId::Guide03 && GuideMgr::Thrid && root)
        GuideMgr::Thrid(root->Find("bottomNode/btns/btnOneKeyBuy"));
    if (step == GuideId::Guide04 && GuideMgr::Fourth && m_MergeCarMgr) {
        std::vector<eng::GameObject*> pair = m_MergeCarMgr->FindMergePair();
        if (!pair.empty()) GuideMgr::Fourth(pair);
    }
}

// ---------------------------------------------------------------------------------------------
// Drag feedback and the trash hint

void UIGameMain::OnDestoryCar() {
    if (m_trash) PlayEffect::PlayGameEffect("car_drop", glm::vec3(0), m_trash.Get(), 2.0f);
    RefreshEarningsText();
    if (GuideMgr::TrashGuide) {
        GuideMgr::CloseGuidePage();
        GuideMgr::TrashGuide = nullptr;
        PlayerDataHolder::Get().IsCompleteTrashGuide = true;
        RemoveTouchHook();
    }
}

void UIGameMain::OnBeginDragCar(int carId, int slotIndex) {
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems())
            if (slot->index != slotIndex && slot->GetCarId() == carId && slot->IsBoxOpen())
                slot->ShowSelectMark(true);
    isDragCar = true;
    m_trashDelay.Kill();
    eng::Sequence seq = eng::Tween::NewSequence();
    seq.AppendInterval(ConfKey::GetFloat(ConfKey::trash_delay_time));
    seq.AppendCallback([this] {
        if (isDragCar) TweenTrash(true);
    });
    m_trashDelay = seq;
}

void UIGameMain::OnEndDragCar() {
    if (m_MergeCarMgr)
        for (GunItem* slot : m_MergeCarMgr->GetItems()) slot->ShowSelectMark(false);
    m_trashDelay.Kill();
    TweenTrash(false);
    isDragCar = false;
}

void UIGameMain::TweenTrash(bool grow) {
    eng::GameObject* trash = m_trash.Get();
    if (!trash) return;
    auto* img = trash->GetComponent<eng::Image>();
    const float len = ConfKey::GetFloat(ConfKey::trash_scale_time);
    eng::Ref<eng::GameObject> ref(trash);
    auto setter = [this, ref](float v) {
        scale = v;
        if (ref) ref->GetTransform().SetLocalScale(glm::vec3(v));
    };
    if (grow) {
        m_trashTween.Kill();
        if (img) img->SetColor(glm::vec4(1.0f));
        m_trashTween =
            eng::Tween::Float(scale, scale1.x, len, setter).SetEase(eng::Ease::Linear).SetTarget(trash);
        return;
    }
    if (img) img->SetColor(grayColor);
    if (trash->GetTransform().LocalScale().x > 1.0f) {
        m_trashTween.Kill();
        m_trashTween =
            eng::Tween::Float(scale1.x, 1.0f, len, setter).SetEase(eng::Ease::Linear).SetTarget(trash);
    }
}

void UIGameMain::OnEndTrashGuide() {
    PlayerData& p = PlayerDataHolder::Get();
    if (p.IsCompleteTrashGuide || p.iGuideId != GuideId::Complete) return;
    GuideMgr::EndTrashGuide();
    m_CheckTrashGuideTime = float(ConfKey::GetInt(ConfKey::TrashGuideCheckTime));
}

void UIGameMain::OnResetTrashGuide() {
    if (!PlayerDataHolder::Get().IsCompleteTrashGuide) InstallTouchHook();
}

void UIGameMain::InstallTouchHook() {
    TouchTool* tool = TouchTool::GetInstance();
    if (!tool) return;
    m_touchHook = true;
    m_touchTool = tool;
    tool->SetDelegete(
        [this] {
            OnEndTrashGuide();
            m_ScreenDownTime = NowTicks();
        },
        {}, {});
}

void UIGameMain::RemoveTouchHook() {
    if (!m_touchHook) return;
    m_touchHook = false;
    if (TouchTool* tool = m_touchTool.Get()) tool->SetDelegete({}, {}, {});
    m_touchTool = nullptr;
}

void UIGameMain::UpdateTrashHint(float dt) {
    const PlayerData& p = PlayerDataHolder::Get();
    if (p.IsCompleteTrashGuide || isShowOffLineMoney) return;
    m_IntervalTime += dt;
    m_CheckTrashGuideTime = std::max(0.0f, m_CheckTrashGuideTime - dt);
    if (m_IntervalTime < 2.0f) return;
    m_IntervalTime = 0;
    if (p.iPlayerLv() < ConfKey::GetInt(ConfKey::TrashGuideOpenLevel)) return;
    if (GuideMgr::TrashGuide || m_CheckTrashGuideTime > 0) return;
    if (NowTicks() - m_ScreenDownTime < std::int64_t(ConfKey::GetInt(ConfKey::TrashGuideShowTime)) * kTicks)
        return;
    GunItem* candidate = m_MergeCarMgr ? m_MergeCarMgr->FindTrashCandidate() : nullptr;
    if (!candidate) return;
    GuideMgr::InitTrashGuide();
    TrashObjList = {eng::Ref<eng::GameObject>(candidate->GetRootObject()), m_trash};
    if (GuideMgr::TrashGuide) GuideMgr::TrashGuide({candidate->GetRootObject(), m_trash.Get()});
}

// ---------------------------------------------------------------------------------------------
// The car preview

void UIGameMain::LoadCarModel() {
    if (m_CarModel) eng::GameObject::Destroy(m_CarModel.Get());
    m_CarModel = nullptr;
    Light_R = Light_L = Light_Back_R = Light_Back_L = nullptr;
    m_CurLightState = m_LastLightState = CarLightState::None;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return;
    if (!m_CarRoot) {
        m_CarRoot = rt->FindRoot("NewCarRoot");
        if (!m_CarRoot) m_CarRoot = eng::GameObject::Create("NewCarRoot");
    }
    const CarCfg car = EarningsMgr::Car(PlayerDataHolder::Get().iCurUsedCarId);
    eng::GameObject* model = ResourceMgr::LoadNewCar(car.model);
    if (!model) return;
    model->SetParent(m_CarRoot.Get(), false);
    int layer = eng::Layers::NameToLayer("UICar");
    if (layer < 0) layer = eng::Layers::Register("UICar");
    if (layer >= 0) GameTool::SetLayerRecursive(model, layer);
    eng::Transform& t = model->GetTransform();
    t.SetLocalPosition(glm::vec3(0));
    t.SetLocalScale(glm::vec3(car.uiScale > 0 ? car.uiScale : 1.0f));
    t.SetLocalEulerAngles(glm::vec3(0, 270, 0));
    rotationSpeed = 24;
    m_CarModel = model;
    Light_R = model->FindInDescendants("Light_R", true);
    Light_L = model->FindInDescendants("Light_L", true);
    Light_Back_R = model->FindInDescendants("Light_R_back", true);
    Light_Back_L = model->FindInDescendants("Light_L_back", true);
    if (eng::GameObject* exhaust = model->FindInDescendants("texiaoguadian", true))
        PlayEffect::PlayGameEffect("car_weiqi", glm::vec3(0), exhaust, 0.0f);
}

CarLightState UIGameMain::LightPhase(float a) {
    if (a >= 246 && a <= 270) return CarLightState::LightStart;
    if (a >= 114 && a < 246) return CarLightState::LightLoop;
    if (a >= 90 && a < 114) return CarLightState::LightEnd;
    if (a >= 66 && a < 90) return CarLightState::LightBackStart;
    if ((a >= 0 && a < 66) || (a >= 294 && a <= 360)) return CarLightState::LightBackLoop;
    return CarLightState::LightBackEnd;
}

void UIGameMain::PlayLightEffect(CarLightState state) {
    const char* name = nullptr;
    float life = 1.0f;
    bool front = true;
    switch (state) {
        case CarLightState::LightStart:
            name = "car_light_start";
            life = startShowTotalTime;
            break;
        case CarLightState::LightLoop:
            name = "car_light_loop";
            life = 5.5f;
            break;
        case CarLightState::LightEnd:
            name = "car_light_end";
            break;
        case CarLightState::LightBackStart:
            name = "car_light_back_start";
            front = false;
            break;
        case CarLightState::LightBackLoop:
            name = "car_light_back_loop";
            life = 5.5f;
            front = false;
            break;
        case CarLightState::LightBackEnd:
            name = "car_light_back_end";
            front = false;
            break;
        case CarLightState::None:
            return;
    }
    eng::GameObject* a = front ? Light_R.Get() : Light_Back_R.Get();
    eng::GameObject* b = front ? Light_L.Get() : Light_Back_L.Get();
    if (a) PlayEffect::PlayGameEffect(name, glm::vec3(0), a, life);
    if (b) PlayEffect::PlayGameEffect(name, glm::vec3(0), b, life);
}

void UIGameMain::UpdateCarPreview(float dt) {
    eng::GameObject* model = m_CarModel.Get();
    if (!model) return;
    model->GetTransform().Rotate(glm::vec3(0, -rotationSpeed * dt, 0));
    float a = model->GetTransform().LocalEulerAngles().y;
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    const CarLightState phase = LightPhase(a);
    m_CurLightState = phase;
    if (phase != m_LastLightState) {
        PlayLightEffect(phase);
        m_LastLightState = phase;
    }
}

// ---------------------------------------------------------------------------------------------
// The idle tick

void UIGameMain::OnUpdate(float dt) {
    UpdateCarPreview(dt);
    if (m_MergeCarMgr)
        for (const auto& ref : m_MergeCarMgr->_arrayItem)
            if (GunItem* slot = ref.Get(); slot && slot->HasCar()) slot->Tick(dt);
    const PlayerData& p = PlayerDataHolder::Get();
    if (int(p.iGuideId) >= int(GuideId::Complete) && m_CurDropCarTime > 0) {
        m_CurDropCarTime -= dt;
        if (m_CurDropCarTime <= 0) {
            m_CurDropCarTime = float(ConfKey::GetInt(ConfKey::freeCarsTime));
            EarningsMgr::DropFreeCars(1, false);
        }
    }
    if (IsCanRefreshCacheData && isActive && m_MergeCarMgr) {
        m_CurCacheDataCarTime += dt;
        if (m_CurCacheDataCarTime >= m_MaxCacheDataCarTime) {
            m_CurCacheDataCarTime = 0;
            m_MergeCarMgr->PlaceCachedCars();
        }
    }
    UpdateTrashHint(dt);
}

eng::RectTransform* UIGameMain::GetMoneyBar() const {
    return m_goldBar ? eng::RectTransform::Of(m_goldBar.Get()) : nullptr;
}

eng::RectTransform* UIGameMain::GetDiamondBar() const {
    return m_diamondBar ? eng::RectTransform::Of(m_diamondBar.Get()) : nullptr;
}
