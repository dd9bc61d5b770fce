// PlayerData: the player's whole saved state in one object (currencies, garage, purchases, levels,
// timers, settings, tasks, car models, cached rankings), the currency operations that announce
// changes on the message bus, the level setters limited by the named settings, and the save
// format: a JSON document with the type tag "PlayerData", a format version and every field under
// its own name (money as decimal texts, date-times as 100 ns ticks, int-keyed maps as arrays of
// [key, value] pairs). Main thread only; the save captures the state here and writes it elsewhere.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/PlayerRecords.h"
#include "engine/core/DateTime.h"
#include "foundation/Decimal.h"

// What the player state calls above the data layer after a load. The game fills the slots when
// it wires its subsystems; an empty slot is skipped.
struct PlayerDataHooks {
    // Starts the tutorial at the loaded step (the tutorial's InitGuide).
    std::function<void(GuideId step)> initGuide;
};

class PlayerData {
public:
    // The type tag of the save file, also its file name ("PlayerData.data").
    static constexpr const char* kSaveTypeName = "PlayerData";
    static constexpr int kFormatVersion = 1;
    static constexpr int kSlotCount = 12;
    static constexpr int kCarCount = 50;
    // Ticks between two "RefreshOwnMoneyText" of AddMoney (3 s).
    static constexpr std::int64_t kMoneyMessageTicks = 30'000'000;

    // Settings bits of SettingFlag.
    enum SettingBit : std::uint8_t {
        kFirstStartLoadingOpen = 1,
        kFirstEnterGameOpen = 2,
        kIsShowAds = 4,
        kPlaySound = 8,
        kIsShake = 16,
        kNewBag = 32,
    };

    // A fresh state with the defaults of a new game; the date-times are the clock's now.
    PlayerData();

    // Saved fields, in declaration order. A new field is also added to the field list of
    // PlayerData.cpp, which both writes and reads the save document.
    Decimal nOwnMoney = Decimal(20000);
    std::int32_t iOwnDiamond = 0;
    Decimal iOwnDaiBi;
    std::int32_t iCurUsedCarId = 1;
    std::int32_t m_iMaxLockedCarId = 1;
    std::int32_t iMapLevel = 1;
    GuideId iGuideId = GuideId::Guide01;
    std::int32_t MapFailCount = 0;
    std::array<std::int32_t, kSlotCount> curItemCarId{};
    std::array<std::int32_t, kCarCount> buyCarsNum{};
    std::map<std::int32_t, std::int32_t> buyItemDic;
    std::map<std::int32_t, TaskProgressInfo> TaskInfoDic;
    eng::DateTime everyDayTask;
    eng::DateTime signInTime;
    std::int32_t signInDays = 0;
    std::int32_t SpinRewardNum = 3;
    eng::DateTime SpinTimeStamp;
    std::optional<SpeedUp> speedUp = SpeedUp(1, 0);
    std::optional<std::vector<CacheCarData>> CacheCarDataList;
    LanguageType curLanguage = LanguageType::Chinese;
    std::int32_t AdvScore = 0;
    std::int32_t MapLevelComplete = 0;
    eng::DateTime _LastOffLineTime;
    std::int64_t _RankScoreTime = 0;
    std::uint8_t SettingFlag = 24;
    float fFreeGetCarTime = 0;
    float FreeBonusTime = -1;
    float Money5Time = 0;
    float ShowFreeBonusTime = 0;
    std::int32_t FreeGetCoinTime = 0;
    std::int32_t FreeGetCoinNum = 0;
    float LastFreeUpgrade = 0;
    float SpinFreeTime = 0;
    std::int32_t m_iPlayerLv = 1;
    std::int32_t iPlayerExp = 0;
    bool isShowAirDrop = false;
    bool isAppraise = false;
    float fMaxHistorySpeed = 0;
    float fLastSpeed = 0;
    std::int32_t iCurEndlessNum = 3;
    float m_iMaxEndlessDistance = 0;
    std::int64_t NewLastFreeUpgrade = 0;
    std::int64_t LastRequestMapLevelRankDataTime = 0;
    std::int64_t LastRequestEndLessRankDataTime = 0;
    std::optional<std::map<RankType, RankServerData>> m_RankDataDic;
    std::string sPlayerName = "---";
    std::string sPlayerID = "---";
    std::int32_t iAdCoin = 0;
    std::int32_t join_count = 0;
    std::int32_t iMatchMapLevel = 1;
    bool IsCompleteTrashGuide = false;
    std::int32_t MultiMapFailCount = 0;
    bool IsShowGuideMatchFightPanel = false;
    std::int32_t CarModelUseId = 0;
    std::optional<std::map<std::int32_t, CarModelInfo>> m_CarModelDataDic;

