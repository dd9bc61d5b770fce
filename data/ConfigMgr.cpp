// The configuration manager: table loading, the remote switch, and the record caches.
#include "data/ConfigMgr.h"

#include <memory>
#include <utility>

#include "data/PlayerDataHolder.h"
#include "data/TableReader.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/Context.h"
#include "foundation/TableSource.h"

namespace {

std::string ResourcePath(std::string_view name) {
    return std::string(ConfigMgr::cfg_ExcelBasePath) + std::string(name);
}

// Every row of the table, read all-or-nothing: a malformed cell leaves the cache as it was.
template <typename Rec>
const std::vector<Rec>& ListOf(ConfigMgr::Cache<Rec>& cache, std::string_view table) {
    // An empty list doubles as the mark for "not parsed yet", so a table without rows is asked for
    // again on each call. The reference handed out points into the cache and its records are gone
    // once the list is cleared.
    if (!cache.List.empty()) return cache.List;
    const int rows = TableReader::GetRowCount(table);
    // Parsing goes into a local list, since Rec::Read can throw halfway through; the cache is
    // touched only by the move after the last row.
    std::vector<Rec> list;
    list.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) list.push_back(Rec::Read(table, row));
    cache.List = std::move(list);
    return cache.List;
}

// ListOf that also files every record in the map under its key (a later row replacing an
// earlier one of the same key).
template <typename Rec>
const std::vector<Rec>& ListWithDict(ConfigMgr::Cache<Rec>& cache, std::string_view table, int Rec::*key) {
    // The early return relies on the map having been filled together with the list. A table read
    // through this function should not also have its list filled by a plain ListOf, or the map
    // would be skipped.
    if (!cache.List.empty()) return cache.List;
    ListOf(cache, table);
    for (const Rec& rec : cache.List) cache.Dict.insert_or_assign(rec.*key, rec);
    return cache.List;
}

// The by-id lookup: the map, then the parsed list (keys of 0 or less count as not found), then
// the row whose first cell is the id's text (row 0 when none); the result is cached under `id`.
// A table that is not loaded (or has no row) has nothing to read: the record's defaults, not cached.
template <typename Rec>
Rec ById(ConfigMgr::Cache<Rec>& cache, std::string_view table, int id, int Rec::*key) {
    // Returns a copy, so the caller's record outlives any clearing of the cache.
    if (auto it = cache.Dict.find(id); it != cache.Dict.end()) return it->second;
    for (const Rec& rec : cache.List) {
        if (rec.*key > 0 && rec.*key == id) {
            cache.Dict.emplace(id, rec);
            return rec;
        }
    }
    if (TableReader::GetRowCount(table) == 0) return Rec{};
    // For an id that no row has, say 99, the search gives row 0. The first row's record is then
    // returned and filed under 99, while its own key field still holds the first row's id, so a
    // caller that must know whether the id exists has to compare that field.
    Rec rec = Rec::Read(table, TableReader::FindRowIndex(table, std::to_string(id)));
    cache.Dict.emplace(id, rec);
    return rec;
}

// Reads every row of the table into its record and keeps none of them (the check at load of
// the tables whose lookups read rows on demand).
template <typename Rec>
void ReadEveryRow(std::string_view table) {
    const int rows = TableReader::GetRowCount(table);
    // The record is thrown away; the call is made for the TableFormatError that a malformed cell
    // raises.
    for (int row = 0; row < rows; ++row) Rec::Read(table, row);
}

// Reads every car and checks that the ids are the levels of the merge chain: with N rows, each of
// 1..N once. The garage makes car id + 1 of a merge and holds every car it places within 1 and
// "MaxCarLevel", so a table that lacks a level of the chain (or names one twice, leaving another
// out) would put cars in the garage that the table lacks.
void CheckCarChain(std::string_view table) {
    const int rows = TableReader::GetRowCount(table);
    // One slot more than there are rows, so that an id from 1 to N serves as the index directly;
    // slot 0 stays unused.
    std::vector<bool> named(static_cast<std::size_t>(rows) + 1, false);
    for (int row = 0; row < rows; ++row) {
        const int id = CarCfg::Read(table, row).ID;
        // The range tests come first because they guard the index into named. With three rows, the
        // ids 1, 2, 4 fail at 4 > 3, and 1, 2, 2 fail at the second 2. N rows that all pass hold N
        // different ids within 1..N, so no level can be lacking.
        if (id < 1 || id > rows || named[static_cast<std::size_t>(id)])
            throw TableFormatError(
                std::string(table), row, "id", std::to_string(id),
                "a car level of the chain 1.." + std::to_string(rows) + " that no earlier row names");
        named[static_cast<std::size_t>(id)] = true;
    }
}

