// UIGameMain: the main page (layout "UIPrefab/gameMain", Normal layer, no show animation; opened
// once by the game scene and kept for the run). It binds the widgets of the home screen to the
// idle garage behind it and forwards: the grid (MergeCarMgr), the idle model (IdleGarage: ticks,
// settlements, counters, boxes, the offline amount), the turning car (CarPreview), the coin and
// diamond numbers (CurrencyCounter) and the bin's drag feedback (TrashButton). It follows the message bus
// through scoped subscriptions and runs the idle tick frame by frame while shown.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "foundation/Context.h"
#include "foundation/Decimal.h"
#include "foundation/MessageMgr.h"
#include "garage/CarPreview.h"
#include "garage/IdleGarage.h"
#include "garage/MergeCarMgr.h"
#include "garage/TrashButton.h"
#include "ui/CurrencyCounter.h"
#include "ui/CurrencyType.h"
#include "ui/UIPage.h"

namespace eng {
class Button;
class Image;
class Text;
class Slider;
class RectTransform;
}  // namespace eng
class GunItem;
class TouchTool;

class UIGameMain : public UIPage {
public:
    static constexpr const char* kPageName = "UIGameMain";
    static UIGameMain* Instance() { return InstanceOf<UIGameMain>::Get(); }
    static constexpr const char* kSpeedUpTimer = "speedUp";
    // Seconds between two animated coin updates.
    static constexpr std::int64_t kMoneyAnimationSeconds = 2;

    UIGameMain();
    ~UIGameMain() override;

    // The garage grid, the idle game behind the page and the turning car.
    std::unique_ptr<MergeCarMgr> m_MergeCarMgr;
    IdleGarage m_IdleGarage;
    CarPreview m_CarPreview;
    // The idle state other pages read and switch, under the page's names.
    bool& IsCanRefreshCacheData = m_IdleGarage.IsCanRefreshCacheData;
    bool& isShowOffLineMoney = m_IdleGarage.isShowOffLineMoney;
    Decimal& moneySpeed = m_IdleGarage.moneySpeed;
    std::int64_t& m_OffLineTime = m_IdleGarage.m_OffLineTime;
    Decimal& m_OffLineMoney = m_IdleGarage.m_OffLineMoney;

    // Page state.
    int _curGunId = 1;
    bool isActive = false;
    eng::Ref<GunItem> m_CreateLastItem;
    std::int64_t lastRefreshMoneyTime = 0;
    std::vector<eng::Ref<eng::GameObject>> TrashObjList;

    // Page operations.
    void OnLoaded(eng::GameObject* go) override;
    void Refresh() override;
    void Active() override;
    void Hide() override;
    // The game scene's per-frame call; runs the idle tick while the page is shown.
    void Tick(float dt) {
        if (isActive) OnUpdate(dt);
    }
    void OnUpdate(float dt);
    // Ends every garage slot drag still in progress (application resumed).
    void EndAllDrags() {
        if (m_MergeCarMgr) m_MergeCarMgr->CancelDrag();
    }
    void CountDownFreeGetCar(std::int64_t seconds);
    eng::RectTransform* GetMoneyBar() const;
    eng::RectTransform* GetDiamondBar() const;

    // Button actions.
    void OnClickOneKeyBuy();
    void OnClickFight();
    void OnClickEndless();
    void OnClickMatch();

    // The offline check (load branch) and the resume handler.
    void CheckOffline();
    void OnRefreshLineReward();
    // The earnings text (rate, multiplier, speed) and the suggested-car button.
    void RefreshEarningsText();
    void RefreshBuyGunBtn(int id);
    // Widgets read by tests.
    eng::Text* CoinText() const { return m_goldText.Get(); }
    eng::Text* DiamondText() const { return m_diamondText.Get(); }
    eng::Text* RateText() const { return m_earnSpeedText.Get(); }
    eng::Text* PriceText() const { return m_priceText.Get(); }
    eng::GameObject* TrashObject() const { return m_trash.Object(); }

private:
    void FindWidgets();
    void BindButtons();
    void Subscribe();
    void SetGroupsForScreen();
    void OnRefreshOwnMoneyText(Decimal old, Decimal change);
    void SetMoneyDiamondText();
    void RefreshAllSlotEarnings();
    void OnRefresh5SpeedUp();
    void OnStartSpeedUp();
    void OnStopSpeedUp();
    void StartSpeedUpTimer();
    void OnSpeedUpTimer();
    void RefreshStageText();
    void RefreshMatchText();
    void RefreshPlayerExp();
    void RefreshPlayerLevelUp();
    void RefreshRaceButtons();
    void RefreshEndlessRecord();
    void OnLockCars(int id);
    void OnChangeCars(int id);
    void OnSelectCars(int id);
    void OnRefreshFreeGetCar(int id);
    void RefreshShopRedPoint();
    void RefreshDiscountDot();
    void RefreshContestRedPoint();
    void RefreshSpinRedPoint();
    void OnFreeBonusTime();
    void OnShowFreeBonusTime();
    void OnCloseOfflineMoney();
    void OnDestoryCar();
    void OnBeginDragCar(int carId, int slotIndex);
    void OnEndDragCar();
    void OnEndTrashGuide();
    void OnResetTrashGuide();
    void GuideHook();
    void LoadCarModel();
    void OpenOfflineOffer(std::int64_t seconds);
    void RefreshAirDrop();
    void PopIcon(GunItem* slot);
    void StartTrashHint(GunItem* candidate);
    void InstallTouchHook();
    void RemoveTouchHook();

    // Widgets.
    eng::Ref<eng::GameObject> m_groups[6];
    eng::Ref<eng::Text> m_goldText, m_earnSpeedText, m_diamondText;
    eng::Ref<eng::GameObject> m_goldBar, m_diamondBar;
    eng::Ref<eng::Text> m_buffText, m_speedBuffText;
    eng::Ref<eng::Slider> m_expSlider;
    eng::Ref<eng::Text> m_levelText;
    eng::Ref<eng::GameObject> m_maxText;
    eng::Ref<eng::Text> m_fightLevelText;
    eng::Ref<eng::GameObject> m_endlessContent, m_endlessDis, m_matchContent, m_matchDis;
    eng::Ref<eng::Text> m_endlessNum, m_endlessRecord, m_endlessUnlock, m_matchLevelText, m_matchUnlock;
    eng::Ref<eng::Button> m_oneKeyBtn;
    eng::Ref<eng::GameObject> m_oneKeyDis;
    eng::Ref<eng::Image> m_oneKeyIcon;
    eng::Ref<eng::Text> m_priceText;
    TrashButton m_trash;
    eng::Ref<eng::GameObject> m_shopRedPoint, m_shopDot;
    eng::Ref<eng::Text> m_speedLabel;
    eng::Ref<eng::GameObject> m_gunsNode, m_earningLabel;
    eng::Ref<eng::GameObject> m_carModelBtn, m_contestRedPoint, m_spinBtn, m_spinRedPoint, m_memberBtn;
    eng::Ref<eng::GameObject> m_freeCars, m_goldEffect;
    // The coin and diamond numbers with their icons.
    CurrencyCounter m_counter;
    bool m_speedTimerPending = false;
    bool m_touchHook = false;
    eng::Ref<TouchTool> m_touchTool;
    SubscriptionSet m_subscriptions;
};
