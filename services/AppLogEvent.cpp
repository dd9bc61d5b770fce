// The analytics log's events.
#include "services/AppLogEvent.h"

#include <array>

#include "data/PlayerDataHolder.h"
#include "engine/log/Log.h"
#include "foundation/TextFormat.h"
#include "services/AppLog.h"

// Uses the enum value as an index into kNames, so the table must keep the declaration order of
// AppLogEventType: gt_levelup is the fifth enumerator, value 4, and kNames[4] is "gt_levelup". An
// entry added to one list only would shift the names of the events after it.
std::string_view ToName(AppLogEventType type) {
    static constexpr std::array<std::string_view, 14> kNames = {
        "gt_log_in",    "gt_ad_request", "gt_ad_send",    "gt_ad_show",  "gt_levelup",
        "gt_guide",     "gt_activity",   "gt_start_play", "gt_end_play", "gt_revive",
        "gt_get_coins", "gt_cost_coins", "gt_shoptrade",  "gt_get_item"};
    const auto i = static_cast<std::size_t>(type);
    // A negative value turns into a huge one in the cast to size_t, so this single comparison
    // catches both ends of the range; such a type yields an empty name.
    return i < kNames.size() ? kNames[i] : std::string_view();
}

void AppLogEvent::Init() {
    AppLog::Init();
}

// Starts the object of the events that carry the player's level. ordered_json keeps insertion
// order, so "lev" comes first and the keys a caller adds follow in the order of its assignments;
// reordering those lines changes the text that is sent.
nlohmann::ordered_json AppLogEvent::WithLevel() {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["lev"] = PlayerDataHolder::Get().iPlayerLv();
    return j;
}

// The single exit of the events in this file. An indent of -1 makes dump write one compact line,
// so SendGuide(3, "shop") at level 7 logs type=gt_guide
// param={"lev":7,"guide_id":3,"guide_name":"shop"}.
void AppLogEvent::SendEvent(AppLogEventType type, const nlohmann::ordered_json& params) {
    const std::string name(ToName(type));
    // Texts come from the game's own tables and the player's name; invalid UTF-8 is replaced
    // rather than thrown on.
    const std::string text = params.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    AppLog::OnEvent(name, text);
    // Logged whether or not AppLog passed the event on, so this line shows that an event was
    // built, not that it was delivered.
    eng::Log::Info(TextFormat::Format("type={0} param={1}", {name, text}));
}

// Builds its object without WithLevel, so the player data is not read here and the caller's number
// is written unchecked.
void AppLogEvent::SendLogIn(int lev) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["lev"] = lev;
    SendEvent(AppLogEventType::gt_log_in, j);
}

// Common body of the three ad events, which differ only in their type; a key added or renamed here
// changes all of them.
void AppLogEvent::SendAd(AppLogEventType type, const std::string& ad_type, const std::string& ad_position,
                         const std::string& ad_reason, int ad_reasonid) {
    nlohmann::ordered_json j = WithLevel();
    j["ad_type"] = ad_type;
    j["ad_position"] = ad_position;
    j["ad_reason"] = ad_reason;
    j["ad_reasonid"] = ad_reasonid;
    SendEvent(type, j);
}

void AppLogEvent::SendAdRequest(const std::string& ad_type, const std::string& ad_position,
                                const std::string& ad_reason, int ad_reasonid) {
    SendAd(AppLogEventType::gt_ad_request, ad_type, ad_position, ad_reason, ad_reasonid);
}
void AppLogEvent::SendAdSend(const std::string& ad_type, const std::string& ad_position,
                             const std::string& ad_reason, int ad_reasonid) {
    SendAd(AppLogEventType::gt_ad_send, ad_type, ad_position, ad_reason, ad_reasonid);
}
void AppLogEvent::SendAdShow(const std::string& ad_type, const std::string& ad_position,
                             const std::string& ad_reason, int ad_reasonid) {
    SendAd(AppLogEventType::gt_ad_show, ad_type, ad_position, ad_reason, ad_reasonid);
}

// Carries no "lev" key: the levels before and after are both the caller's, and nothing here checks
// that aflev is above belev.
void AppLogEvent::SendLevelUp(int belev, int get_exp, const std::string& method, int aflev) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["belev"] = belev;
    j["get_exp"] = get_exp;
    j["method"] = method;
    j["aflev"] = aflev;
    SendEvent(AppLogEventType::gt_levelup, j);
}