    bool operator==(const PlayerData&) const = default;

    // Settings flags.
    bool FirstStartLoadingOpen() const { return Flag(kFirstStartLoadingOpen); }
    void SetFirstStartLoadingOpen(bool v) { SetFlag(kFirstStartLoadingOpen, v); }
    bool FirstEnterGameOpen() const { return Flag(kFirstEnterGameOpen); }
    void SetFirstEnterGameOpen(bool v) { SetFlag(kFirstEnterGameOpen, v); }
    bool IsShowAds() const { return Flag(kIsShowAds); }
    void SetIsShowAds(bool v) { SetFlag(kIsShowAds, v); }
    bool PlaySound() const { return Flag(kPlaySound); }
    void SetPlaySound(bool v) { SetFlag(kPlaySound, v); }
    bool IsShake() const { return Flag(kIsShake); }
    void SetIsShake(bool v) { SetFlag(kIsShake, v); }
    bool NewBag() const { return Flag(kNewBag); }
    void SetNewBag(bool v) { SetFlag(kNewBag, v); }

    // Currency operations (amounts are not negative; a negative amount is refused and logged).
    bool HasMoney(const Decimal& amount) const { return nOwnMoney >= amount; }
    // Coins + amount, saturating at the largest money value; "RefreshOwnMoneyText" (coins before,
    // amount added) at most once per 3 s of the local clock (a clock that went back counts as
    // elapsed).
    void AddMoney(const Decimal& amount);
    // Coins - amount, 0 when that is 0 or less; "RefreshOwnMoneyText" (coins before, -amount).
    void ConsumeMoney(const Decimal& amount);
    bool HasDiamond(std::int32_t amount) const { return iOwnDiamond >= amount; }
    // Diamonds + amount (saturating at the int32 range); "RefreshDiamondText" (before, amount).
    void AddDiamond(std::int32_t amount);
    // Diamonds - amount, at least 0; "RefreshDiamondText" (before, -amount).
    void ConsumeDiamond(std::int32_t amount);
    void AddAdCoin(std::int32_t amount);
    void ConsumeAdCoin(std::int32_t amount);
    bool HasAdCoin(std::int32_t amount) const;
    bool HasDaiBi(const Decimal& amount) const;
    void ConsumeDaiBi(const Decimal& amount);
    void AddDaiBi(const Decimal& /*amount*/) {}

    // Doubles earnings for `seconds` more; sends "StartSpeedUp".
    void StartSpeedUp(std::int32_t seconds);
    // Seconds left of the speed-up, 0 without a record.
    float SpeedUpTime() const { return speedUp ? speedUp->durationTime : 0.0f; }
    // Counts ad score (see the game's ad pacing); `callback` is called in every case.
    void AddAdvScore(std::int32_t score, const std::function<void()>& callback);
    void OnAdClosed() {}

    // One more lost stage race (MapFailCount) or match (MultiMapFailCount); a count at the
    // largest value stays there.
    void AddMapFail() { SaturatingIncrement(MapFailCount); }
    void AddMultiMapFail() { SaturatingIncrement(MultiMapFailCount); }

