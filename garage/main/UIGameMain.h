// UIGameMain: the main page (layout "UIPrefab/gameMain", Normal layer, no show animation; opened
// once by the game scene and kept for the run). It binds the widgets of the home screen to the
// idle garage behind it and forwards. The model: the grid (MergeCarMgr), the idle game
// (IdleGarage: ticks, settlements, counters, boxes, the offline amount) and the player's progress
// (HomeProgress). The view parts: the money group (MoneyPanel), the one-key buy (BuyCarButton),
// the race entries (RaceButtons), the level and the side buttons it opens (LevelPanel), the red
// points (RedPoints), the boost signs (BoostTimers), the turning car (CarPreview), the bin's drag
// feedback (TrashButton) and the trash hint (TrashHint). It follows the message bus through
// scoped subscriptions and runs the idle tick frame by frame while shown.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/GameObject.h"
#include "foundation/Context.h"
#include "foundation/Decimal.h"
#include "foundation/MessageMgr.h"
#include "garage/main/BoostTimers.h"
#include "garage/main/BuyCarButton.h"
#include "garage/main/CarPreview.h"
#include "garage/main/LevelPanel.h"
#include "garage/main/MoneyPanel.h"
#include "garage/main/RaceButtons.h"
#include "garage/main/RedPoints.h"
#include "garage/main/TrashButton.h"
#include "garage/main/TrashHint.h"
#include "garage/model/GarageMainPage.h"
#include "garage/model/IdleGarage.h"
#include "garage/model/MergeCarMgr.h"
#include "ui/UIPage.h"

namespace eng {
class Text;
class RectTransform;
}  // namespace eng
class GunItem;

class UIGameMain : public UIPage, public GarageMainPage {
public:
    static constexpr const char* kPageName = "UIGameMain";
    static UIGameMain* Instance() { return InstanceOf<UIGameMain>::Get(); }
    static constexpr const char* kSpeedUpTimer = BoostTimers::kSpeedUpTimer;
    // Seconds between two animated coin updates.
    static constexpr std::int64_t kMoneyAnimationSeconds = IdleGarage::kMoneyAnimationSeconds;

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
    bool isActive = false;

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
    MergeCarMgr* MainGrid() override { return m_MergeCarMgr.get(); }
    void CountDownFreeGetCar(std::int64_t seconds) override;
    void AskSellLastCar(GunItem& slot) override;
    // The full-screen background on or off (off, the 3D world drawn under the UI shows through).
    void ShowBackground(bool show);
    bool BackgroundShown() const;
    eng::RectTransform* GetMoneyBar() const { return m_money.MoneyBar(); }
    eng::RectTransform* GetDiamondBar() const { return m_money.DiamondBar(); }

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
    eng::Text* CoinText() const { return m_money.CoinText(); }
    eng::Text* DiamondText() const { return m_money.DiamondText(); }
    eng::Text* RateText() const { return m_money.RateText(); }
    eng::Text* PriceText() const { return m_buyButton.PriceText(); }
    eng::GameObject* TrashObject() const { return m_trash.Object(); }

private:
    void FindWidgets();
    void BindButtons();
    void Subscribe();
    void SetGroupsForScreen();
    void OnRefreshOwnMoneyText(Decimal old, Decimal change);
    void RefreshAllSlotEarnings();
    void RefreshPlayerExp();
    void RefreshPlayerLevelUp();
    void OnLockCars();
    void OnChangeCars(int id);
    void OnRefreshFreeGetCar(int id);
    void OnCloseOfflineMoney();
    void OnDestoryCar();
    void OnBeginDragCar(int carId, int slotIndex);
    void OnEndDragCar();
    void GuideHook();
    void LoadCarModel();
    void OpenOfflineOffer(std::int64_t seconds);

    // The view parts.
    eng::Ref<eng::GameObject> m_groups[6];
    eng::Ref<eng::GameObject> m_gunsNode, m_earningLabel, m_background;
    eng::Ref<eng::GameObject> m_fightButton, m_oneKeyBuyButton;  // the tutorial's targets
    MoneyPanel m_money;
    BuyCarButton m_buyButton;
    RaceButtons m_raceButtons;
    LevelPanel m_level;
    RedPoints m_redPoints;
    BoostTimers m_boosts;
    TrashButton m_trash;
    TrashHint m_trashHint{m_IdleGarage, m_trash};
    SubscriptionSet m_subscriptions;
};
