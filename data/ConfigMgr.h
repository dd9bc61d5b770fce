// ConfigMgr: the one owner of the game's static data. It loads the 30 packaged tables through
// TableReader in a fixed order (a routine that waits 0.01 s before each table), turns rows into
// typed records on first use (ten race tables at load), caches them, and answers lookups by id or
// key and requests for whole lists.
//
// Lookup rule: a by-id lookup that finds no row for the id returns the default row's record
// (row 0) and keeps it cached under the asked id; it never fails for a missing id. Code that must
// tell a missing id apart compares the record's key field with the id it asked for. A lookup on a
// table that is not loaded (an optional table that failed) or has no data row returns the
// record's defaults (numbers 0, texts empty) and caches nothing; its lists are empty.
//
// Before the tables load, one plain-text switch is fetched from the configuration server
// ("car_config.txt"): exactly "1" turns it on, which makes the "UserLevelData" table come from
// "Data/UserLevelData2". The request has a time-out (5 s by default), and the routine stops
// waiting one second of real frame time after it even if no result was delivered; any failure
// leaves the switch off.
//
// Loading checks every table whole: each row is read into its record (and every setting of "conf"
// that the game reads as a number is read; the "car" ids must be the merge chain 1..N, each once),
// so a malformed cell fails the load of its table, not a later frame. A table that is missing, empty or
// malformed (a required one also when it has no data row) is logged ("table load failed: " with the table,
// and for a cell its row, column and reason), forgotten and reported as failed; the loader goes on with the
// next table unless the failed one is required. A lookup on a table stored some other way can still throw
// TableFormatError to its caller. Main thread only.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ConfKey.h"
#include "data/GarageRecords.h"
#include "data/ProgressionRecords.h"
#include "data/RaceRecords.h"
#include "engine/core/Routine.h"

namespace eng {
class HttpClient;
class HttpHandle;
}  // namespace eng

class ConfigMgr {
public:
    using Callback = std::function<void()>;

    static constexpr const char* cfg_ExcelBasePath = "Data/";

    static constexpr const char* cfg_CarTableName = "car";
    static constexpr const char* cfg_SoundTableName = "sound";
    static constexpr const char* cfg_RoadModelTableName = "RoadModel";
    static constexpr const char* cfg_TranslationTableName = "translation";
    static constexpr const char* cfg_ItemTableName = "item";
    static constexpr const char* cfg_MissionsTableName = "missions";
    static constexpr const char* cfg_BoostPriceTableName = "BoostPrice";
    static constexpr const char* cfg_GridTableName = "grid";
    static constexpr const char* cfg_GridGroupTableName = "gridgroup";
    static constexpr const char* cfg_GridResTableName = "gridres";
    static constexpr const char* cfg_ConfTableName = "conf";
    static constexpr const char* cfg_RoadTableName = "road";
    static constexpr const char* cfg_SceneColorTableName = "scenecolor";
    static constexpr const char* cfg_DaysLoginTableName = "daysLogin";
    static constexpr const char* cfg_PrizeTableName = "prize";
    static constexpr const char* cfg_ADCarsTableName = "ADCars";
    static constexpr const char* cfg_FreeBonusTableName = "FreeBonus";
    static constexpr const char* cfg_FreeCarsLevelUpTableName = "FreeCarsLevelUp";
    static constexpr const char* cfg_FreeCarsTableName = "FreeCars";
    static constexpr const char* cfg_OfflineRewardTableName = "offlinereward";
    static constexpr const char* cfg_EffectTableName = "Effect";
    static constexpr const char* cfg_HintTableName = "hint";
    static constexpr const char* cfg_UserLevelDataTableName = "UserLevelData";
    static constexpr const char* cfg_WeatherTableName = "weather";
    static constexpr const char* cfg_EndlessTableName = "endless";
    static constexpr const char* cfg_SceneObjTableName = "sceneobj";
    static constexpr const char* cfg_StageFreeCarTableName = "stagefreecar";
    static constexpr const char* cfg_AICarLevelTableName = "AICarlevel";
    static constexpr const char* cfg_MatchRoadTableName = "match_road";
    static constexpr const char* cfg_CarModelTableName = "car_model";

    // The 30 tables in load order.
    static constexpr std::array<const char*, 30> TableNameList = {
        cfg_CarTableName,         cfg_SoundTableName,         cfg_RoadModelTableName,
        cfg_TranslationTableName, cfg_ItemTableName,          cfg_MissionsTableName,
        cfg_BoostPriceTableName,  cfg_GridTableName,          cfg_GridGroupTableName,
        cfg_GridResTableName,     cfg_ConfTableName,          cfg_RoadTableName,
        cfg_SceneColorTableName,  cfg_DaysLoginTableName,     cfg_PrizeTableName,
        cfg_ADCarsTableName,      cfg_FreeBonusTableName,     cfg_FreeCarsLevelUpTableName,
        cfg_FreeCarsTableName,    cfg_OfflineRewardTableName, cfg_EffectTableName,
        cfg_HintTableName,        cfg_UserLevelDataTableName, cfg_WeatherTableName,
        cfg_EndlessTableName,     cfg_SceneObjTableName,      cfg_StageFreeCarTableName,
        cfg_AICarLevelTableName,  cfg_MatchRoadTableName,     cfg_CarModelTableName,
    };

