// UIGameMain: the main page and host of the idle game (layout "UIPrefab/gameMain", Normal layer,
// no show animation; opened once by the game scene and kept for the run). It owns the garage grid,
// shows coins, diamonds, the earnings rate, level and experience, the suggested car of the
// one-key buy, the race and side buttons and the rotating car preview; it follows the message
// bus to keep them current, settles the time the player was away (free drops, offline offer),
// and runs the idle tick frame by frame while shown: slot earnings and boxes, the timed free
// drop, waiting boxes into free slots, the preview's light effects and the trash hint.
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
#include "garage/MergeCarMgr.h"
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

enum class CarLightState {
    None,
    LightStart,
    LightLoop,
    LightEnd,
    LightBackStart,
    LightBackLoop,
    LightBackEnd
};

class UIGameMain : public UIPage {
public:
    static constexpr const char* kPageName = "UIGameMain";
    static UIGameMain* Instance() { return InstanceOf<UIGameMain>::Get(); }
    static constexpr const char* kSpeedUpTimer = "speedUp";

    UIGameMain();
    ~UIGameMain() override;

    // State (see the page's data model).
    std::unique_ptr<MergeCarMgr> m_MergeCarMgr;
    int _curGunId = 1;
    Decimal moneySpeed;
    bool isShowOffLineMoney = false;
    std::int64_t m_OffLineTime = -1;
    // The amount of the last offline offer, kept here until the offline page takes it.
    Decimal m_OffLineMoney;
    float m_CurDropCarTime = 0;
    float m_CurCacheDataCarTime = 0;
    float m_MaxCacheDataCarTime = 1;
    bool IsCanRefreshCacheData = false;
    bool isActive = false;
    int _buyCarCount = 0;
    eng::Ref<GunItem> m_CreateLastItem;
    std::int64_t lastRefreshMoneyTime = 0;
    std::vector<int> DailyCardNumArr;
    bool isDragCar = false;
    std::int64_t m_ScreenDownTime = 0;
    float m_IntervalTime = 0;
    float m_CheckTrashGuideTime = 0;
    std::vector<eng::Ref<eng::GameObject>> TrashObjList;
    float rotationSpeed = 24;
    eng::Ref<eng::GameObject> m_CarModel, m_CarRoot;
    eng::Ref<eng::GameObject> Light_R, Light_L, Light_Back_R, Light_Back_L;
    CarLightState m_CurLightState = CarLightState::None;
    CarLightState m_LastLightState = CarLightState::None;
    float startShowTotalTime = 1;
    float scale = 1;
    glm::vec3 scale1{1.2f};
    glm::vec4 grayColor{1.0f, 1.0f, 1.0f, 0.7f};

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
    eng::Text* RateText() const { return m_earnSpeedText.Get(); }
    eng::Text* PriceText() const { return m_priceText.Get(); }
    eng::GameObject* TrashObject() const { return m_trash.Get(); }

private:
    void FindWidgets();
    void BindButtons();
    void Subscribe();
    void Unsubscribe();
    void SetGroupsForScreen();
    void OnRefreshOwnMoneyText(Decimal old, Decimal change);
    void OnRefreshDiamondText(int old, int change);
    void SetMoneyDiamondText();
    void OnMoneyEffectPlayUpdate(CurrencyType type);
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
    void OnSpinTimeComplete();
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
    void OfflineOffer(std::int64_t seconds);
    void RefreshAirDrop();
    void DailyReset();
    void PopIcon(GunItem* slot);
    void TweenTrash(bool grow);
    void InstallTouchHook();
    void RemoveTouchHook();
    void UpdateCarPreview(float dt);
    void UpdateTrashHint(float dt);
    static CarLightState LightPhase(float yaw);
    void PlayLightEffect(CarLightState state);

    // Widgets.
    eng::Ref<eng::GameObject> m_groups[6];
    eng::Ref<eng::Text> m_goldText, m_earnSpeedText, m_diamondText;
    eng::Ref<eng::GameObject> m_goldIcon, m_diamondIcon;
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
    eng::Ref<eng::GameObject> m_trash;
    eng::Ref<eng::GameObject> m_shopRedPoint, m_shopDot;
    eng::Ref<eng::Text> m_speedLabel;
    eng::Ref<eng::GameObject> m_gunsNode, m_earningLabel;
    eng::Ref<eng::GameObject> m_carModelBtn, m_contestRedPoint, m_spinBtn, m_spinRedPoint, m_memberBtn;
    eng::Ref<eng::GameObject> m_freeCars, m_goldEffect;
    eng::Tween m_moneyCount, m_moneyPunch, m_diamondCount, m_goldIconPunch, m_diamondIconPunch, m_trashTween;
    eng::Tween m_iconPop, m_trashDelay;
    bool m_speedTimerPending = false;
    bool m_subscribed = false;
    bool m_touchHook = false;
    eng::Ref<TouchTool> m_touchTool;
};
