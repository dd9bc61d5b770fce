// MessageKeys: the key texts of the message bus. Each constant's text equals its name.
#pragma once

// Holds the texts under which MessageMgr files its listener lists. The bus compares whole strings,
// not pointers, so a sender and a listener meet only when both pass the same text, and two
// constants with equal text would share one list. Using a constant turns a mistyped name into a
// compile error, whereas a mistyped literal finds no list and Send returns silently. A key does
// not fix its values: sender and listener must agree on them, as Send silently passes over a
// listener with another value count and logs one with other types.
class MessageKeys {
public:
    // Static constexpr members are implicitly inline, so the header can be included in many source
    // files without a separate definition.
    static constexpr const char* CarModelVideoClick = "CarModelVideoClick";
    static constexpr const char* ChangeCars = "ChangeCars";
    static constexpr const char* ChangeLevel = "ChangeLevel";
    static constexpr const char* ChangeMatchMapLevel = "ChangeMatchMapLevel";
    static constexpr const char* ChooseCarModel = "ChooseCarModel";
    static constexpr const char* CloseUIOfflineMoney = "CloseUIOfflineMoney";
    static constexpr const char* CombinationCar = "CombinationCar";
    static constexpr const char* CreateBoxCar = "CreateBoxCar";
    static constexpr const char* CreateCar = "CreateCar";
    static constexpr const char* DestoryCar = "DestoryCar";
    static constexpr const char* DragCreateCar = "DragCreateCar";
    // GuideHooks has a method of the same name; sending this key runs the bus listeners and does
    // not itself call that method.
    static constexpr const char* EndTrashGuide = "EndTrashGuide";
    static constexpr const char* FreeBonusTime = "FreeBonusTime";
    static constexpr const char* GetCar = "GetCar";
    static constexpr const char* GetFeedBackReward = "GetFeedBackReward";
    static constexpr const char* LoadSceneTimeOut = "LoadSceneTimeOut";
    static constexpr const char* LockCars = "LockCars";
    static constexpr const char* MoneyEffectPlayComplete = "MoneyEffectPlayComplete";
    static constexpr const char* MoneyEffectPlayUpdate = "MoneyEffectPlayUpdate";
    // The bus keeps no sent messages, so a listener added after this one went out hears only the
    // later OnEndDrag.
    static constexpr const char* OnBeginDrag = "OnBeginDrag";
    static constexpr const char* OnEndDrag = "OnEndDrag";
    static constexpr const char* RefreshAdCoinText = "RefreshAdCoinText";
    static constexpr const char* RefreshBuyGunBtn = "RefreshBuyGunBtn";
    static constexpr const char* RefreshCarList = "RefreshCarList";
    static constexpr const char* RefreshDiamondText = "RefreshDiamondText";
    static constexpr const char* RefreshEarnings = "RefreshEarnings";
    static constexpr const char* RefreshEndlessMaxDistance = "RefreshEndlessMaxDistance";
    static constexpr const char* RefreshEndlessNum = "RefreshEndlessNum";
    static constexpr const char* RefreshFreeGetCar = "RefreshFreeGetCar";
    static constexpr const char* RefreshJoinState = "RefreshJoinState";
    static constexpr const char* RefreshLineReward = "RefreshLineReward";
    static constexpr const char* RefreshLoginRedPoint = "RefreshLoginRedPoint";
    // Keys have no groups: sending this one does not reach the listeners of RefreshDiamondText or
    // RefreshOwnMoneyText.
    static constexpr const char* RefreshMoneyDiamondText = "RefreshMoneyDiamondText";
    static constexpr const char* RefreshOwnMoneyText = "RefreshOwnMoneyText";
    static constexpr const char* RefreshPlayerExp = "RefreshPlayerExp";
    static constexpr const char* RefreshPlayerLevelUp = "RefreshPlayerLevelUp";
    static constexpr const char* RefreshPlayerNameText = "RefreshPlayerNameText";
    static constexpr const char* RefreshShopCarList = "RefreshShopCarList";
    static constexpr const char* RefreshShopOtherList = "RefreshShopOtherList";
    static constexpr const char* RefreshShopRedPoint = "RefreshShopRedPoint";
    static constexpr const char* RefreshSignState = "RefreshSignState";
    static constexpr const char* RefreshSpinRedPoint = "RefreshSpinRedPoint";
    static constexpr const char* RefreshTaskList = "RefreshTaskList";
    static constexpr const char* RefreshTaskRedPoint = "RefreshTaskRedPoint";
    static constexpr const char* Refresh_5_SpeedUp = "Refresh_5_SpeedUp";
    static constexpr const char* ResetTrashGuide = "ResetTrashGuide";
    static constexpr const char* SelectCars = "SelectCars";
    // This text contains that of FreeBonusTime, yet the two have separate lists because no partial
    // match is made.
    static constexpr const char* ShowFreeBonusTime = "ShowFreeBonusTime";
    static constexpr const char* SpinTimeComplete = "SpinTimeComplete";
    static constexpr const char* StartSpeedUp = "StartSpeedUp";
    static constexpr const char* StopSpeedUp = "StopSpeedUp";
    static constexpr const char* UpdateOpenCarModel = "UpdateOpenCarModel";

    // Defined for completeness; nothing sends or listens to them.
    static constexpr const char* RefreshDaiBiText = "RefreshDaiBiText";
    // The bus has no register of valid keys, so a listener added under one of these would get a
    // list like any other.
    static constexpr const char* RoadFinish = "RoadFinish";
    static constexpr const char* PlayEarningsTextUp = "PlayEarningsTextUp";
    static constexpr const char* BuyResult = "BuyResult";
    static constexpr const char* RaceEndlessSetSkyColor = "RaceEndlessSetSkyColor";
    static constexpr const char* RefreshModelVideoNum = "RefreshModelVideoNum";
};