// The by-id lookup of the tables that skip the list (map, then the row by key).
template <typename Map>
typename Map::mapped_type ByKeyDirect(Map& dict, std::string_view table, const typename Map::key_type& key,
                                      const std::string& keyText) {
    // The map is keyed by key, while the table is searched by keyText, the same key as text. A key
    // that no row has yields row 0, which is then cached under the key asked for.
    if (auto it = dict.find(key); it != dict.end()) return it->second;
    if (TableReader::GetRowCount(table) == 0) return {};  // not loaded: the defaults, not cached
    auto rec = Map::mapped_type::Read(table, TableReader::FindRowIndex(table, keyText));
    dict.emplace(key, rec);
    return rec;
}

}  // namespace

ConfigMgr& ConfigMgr::GetInstance() {
    // The instance belongs to the current Context, not to a static variable, so a reference to it
    // must not be kept across a reset or a change of context.
    return Context::Of<ConfigMgr>();
}

void ConfigMgr::ResetForTests() {
    // Dropping the instance takes its caches, server address and switch with it; without a current
    // context there is nothing to drop.
    if (Context* c = Context::Current()) c->Drop<ConfigMgr>();
}

void ConfigMgr::SetConfigServer(std::string host, int port) {
    m_configHost = std::move(host);
    m_configPort = port;
}

bool ConfigMgr::IsRemoteSwitchOn() const {
    // Three states read as off: no request ever started (null), an answer still awaited, and an
    // answer other than "1".
    return m_switch && !m_switch->pending && m_switch->on;
}

bool ConfigMgr::IsRequiredTable(std::string_view name) {
    for (const char* required : RequiredTableList)
        if (name == required) return true;
    return false;
}

ConfigMgr::TableLoad ConfigMgr::LoadConfTable(const Callback& callback) {
    TableLoad result = LoadChecked(ResourcePath(cfg_ConfTableName), cfg_ConfTableName);
    // The callback runs only after the rows have passed their check, so it may read settings at
    // once. On a failure it is not called, and the caller has to look at the result.
    if (result.ok && callback) callback();
    return result;
}

void ConfigMgr::LoadTable(std::string_view path, const std::string& name, const Callback& callback) {
    // Unlike LoadChecked, this takes the path as given, without the base path, and neither checks
    // the rows nor touches the record caches.
    TableReader::Load(path, name, callback);
}

void ConfigMgr::RemoveTable(std::string_view name) {
    // Takes away the table's text only. Records already parsed stay in this manager's caches and
    // go on being served; ForgetRecords is what clears those.
    TableReader::RemoveTable(name);
}

std::string ConfigMgr::GetTableTitle(std::string_view name) {
    return TableReader::GetTitle(name);
}

std::shared_ptr<ConfigMgr::RemoteSwitch> ConfigMgr::StartRemoteSwitch() {
    // Each start gets a state of its own. A late answer to an earlier request then changes only
    // the earlier state, not the one that m_switch now points to.
    auto state = std::make_shared<RemoteSwitch>();
    m_switch = state;
    if (m_configHost.empty()) return state;  // no server configured: the switch stays off
    // Set before the request is sent, so that the answer, however soon it comes, is what clears
    // it.
    state->pending = true;
    eng::HttpRequest request;
    request.method = "GET";
    request.url = "http://" + m_configHost + ":" + std::to_string(m_configPort) + "/car_config.txt";
    request.connectTimeoutSec = m_requestTimeoutSec;
    request.totalTimeoutSec = m_requestTimeoutSec;
    // One second beyond the request's own limit, so that the client normally reports its timeout
    // first. With a limit of 5 s the loader stops waiting after 6 s, and only if no callback has
    // come.
    state->giveUpAt = eng::Time::RealElapsed() + m_requestTimeoutSec + 1.0;
    eng::HttpClient& client = m_http ? *m_http : eng::HttpClient::Default();
    // The callback holds the state itself, so a reset of the manager meanwhile is harmless.
    state->request = client.Send(std::move(request), [state](const eng::HttpResponse& response) {
        if (response.ok) {
            eng::Log::Info("config, " + eng::Log::Printable(response.body));
            // The body must be exactly "1"; even "1" followed by a line break leaves the switch
            // off.
            state->on = response.body == "1";
        }
        // Cleared for failed responses too, or the loader would wait until giveUpAt. It comes
        // after on is set, because LoadAllTables reads on as soon as pending is false.
        state->pending = false;
    });
    return state;
}