    // The tables without which the game cannot be played: "car" (every car's prices, earnings and
    // merges), "conf" (the named settings; the player state is read once it is loaded) and
    // "UserLevelData" (the player levels: the garage's size and the level-up targets). A start-up
    // stops when one of them fails to load; without any other table the game goes on.
    static constexpr std::array<const char*, 3> RequiredTableList = {
        cfg_CarTableName,
        cfg_ConfTableName,
        cfg_UserLevelDataTableName,
    };
    static bool IsRequiredTable(std::string_view name);

    // What became of one table at load.
    struct TableLoad {
        std::string name;
        bool ok = false;
        std::string error;  // why it failed: as logged after "table load failed: "
        bool Required() const { return IsRequiredTable(name); }
    };
    using TableCallback = std::function<void(const TableLoad&)>;

    // The name of the alternative player-level resource chosen by the remote switch.
    static constexpr const char* kUserLevelData2 = "UserLevelData2";
    static constexpr int kDefaultConfigServerPort = 3001;
    static constexpr double kDefaultConfigRequestTimeoutSec = 5.0;

    // Made by the game context (GetInstance reaches it).
    ConfigMgr() = default;
    static ConfigMgr& GetInstance();
    // Hands the foundation's helpers what they read from the tables and the player's settings
    // (texts by language key, the preload lists, sound on), in the current game context.
    static void ServeFoundation();
    // Drops the instance and every cached record (the table store is TableReader::Clear's).
    static void ResetForTests();

    // Settings of the configuration server (the app fills them). With an empty host the switch
    // is not fetched and stays off.
    void SetConfigServer(std::string host, int port = kDefaultConfigServerPort);
    void SetConfigRequestTimeout(double seconds) { m_requestTimeoutSec = seconds; }
    // The client the switch request goes through; null (the default) uses eng::HttpClient::Default().
    void SetHttpClient(eng::HttpClient* client) { m_http = client; }
    // The switch as decided by the last LoadAllTables (off until then).
    bool IsRemoteSwitchOn() const;

    // Loads and checks "Data/conf" as the table "conf" at once; `callback` runs when it loaded.
    TableLoad LoadConfTable(const Callback& callback);
    // The loading routine: fetches the switch, then loads and checks every table of
    // TableNameList, waiting 0.01 s before each; `onTable` hears each table's outcome in list
    // order. A required table that fails ends the routine after its report.
    static eng::Routine LoadAllTables(TableCallback onTable);
    void LoadTable(std::string_view path, const std::string& name, const Callback& callback);
    void RemoveTable(std::string_view name);
    std::string GetTableTitle(std::string_view name);