void AppLogEvent::SendGuide(int guide_id, const std::string& guide_name) {
    nlohmann::ordered_json j = WithLevel();
    j["guide_id"] = guide_id;
    j["guide_name"] = guide_name;
    SendEvent(AppLogEventType::gt_guide, j);
}

void AppLogEvent::SendActivity(const std::string& reward_type, const std::string& reward_name,
                               const std::string& method) {
    nlohmann::ordered_json j = WithLevel();
    j["reward_type"] = reward_type;
    j["reward_name"] = reward_name;
    j["method"] = method;
    SendEvent(AppLogEventType::gt_activity, j);
}

void AppLogEvent::SendStartPlay(const std::string& ectype_type, int ectype_id) {
    nlohmann::ordered_json j = WithLevel();
    j["ectype_type"] = ectype_type;
    j["ectype_id"] = ectype_id;
    SendEvent(AppLogEventType::gt_start_play, j);
}

void AppLogEvent::SendEndPlay(const std::string& ectype_type, int ectype_id, const std::string& result,
                              double /*score*/, int duration, int kill_num, const std::string& passed) {
    nlohmann::ordered_json j = WithLevel();
    j["ectype_type"] = ectype_type;
    j["ectype_id"] = ectype_id;
    j["result"] = result;
    j["duration"] = duration;
    j["kill_num"] = kill_num;
    // `passed` is text, so a caller's "1" is written with quotes, as "passed":"1", unlike the bare
    // numbers of duration and kill_num.
    j["passed"] = passed;
    SendEvent(AppLogEventType::gt_end_play, j);
}

void AppLogEvent::SendRevive(const std::string& ectype_type, int ectype_id, const std::string& method) {
    nlohmann::ordered_json j = WithLevel();
    j["ectype_type"] = ectype_type;
    j["ectype_id"] = ectype_id;
    j["method"] = method;
    SendEvent(AppLogEventType::gt_revive, j);
}

// Common body of the gain and the spend event. The amounts are 64-bit, so 3000000000 is written
// whole; coin_left is the caller's figure and is not worked out from coin_num, so the caller
// decides whether it is taken before or after the change.
void AppLogEvent::SendCoins(AppLogEventType type, const std::string& coin_type, const std::string& method,
                            std::int64_t coin_num, std::int64_t coin_left) {
    nlohmann::ordered_json j = WithLevel();
    j["coin_type"] = coin_type;
    j["method"] = method;
    j["coin_num"] = coin_num;
    j["coin_left"] = coin_left;
    SendEvent(type, j);
}

void AppLogEvent::SendGetCoins(const std::string& coin_type, const std::string& method, std::int64_t coin_num,
                               std::int64_t coin_left) {
    SendCoins(AppLogEventType::gt_get_coins, coin_type, method, coin_num, coin_left);
}
void AppLogEvent::SendCostCoins(const std::string& coin_type, const std::string& method,
                                std::int64_t coin_num, std::int64_t coin_left) {
    SendCoins(AppLogEventType::gt_cost_coins, coin_type, method, coin_num, coin_left);
}

void AppLogEvent::SendShopTrade(const std::string& shop_type, const std::string& item_type,
                                const std::string& item_name, int item_num, const std::string& coin_type,
                                const std::string& coin_num) {
    nlohmann::ordered_json j = WithLevel();
    j["shop_type"] = shop_type;
    j["item_type"] = item_type;
    j["item_name"] = item_name;
    j["item_num"] = item_num;
    j["coin_type"] = coin_type;
    // Here coin_num is text, while SendCoins writes a number under the same key: 500 coins appear
    // as "500" in a trade and as 500 in a coin event.
    j["coin_num"] = coin_num;
    SendEvent(AppLogEventType::gt_shoptrade, j);
}

void AppLogEvent::SendGetItem(const std::string& item_type, const std::string& item_name,
                              const std::string& method, int item_num) {
    nlohmann::ordered_json j = WithLevel();
    j["item_type"] = item_type;
    j["item_name"] = item_name;
    j["method"] = method;
    j["item_num"] = item_num;
    SendEvent(AppLogEventType::gt_get_item, j);
}