eng::Routine ConfigMgr::LoadAllTables(TableCallback onTable) {
    // The instance is looked up again after every wait, so nothing here outlives a reset.
    const std::shared_ptr<RemoteSwitch> state = GetInstance().StartRemoteSwitch();
    while (state->pending && eng::Time::RealElapsed() < state->giveUpAt) co_await eng::NextFrame{};
    if (state->pending) {
        // No result came back in time (nothing delivered it): go on with the switch off.
        if (state->request) state->request->Cancel();
        // Settled here without relying on the cancelled request to call back, so that
        // IsRemoteSwitchOn and the table choice below see a finished state.
        state->pending = false;
        state->on = false;
    }
    for (std::size_t i = 0; i < TableNameList.size(); ++i) {
        // The pause spreads the parsing over frames instead of stalling one. For 30 tables the
        // pauses add up to 0.3 s.
        co_await eng::WaitSeconds{0.01f};
        // The switch is read from the state held by this routine, so a reset of the manager in the
        // middle does not change which level table is chosen.
        const TableLoad result = GetInstance().LoadListedTable(i, state->on);
        if (onTable) onTable(result);
        // The result has already gone to onTable, so the caller knows of the failure before the
        // chain ends. A table that is not required is left unloaded and loading goes on; its by-id
        // lookups then give default records.
        if (!result.ok && result.Required()) co_return;  // the game cannot start: nothing more to load
    }
}

ConfigMgr::TableLoad ConfigMgr::LoadListedTable(std::size_t index, bool switchOn) {
    // There is no range check: index must be below TableNameList.size().
    const std::string name = TableNameList[index];
    // The switch changes only the file that is read. The table is stored under its usual name
    // either way, so GetUserLevel and the row check need not know which one was loaded.
    return LoadChecked(ResourcePath(name == cfg_UserLevelDataTableName && switchOn ? kUserLevelData2 : name),
                       name);
}

ConfigMgr::TableLoad ConfigMgr::LoadChecked(const std::string& path, const std::string& name) {
    TableLoad result;
    result.name = name;
    bool stored = false;
    // Success is known only through the callback, which has to run before Load returns: stored is
    // a local captured by reference and is read on the next line.
    TableReader::Load(path, name, [&stored] { stored = true; });
    if (!stored) {
        result.error = "table \"" + name + "\" is missing or empty (" + path + ")";
    } else if (IsRequiredTable(name) && TableReader::GetRowCount(name) == 0) {
        // A header alone: not one car, setting or level, not even the default row.
        result.error = "table \"" + name + "\" has no rows (" + path + ")";
    } else {
        try {
            // Reading the rows now turns a bad cell into a failed load instead of a throw in the
            // middle of play. Only TableFormatError is caught; any other exception leaves this
            // function.
            CheckRows(name);
            result.ok = true;
            return result;
        } catch (const TableFormatError& e) {
            result.error = e.what();
        }
    }
    // All three kinds of failure end here. The text is removed so that lookups find no rows and
    // give defaults rather than meet the bad cell again, and the records go as well, since a check
    // that threw may have left some in the cache.
    eng::Log::Error("table load failed: " + result.error);
    TableReader::RemoveTable(name);
    ForgetRecords(name);
    return result;
}

