// AppLogEvent: the analytics log's events. Each operation builds a JSON object with its keys in
// a fixed order (numbers as JSON numbers, everything else as text), hands its text to AppLog and
// logs "type=<event> param=<json>". `lev` is the player's current level, except in the log-in
// event, whose caller passes it.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "services/AppLogEventType.h"

class AppLogEvent {
public:
    // The start-up call: makes the AppLog instance.
    static void Init();

    static void SendLogIn(int lev);
    static void SendAdRequest(const std::string& ad_type, const std::string& ad_position,
                              const std::string& ad_reason, int ad_reasonid);
    static void SendAdSend(const std::string& ad_type, const std::string& ad_position,
                           const std::string& ad_reason, int ad_reasonid);
    static void SendAdShow(const std::string& ad_type, const std::string& ad_position,
                           const std::string& ad_reason, int ad_reasonid);
    static void SendLevelUp(int belev, int get_exp, const std::string& method, int aflev);
    static void SendGuide(int guide_id, const std::string& guide_name);
    static void SendActivity(const std::string& reward_type, const std::string& reward_name,
                             const std::string& method);
    static void SendStartPlay(const std::string& ectype_type, int ectype_id);
    // The score is taken and not written.
    static void SendEndPlay(const std::string& ectype_type, int ectype_id, const std::string& result,
                            double score, int duration, int kill_num, const std::string& passed);
    static void SendRevive(const std::string& ectype_type, int ectype_id, const std::string& method);
    static void SendGetCoins(const std::string& coin_type, const std::string& method, std::int64_t coin_num,
                             std::int64_t coin_left);
    static void SendCostCoins(const std::string& coin_type, const std::string& method, std::int64_t coin_num,
                              std::int64_t coin_left);
    static void SendShopTrade(const std::string& shop_type, const std::string& item_type,
                              const std::string& item_name, int item_num, const std::string& coin_type,
                              const std::string& coin_num);
    static void SendGetItem(const std::string& item_type, const std::string& item_name,
                            const std::string& method, int item_num);

    static void SendEvent(AppLogEventType type, const nlohmann::ordered_json& params);

private:
    static nlohmann::ordered_json WithLevel();
    static void SendAd(AppLogEventType type, const std::string& ad_type, const std::string& ad_position,
                       const std::string& ad_reason, int ad_reasonid);
    static void SendCoins(AppLogEventType type, const std::string& coin_type, const std::string& method,
                          std::int64_t coin_num, std::int64_t coin_left);
};
