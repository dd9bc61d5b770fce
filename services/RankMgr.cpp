// The leaderboards' requests, reply handling and cache (see RankMgr.h).
#include "services/RankMgr.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/Singleton.h"
#include "services/ThirdPartNotifacation.h"

namespace {

using json = nlohmann::json;

// Fetches leaderboards, checks each reply and keeps the last good one per board in
// PlayerDataHolder. RequestRank answers from that cache while the board's delay runs, and
// otherwise parks the callback and sends a request; OnRankBack or OnRankFail then releases it
// through CallBack. The callback carries no result, so callers read the cache afterwards, for
// instance with GetMyRankScore. Update has to run regularly, or the delays never run out.
std::optional<int> IntegerOf(const json& v) {
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<std::int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// The number must be a JSON integer: 2 gives MapLevel, while 3, 2.0 and "2" give no board.
std::optional<RankType> BoardOf(const json& v) {
    const std::optional<int> k = IntegerOf(v);
    if (k == 1) return RankType::EndLess;
    if (k == 2) return RankType::MapLevel;
    return std::nullopt;
}

// The entries of `ranks`, or none when any one of them is malformed.
std::optional<std::vector<RankScoreData>> ReadRanks(const json& ranks) {
    if (!ranks.is_array()) return std::nullopt;
    std::vector<RankScoreData> out;
    out.reserve(ranks.size());
    for (const json& e : ranks) {
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("score") ||
            !e["score"].is_number() || !e.contains("sort"))
            return std::nullopt;
        const std::optional<int> sort = IntegerOf(e["sort"]);
        if (!sort) return std::nullopt;
        out.push_back({e["name"].get<std::string>(), e["score"].get<double>(), *sort});
    }
    return out;
}

}  // namespace

RankMgr& RankMgr::GetInstance() {
    return Context::Of<RankMgr>();
}

void RankMgr::ResetForTests() {
    Singleton<RankMgr>::Reset();
}

// Returns a reference because OnRankBack writes the new delay through it.
float& RankMgr::RefreshDelay(RankType type) {
    return type == RankType::EndLess ? RefreshEndLessRankTime : RefreshMapLevelRankTime;
}

const RankServerData* RankMgr::Cached(RankType type) const {
    const auto& dic = PlayerDataHolder::Get().RankDataDic();
    auto it = dic.find(type);
    return it == dic.end() ? nullptr : &it->second;
}

void RankMgr::RequestRank(RankType type, Callback callback) {
    // Both are needed: a delay of 12.5 with a cached board calls back before this method returns,
    // while a delay of 0 or an empty cache sends a request.
    if (RefreshDelay(type) > 0 && Cached(type)) {
        if (callback) callback();
        return;
    }
    // One slot per board: a newer request replaces the callback still waiting there.
    m_GetRankDataCallBack[type] = std::move(callback);
    ++requestsSent;
    ThirdPartNotifacation::RequestRankData(
        static_cast<int>(type), [type](const std::string& reply) { GetInstance().OnRankBack(type, reply); },
        [type](const std::string& error) { GetInstance().OnRankFail(type, error); });
}

std::optional<RankScoreData> RankMgr::GetMyRankScore(RankType type) const {
    const RankServerData* data = Cached(type);
    if (!data) return std::nullopt;
    // The player's own entry is the one whose place equals mySort: with mySort 3, the entry with
    // sort 3. A place outside the list gives none.
    for (const RankScoreData& e : data->result.ranks)
        if (e.sort == data->result.mySort) return e;
    return std::nullopt;
}

void RankMgr::OnRankFail(RankType asked, const std::string& error) {
    eng::Log::Info("排行榜数据请求失败  error=" + error);
    CallBack(asked);
}

void RankMgr::OnRankBack(RankType asked, const std::string& reply) {
    eng::Log::Info("SuccessCallback =" + reply);
    // Parsing without exceptions: broken text yields a value that is not an object, so it skips to
    // CallBack.
    const json doc = json::parse(reply, nullptr, false);
    if (doc.is_object() && doc.contains("result") && doc["result"].is_object()) {
        const json& result = doc["result"];
        // The reply's own type decides which cache entry and delay change; `asked` only picks the
        // callback.
        const std::optional<RankType> board =
            result.contains("type") ? BoardOf(result["type"]) : std::nullopt;
        if (board) {
            // Taken over even when the reply is no success; a negative time counts as 0.
            if (result.contains("refreshRemainTime") && result["refreshRemainTime"].is_number())
                RefreshDelay(*board) = std::max(0.0f, result["refreshRemainTime"].get<float>());
            const bool success = result.contains("STATE") && result["STATE"].is_string() &&
                                 result["STATE"].get<std::string>().find("success") != std::string::npos;
            std::optional<int> mySort =
                result.contains("mySort") ? IntegerOf(result["mySort"]) : std::nullopt;
            std::optional<std::vector<RankScoreData>> ranks;
            if (result.contains("ranks")) ranks = ReadRanks(result["ranks"]);
            // A missing list is fine, a malformed one is not.
            const bool ranksValid = !result.contains("ranks") || ranks.has_value();
            if (success && mySort && ranksValid) {
                auto& dic = PlayerDataHolder::Get().RankDataDic();
                // Starts from the cached record, so a reply without "ranks" updates the place and
                // keeps the earlier list.
                RankServerData record = dic.count(*board) ? dic[*board] : RankServerData{};
                if (ranks) record.result.ranks = std::move(*ranks);
                record.result.mySort = *mySort;
                record.result.type = static_cast<int>(*board);
                record.result.STATE = result["STATE"].get<std::string>();
                dic[*board] = std::move(record);
            } else if (success) {
                eng::Log::Info("rank reply not cached: malformed list or place");
            }
        }
    }
    // Reached for bad replies too, so the caller is not left waiting.
    CallBack(asked);
}

void RankMgr::CallBack(RankType type) {
    auto it = m_GetRankDataCallBack.find(type);
    if (it == m_GetRankDataCallBack.end()) return;
    // Moved out and erased before the call, so a callback that requests the same board again does
    // not lose its new entry.
    Callback cb = std::move(it->second);
    m_GetRankDataCallBack.erase(it);
    if (cb) cb();
}

// Counts both delays down and stops at 0, from where RequestRank asks the server again.
void RankMgr::Update(float dt) {
    RefreshEndLessRankTime = std::max(0.0f, RefreshEndLessRankTime - dt);
    RefreshMapLevelRankTime = std::max(0.0f, RefreshMapLevelRankTime - dt);
}