// Throws TableFormatError at the first bad row. ConfKey reads through GetInstance, so for "conf"
// this object must be the current instance. A name without a branch here passes unchecked, so a
// new table needs its own.
void ConfigMgr::CheckRows(const std::string& name) {
    // The race code reads these ten whole: their lists are parsed here and kept.
    if (name == cfg_GridTableName)
        GetGridList();
    else if (name == cfg_GridGroupTableName)
        GetGridGroupList();
    else if (name == cfg_GridResTableName)
        GetGridResList();
    else if (name == cfg_RoadTableName)
        GetRoadList();
    else if (name == cfg_SceneColorTableName)
        GetSceneColorList();
    else if (name == cfg_WeatherTableName)
        GetWeatherList();
    else if (name == cfg_EndlessTableName)
        GetEndlessList();
    else if (name == cfg_SceneObjTableName)
        GetSceneObjList(false);
    else if (name == cfg_AICarLevelTableName)
        GetCarAILevelList();
    else if (name == cfg_MatchRoadTableName)
        GetMatchRoadList();
    // The others are only read, so that their lookups behave as before.
    else if (name == cfg_CarTableName)
        CheckCarChain(name);
    else if (name == cfg_SoundTableName)
        ReadEveryRow<SoundCfg>(name);
    else if (name == cfg_RoadModelTableName)
        ReadEveryRow<RoadModelCfg>(name);
    else if (name == cfg_TranslationTableName)
        ReadEveryRow<TranslationCfg>(name);
    else if (name == cfg_ItemTableName)
        ReadEveryRow<ItemCfg>(name);
    else if (name == cfg_MissionsTableName)
        ReadEveryRow<TaskCfg>(name);
    else if (name == cfg_BoostPriceTableName)
        ReadEveryRow<BoostPriceCfg>(name);
    else if (name == cfg_ConfTableName)
        ConfKey::CheckNumbers();
    else if (name == cfg_DaysLoginTableName)
        ReadEveryRow<DaysLoginCfg>(name);
    else if (name == cfg_PrizeTableName)
        ReadEveryRow<PrizeCfg>(name);
    else if (name == cfg_ADCarsTableName)
        ReadEveryRow<AdCarsCfg>(name);
    else if (name == cfg_FreeBonusTableName)
        ReadEveryRow<FreeBonusCfg>(name);
    else if (name == cfg_FreeCarsLevelUpTableName)
        ReadEveryRow<FreeCarsLevelUpCfg>(name);
    else if (name == cfg_FreeCarsTableName)
        ReadEveryRow<FreeCarsCfg>(name);
    else if (name == cfg_OfflineRewardTableName)
        ReadEveryRow<OfflineRewardCfg>(name);
    else if (name == cfg_EffectTableName)
        ReadEveryRow<EffectCfg>(name);
    else if (name == cfg_HintTableName)
        ReadEveryRow<HintCfg>(name);
    else if (name == cfg_UserLevelDataTableName)
        ReadEveryRow<UserLevelCfg>(name);
    else if (name == cfg_StageFreeCarTableName)
        ReadEveryRow<StageFreeCarCfg>(name);
    else if (name == cfg_CarModelTableName)
        ReadEveryRow<CarModelCfg>(name);
}

void ConfigMgr::ForgetRecords(const std::string& name) {
    // Generic because each cache holds a different record type; all that is needed is a Dict and a
    // List. Clearing invalidates references into a list handed out earlier.
    auto clear = [](auto& cache) {
        cache.Dict.clear();
        cache.List.clear();
    };
    // Just the tables whose check fills a cache are listed. ReadEveryRow and CheckCarChain keep
    // nothing, so their tables need no branch. A table moved to a kept list in CheckRows must be
    // added here too.
    if (name == cfg_GridTableName)
        clear(m_grid);
    else if (name == cfg_GridGroupTableName)
        clear(m_gridGroup);
    else if (name == cfg_GridResTableName)
        clear(m_gridRes);
    else if (name == cfg_RoadTableName)
        clear(m_road);
    else if (name == cfg_SceneColorTableName)
        clear(m_sceneColor);
    else if (name == cfg_WeatherTableName)
        clear(m_weather);
    else if (name == cfg_EndlessTableName)
        clear(m_endless);
    else if (name == cfg_SceneObjTableName)
        clear(m_sceneObj);
    else if (name == cfg_AICarLevelTableName)
        clear(m_carAILevel);
    else if (name == cfg_MatchRoadTableName)
        clear(m_matchRoad);
    else if (name == cfg_ConfTableName)
        m_confDict.clear();  // the check reads the settings through the cache
}

// --- lookups ---------------------------------------------------------------------------------

CarCfg ConfigMgr::GetCar(int id) {
    return ById(m_car, cfg_CarTableName, id, &CarCfg::ID);
}
const std::vector<CarCfg>& ConfigMgr::GetCarList() {
    return ListOf(m_car, cfg_CarTableName);
}