    // Lookups by id (or key) return a copy; lists are the cached records in table order.
    CarCfg GetCar(int id);
    const std::vector<CarCfg>& GetCarList();
    const std::vector<SoundCfg>& GetSoundList();
    SoundCfg GetSound(int row);  // by row number
    RoadModelCfg GetRoadModel(int id);
    TranslationCfg GetTranslation(std::string_view key);
    ItemCfg GetItem(int id);
    const std::vector<ItemCfg>& GetItemList();
    TaskCfg GetTask(int id);
    const std::vector<TaskCfg>& GetTaskList();
    BoostPriceCfg GetBoostPrice(int id);
    const std::vector<BoostPriceCfg>& GetBoostPriceList();
    GridCfg GetGrid(int id);
    const std::vector<GridCfg>& GetGridList();
    GridGroupCfg GetGridGroup(int id);
    const std::vector<GridGroupCfg>& GetGridGroupList();
    GridResCfg GetGridRes(int id);
    const std::vector<GridResCfg>& GetGridResList();
    ConfEntry GetConf(std::string_view key);
    RoadCfg GetRoad(int id);
    const std::vector<RoadCfg>& GetRoadList();
    SceneColorCfg GetSceneColor(int id);
    SceneColorCfg GetSceneColor(int style, int index);  // ignores both: the record for id 0
    const std::vector<SceneColorCfg>& GetSceneColorList();
    const std::vector<DaysLoginCfg>& GetDaysLoginList();
    const std::vector<PrizeCfg>& GetPrizeList();
    AdCarsCfg GetAdCars(int id);
    const std::vector<AdCarsCfg>& GetAdCarsList();
    FreeBonusCfg GetFreeBonus(int id);
    const std::vector<FreeBonusCfg>& GetFreeBonusList();
    FreeCarsLevelUpCfg GetFreeCarsLevelUp(int minusLevel);
    const std::vector<FreeCarsLevelUpCfg>& GetFreeCarsLevelUpList();
    FreeCarsCfg GetFreeCars(int id);
    const std::vector<FreeCarsCfg>& GetFreeCarsList();
    OfflineRewardCfg GetOfflineReward(int minTime);
    const std::vector<OfflineRewardCfg>& GetOfflineRewardList();
    EffectCfg GetEffect(int id);
    const std::vector<EffectCfg>& GetEffectList();
    HintCfg GetHint(int id);
    const std::vector<HintCfg>& GetHintList();
    UserLevelCfg GetUserLevel(int level);
    const std::vector<UserLevelCfg>& GetUserLevelList();
    WeatherCfg GetWeather(int id);
    WeatherCfg GetWeather(int style, int index);  // ignores both: the record for id 0
    const std::vector<WeatherCfg>& GetWeatherList();
    RegionDesc GetEndless(int id);
    const std::vector<RegionDesc>& GetEndlessList();
    SceneObjCfg GetSceneObj(int id);
    const std::vector<SceneObjCfg>& GetSceneObjList(bool rebuild = false);
    StageFreeCarCfg GetStageFreeCar(int id);
    const std::vector<StageFreeCarCfg>& GetStageFreeCarList();
    CarAILevelCfg GetCarAILevel(int id);
    const std::vector<CarAILevelCfg>& GetCarAILevelList();
    RoadCfg GetMatchRoad(int id);
    const std::vector<RoadCfg>& GetMatchRoadList();
    CarModelCfg GetCarModel(int id);
    const std::vector<CarModelCfg>& GetCarModelList();

    // Records cached per table: by key and in table order.
    template <typename Rec>
    struct Cache {
        std::unordered_map<int, Rec> Dict;
        std::vector<Rec> List;
    };

private:
    struct RemoteSwitch {
        bool pending = false;
        bool on = false;
        double giveUpAt = 0;  // real seconds of the frame clock
        std::shared_ptr<eng::HttpHandle> request;
    };

    std::shared_ptr<RemoteSwitch> StartRemoteSwitch();
    // Loads table `index` of TableNameList (from the second level resource when the switch is on).
    TableLoad LoadListedTable(std::size_t index, bool switchOn);
    // Loads the resource at `path` as table `name` and checks it; a failure is logged and the
    // table and its records forgotten.
    TableLoad LoadChecked(const std::string& path, const std::string& name);
    // Reads every row of a stored table into its record (the race tables keep their lists);
    // throws TableFormatError at the first malformed cell.
    void CheckRows(const std::string& name);
    void ForgetRecords(const std::string& name);

    std::string m_configHost;
    int m_configPort = kDefaultConfigServerPort;
    double m_requestTimeoutSec = kDefaultConfigRequestTimeoutSec;
    eng::HttpClient* m_http = nullptr;
    std::shared_ptr<RemoteSwitch> m_switch;

    Cache<CarCfg> m_car;
    Cache<SoundCfg> m_sound;
    std::unordered_map<int, RoadModelCfg> m_roadModelDict;
    std::unordered_map<std::string, TranslationCfg> m_translationDict;
    Cache<ItemCfg> m_item;
    Cache<TaskCfg> m_task;
    Cache<BoostPriceCfg> m_boostPrice;
    Cache<GridCfg> m_grid;
    Cache<GridGroupCfg> m_gridGroup;
    Cache<GridResCfg> m_gridRes;
    std::unordered_map<std::string, ConfEntry> m_confDict;
    Cache<RoadCfg> m_road;
    Cache<SceneColorCfg> m_sceneColor;
    Cache<DaysLoginCfg> m_daysLogin;
    Cache<PrizeCfg> m_prize;
    Cache<AdCarsCfg> m_adCars;
    Cache<FreeBonusCfg> m_freeBonus;
    Cache<FreeCarsLevelUpCfg> m_freeCarsLevelUp;
    Cache<FreeCarsCfg> m_freeCars;
    Cache<OfflineRewardCfg> m_offlineReward;
    Cache<EffectCfg> m_effect;
    Cache<HintCfg> m_hint;
    Cache<UserLevelCfg> m_userLevel;
    Cache<WeatherCfg> m_weather;
    Cache<RegionDesc> m_endless;
    Cache<SceneObjCfg> m_sceneObj;
    Cache<StageFreeCarCfg> m_stageFreeCar;
    Cache<CarAILevelCfg> m_carAILevel;
    Cache<RoadCfg> m_matchRoad;
    Cache<CarModelCfg> m_carModel;
};
