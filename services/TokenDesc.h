// The game server's login reply as the game keeps it (ServerMgr.LoginData).
#pragma once

#include <string>

#include "services/PlayerServerData.h"

struct ResultDesc {
    std::string country;
    int sign = 0;
    std::string username;
    std::string playerName;
    std::string contextID;  // the player's id as shown in the settings page
    PlayerServerData roledata;
    std::string STATE;
    int offLineTime = 0;
};

struct TokenDesc {
    ResultDesc result;
    std::string response;
    std::string desc;
};