const std::vector<SoundCfg>& ConfigMgr::GetSoundList() {
    return ListOf(m_sound, cfg_SoundTableName);
}
SoundCfg ConfigMgr::GetSound(int row) {
    // Takes a row index, not an id, and parses the row anew on each call without using the cached
    // list.
    return SoundCfg::Read(cfg_SoundTableName, row);
}

RoadModelCfg ConfigMgr::GetRoadModel(int id) {
    // The number is the key of the map, and its decimal text is what the table's first cells are
    // compared with.
    return ByKeyDirect(m_roadModelDict, cfg_RoadModelTableName, id, std::to_string(id));
}

TranslationCfg ConfigMgr::GetTranslation(std::string_view key) {
    const std::string k(key);
    // The view is copied into a string because the map is keyed by strings. An unknown key gives
    // the first row's translations, not an empty text.
    return ByKeyDirect(m_translationDict, cfg_TranslationTableName, k, k);
}

ItemCfg ConfigMgr::GetItem(int id) {
    return ById(m_item, cfg_ItemTableName, id, &ItemCfg::ID);
}
const std::vector<ItemCfg>& ConfigMgr::GetItemList() {
    return ListOf(m_item, cfg_ItemTableName);
}

TaskCfg ConfigMgr::GetTask(int id) {
    return ById(m_task, cfg_MissionsTableName, id, &TaskCfg::ID);
}
const std::vector<TaskCfg>& ConfigMgr::GetTaskList() {
    return ListOf(m_task, cfg_MissionsTableName);
}

BoostPriceCfg ConfigMgr::GetBoostPrice(int id) {
    return ById(m_boostPrice, cfg_BoostPriceTableName, id, &BoostPriceCfg::boost_id);
}
const std::vector<BoostPriceCfg>& ConfigMgr::GetBoostPriceList() {
    return ListOf(m_boostPrice, cfg_BoostPriceTableName);
}

GridCfg ConfigMgr::GetGrid(int id) {
    // The load check has already filed every row in the map, so an existing id is found there
    // without touching the table's text.
    return ById(m_grid, cfg_GridTableName, id, &GridCfg::ID);
}
const std::vector<GridCfg>& ConfigMgr::GetGridList() {
    return ListWithDict(m_grid, cfg_GridTableName, &GridCfg::ID);
}

GridGroupCfg ConfigMgr::GetGridGroup(int id) {
    return ById(m_gridGroup, cfg_GridGroupTableName, id, &GridGroupCfg::ID);
}
const std::vector<GridGroupCfg>& ConfigMgr::GetGridGroupList() {
    return ListWithDict(m_gridGroup, cfg_GridGroupTableName, &GridGroupCfg::ID);
}

GridResCfg ConfigMgr::GetGridRes(int id) {
    return ById(m_gridRes, cfg_GridResTableName, id, &GridResCfg::ID);
}
const std::vector<GridResCfg>& ConfigMgr::GetGridResList() {
    return ListWithDict(m_gridRes, cfg_GridResTableName, &GridResCfg::ID);
}

ConfEntry ConfigMgr::GetConf(std::string_view key) {
    const std::string k(key);
    // Every ConfKey reader comes through here. The first read of a key caches its entry, so a
    // changed "conf" shows only after the map is cleared.
    return ByKeyDirect(m_confDict, cfg_ConfTableName, k, k);
}

RoadCfg ConfigMgr::GetRoad(int id) {
    return ById(m_road, cfg_RoadTableName, id, &RoadCfg::ID);
}
const std::vector<RoadCfg>& ConfigMgr::GetRoadList() {
    return ListWithDict(m_road, cfg_RoadTableName, &RoadCfg::ID);
}

SceneColorCfg ConfigMgr::GetSceneColor(int id) {
    return ById(m_sceneColor, cfg_SceneColorTableName, id, &SceneColorCfg::ID);
}
SceneColorCfg ConfigMgr::GetSceneColor(int /*style*/, int /*index*/) {
    // Both arguments are ignored. Id 0 is never matched in the parsed list, which skips keys of 0
    // or less, so the first call reads the row whose id is "0", or the first row if there is none,
    // and later calls find it in the map.
    return GetSceneColor(0);
}
const std::vector<SceneColorCfg>& ConfigMgr::GetSceneColorList() {
    // ListOf leaves the map alone; GetSceneColor finds a record in this list at its first request
    // and files it in the map then.
    return ListOf(m_sceneColor, cfg_SceneColorTableName);
}