    // Level setters limited by the named settings "RoadMax" and "matchRoadMax".
    std::int32_t IMapLevel() const { return iMapLevel; }
    void SetIMapLevel(std::int32_t value);
    std::int32_t IMatchMapLevel() const { return iMatchMapLevel; }
    void SetIMatchMapLevel(std::int32_t value);
    std::int32_t iMaxLockedCarId() const { return m_iMaxLockedCarId; }
    void SetiMaxLockedCarId(std::int32_t v) { m_iMaxLockedCarId = v; }
    std::int32_t iPlayerLv() const { return m_iPlayerLv; }
    void SetiPlayerLv(std::int32_t v) { m_iPlayerLv = v; }
    float iMaxEndlessDistance() const { return m_iMaxEndlessDistance; }
    void SetiMaxEndlessDistance(float v) { m_iMaxEndlessDistance = v; }
    eng::DateTime LastOffLineTime() const { return _LastOffLineTime; }
    void SetLastOffLineTime(eng::DateTime t) { _LastOffLineTime = t; }
    // The maps, created empty on first access and kept (and saved) from then on.
    std::map<RankType, RankServerData>& RankDataDic();
    std::map<std::int32_t, CarModelInfo>& CarModelDataDic();

    // The fix-ups after the state was loaded or created, in this order: a tutorial left at its
    // second step (the game was left during the first race) goes back to the first; at the first
    // step an empty garage slot 0 gets car 1 (a car standing there stays); the tutorial is started at the
    // step (`hooks.initGuide`); a match level of 0 becomes 1 through SetIMatchMapLevel, which sends
    // "ChangeMatchMapLevel". Runs on the live state (the tutorial's start may change it).
    void AfterLoad(const PlayerDataHooks& hooks = {});
    // The checks of a loaded state against the tables, once they are loaded (the game runs them
    // as its scene starts, before the garage or a race reads the state): a garage slot or waiting
    // box whose car the car table lacks is emptied or left out; the unlocked car is held within
    // the table's cars, the used car within the first one and the unlocked one; the player level
    // within the "UserLevelData" table and its experience within the table's largest step; the map
    // and match levels within "RoadMax" and "matchRoadMax"; the saved spins within
    // "SPIN_MaxTimes"; a car model the "car_model" table lacks is dropped. A table that is not
    // loaded leaves its fields unchecked. Every change is logged.
    void CheckAgainstTables();
    // Hands the whole state to the save storage, which writes it in the background.
    void Save() const;

    // Whether the game runs in its test mode (set by the game scene from its set-up).
    static void SetTestMode(bool on);
    static bool TestMode();

    // The save document.
    std::string SaveText() const;
    // The document as a JSON tree (tools and tests).
    nlohmann::ordered_json ToJson() const;
    // Reads a save document into `out` (fields it lacks keep their defaults, unknown ones are
    // ignored). False with `error` set only when the text is not a player-state document at all
    // (not JSON, not an object, another type tag, no version or a newer one). Inside one, a value
    // that cannot be taken keeps its default, an array of another length is cut or padded, an
    // integer beyond its type and money beyond [0, the largest amount] are held at the limit, and
    // the counts are held at 0 or more; each change is logged as a warning.
    static bool FromJson(const nlohmann::json& doc, PlayerData& out, std::string& error);
    static bool LoadText(std::string_view text, PlayerData& out, std::string& error);

private:
    bool Flag(std::uint8_t bit) const { return (SettingFlag & bit) != 0; }
    static void SaturatingIncrement(std::int32_t& count) {
        if (count < std::numeric_limits<std::int32_t>::max()) ++count;
    }
    void SetFlag(std::uint8_t bit, bool v) {
        SettingFlag = v ? std::uint8_t(SettingFlag | bit) : std::uint8_t(SettingFlag & ~bit);
    }
};