const std::vector<DaysLoginCfg>& ConfigMgr::GetDaysLoginList() {
    return ListOf(m_daysLogin, cfg_DaysLoginTableName);
}
const std::vector<PrizeCfg>& ConfigMgr::GetPrizeList() {
    return ListOf(m_prize, cfg_PrizeTableName);
}

AdCarsCfg ConfigMgr::GetAdCars(int id) {
    return ById(m_adCars, cfg_ADCarsTableName, id, &AdCarsCfg::id);
}
const std::vector<AdCarsCfg>& ConfigMgr::GetAdCarsList() {
    return ListOf(m_adCars, cfg_ADCarsTableName);
}

FreeBonusCfg ConfigMgr::GetFreeBonus(int id) {
    return ById(m_freeBonus, cfg_FreeBonusTableName, id, &FreeBonusCfg::id);
}
const std::vector<FreeBonusCfg>& ConfigMgr::GetFreeBonusList() {
    return ListOf(m_freeBonus, cfg_FreeBonusTableName);
}

FreeCarsLevelUpCfg ConfigMgr::GetFreeCarsLevelUp(int minusLevel) {
    // The level difference is matched exactly. A difference of 0 is not looked for in the parsed
    // list and is read from the table's text instead.
    return ById(m_freeCarsLevelUp, cfg_FreeCarsLevelUpTableName, minusLevel,
                &FreeCarsLevelUpCfg::minus_level);
}
const std::vector<FreeCarsLevelUpCfg>& ConfigMgr::GetFreeCarsLevelUpList() {
    return ListOf(m_freeCarsLevelUp, cfg_FreeCarsLevelUpTableName);
}

FreeCarsCfg ConfigMgr::GetFreeCars(int id) {
    return ById(m_freeCars, cfg_FreeCarsTableName, id, &FreeCarsCfg::id);
}
const std::vector<FreeCarsCfg>& ConfigMgr::GetFreeCarsList() {
    return ListOf(m_freeCars, cfg_FreeCarsTableName);
}

OfflineRewardCfg ConfigMgr::GetOfflineReward(int minTime) {
    // An exact match, not a range search: with rows for 30 and 60, asking for 45 gives the first
    // row, not the one for 30. A caller with an arbitrary time has to pick the row from
    // GetOfflineRewardList.
    return ById(m_offlineReward, cfg_OfflineRewardTableName, minTime, &OfflineRewardCfg::min_time);
}
const std::vector<OfflineRewardCfg>& ConfigMgr::GetOfflineRewardList() {
    return ListOf(m_offlineReward, cfg_OfflineRewardTableName);
}

EffectCfg ConfigMgr::GetEffect(int id) {
    return ById(m_effect, cfg_EffectTableName, id, &EffectCfg::id);
}
const std::vector<EffectCfg>& ConfigMgr::GetEffectList() {
    return ListOf(m_effect, cfg_EffectTableName);
}

HintCfg ConfigMgr::GetHint(int id) {
    return ById(m_hint, cfg_HintTableName, id, &HintCfg::ID);
}
const std::vector<HintCfg>& ConfigMgr::GetHintList() {
    return ListOf(m_hint, cfg_HintTableName);
}

UserLevelCfg ConfigMgr::GetUserLevel(int level) {
    // A level that the table does not name, such as one past the last row, gives the first row's
    // record.
    return ById(m_userLevel, cfg_UserLevelDataTableName, level, &UserLevelCfg::user_level);
}
const std::vector<UserLevelCfg>& ConfigMgr::GetUserLevelList() {
    return ListOf(m_userLevel, cfg_UserLevelDataTableName);
}

WeatherCfg ConfigMgr::GetWeather(int id) {
    return ById(m_weather, cfg_WeatherTableName, id, &WeatherCfg::ID);
}
WeatherCfg ConfigMgr::GetWeather(int /*style*/, int /*index*/) {
    // As with the scene colours, style and index have no influence, and the answer is the record
    // for id 0.
    return GetWeather(0);
}
const std::vector<WeatherCfg>& ConfigMgr::GetWeatherList() {
    return ListOf(m_weather, cfg_WeatherTableName);
}

RegionDesc ConfigMgr::GetEndless(int id) {
    return ById(m_endless, cfg_EndlessTableName, id, &RegionDesc::ID);
}
const std::vector<RegionDesc>& ConfigMgr::GetEndlessList() {
    return ListWithDict(m_endless, cfg_EndlessTableName, &RegionDesc::ID);
}

SceneObjCfg ConfigMgr::GetSceneObj(int id) {
    return ById(m_sceneObj, cfg_SceneObjTableName, id, &SceneObjCfg::ID);
}
const std::vector<SceneObjCfg>& ConfigMgr::GetSceneObjList(bool rebuild) {
    if (rebuild) {
        // Emptying the list is what makes ListWithDict parse the table again. The map is kept, and
        // rows read anew overwrite their entries in it. References from an earlier call must not
        // be used across a rebuild.
        m_sceneObj.List.clear();
    }
    return ListWithDict(m_sceneObj, cfg_SceneObjTableName, &SceneObjCfg::ID);
}

StageFreeCarCfg ConfigMgr::GetStageFreeCar(int id) {
    return ById(m_stageFreeCar, cfg_StageFreeCarTableName, id, &StageFreeCarCfg::id);
}
const std::vector<StageFreeCarCfg>& ConfigMgr::GetStageFreeCarList() {
    return ListOf(m_stageFreeCar, cfg_StageFreeCarTableName);
}

CarAILevelCfg ConfigMgr::GetCarAILevel(int id) {
    return ById(m_carAILevel, cfg_AICarLevelTableName, id, &CarAILevelCfg::ID);
}
const std::vector<CarAILevelCfg>& ConfigMgr::GetCarAILevelList() {
    return ListOf(m_carAILevel, cfg_AICarLevelTableName);
}

RoadCfg ConfigMgr::GetMatchRoad(int id) {
    // The match roads share the record type of the stage roads but have their own cache, so the
    // same id in both tables stays two different records.
    return ById(m_matchRoad, cfg_MatchRoadTableName, id, &RoadCfg::ID);
}
const std::vector<RoadCfg>& ConfigMgr::GetMatchRoadList() {
    return ListWithDict(m_matchRoad, cfg_MatchRoadTableName, &RoadCfg::ID);
}

CarModelCfg ConfigMgr::GetCarModel(int id) {
    return ById(m_carModel, cfg_CarModelTableName, id, &CarModelCfg::id);
}
const std::vector<CarModelCfg>& ConfigMgr::GetCarModelList() {
    return ListOf(m_carModel, cfg_CarModelTableName);
}

void ConfigMgr::ServeFoundation() {
    TableSource& t = TableSource::Get();
    // None of these functions captures this; each asks for the current instance when it is called,
    // so they stay valid after a reset of the manager and can be installed before the tables are
    // loaded.
    t.text = [](std::string_view key, LanguageType language) {
        const TranslationCfg row = GetInstance().GetTranslation(key);
        switch (language) {
            case LanguageType::Chinese:
                return row.chinese;
            case LanguageType::French:
                return row.french;
            case LanguageType::Russian:
                return row.russian;
            case LanguageType::English:
                break;
        }
        // English is reached by the break and also by any value outside the cases, so every path
        // returns a text.
        return row.english;
    };
    t.sounds = [] {
        std::vector<std::pair<SoundType, std::string>> rows;
        // Keeps the order of the table's rows and passes on repeated types as they stand; choosing
        // among them is left to the receiver.
        for (const SoundCfg& row : GetInstance().GetSoundList()) rows.emplace_back(row.eType, row.Name);
        return rows;
    };
    t.effects = [] {
        std::vector<std::string> names;
        for (const EffectCfg& row : GetInstance().GetEffectList()) names.push_back(row.Name);
        return names;
    };
    t.roadTextures = [] {
        std::vector<std::string> names;
        for (const SceneColorCfg& row : GetInstance().GetSceneColorList()) names.push_back(row.texture);
        return names;
    };
    // Before the player state exists the new-game setting (sound on) applies.
    t.soundOn = [] {
        const auto& state = PlayerDataHolder::gPlayerData();
        return !state || state->PlaySound();
    };
}
