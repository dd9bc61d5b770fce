// The player's role data as the game server's protocol describes it (JSON keys equal the
// field names), with the wrappers of the same protocol. The game stores what the login
// returns and never applies it to the player state.
#pragma once

#include <string>

struct CarInfo {
    int level = 0;
    int position = 0;
};

struct PlayerServerData {
    std::string opType;
    std::string playerID;
    std::string gameID;
    std::string sync;
    std::string STATE;
    int maxLockedCarId = 0;
    std::string money;
    int diamond = 0;
    int adCoin = 0;
    int join_count = 0;
    int playerLevel = 0;
    int parkingPlace = 0;
    std::string carInfoList;  // a JSON list of CarInfo
    int spinFreeNum = 0;
    int distanceRaceNum = 0;
    double distanceMax = 0;
    int mapLevel = 0;
    int matchMapLevel = 0;
    std::string taskInfoList;
    std::string carBuyNumList;
    int carAddBuffLevel = 0;
    int carReducePriceLevel = 0;
    int twoSpeedTime = 0;
    int fiveEarningTime = 0;
    std::string timestamp;
    std::string signature;
    int eventOpen = 0;
    std::string carModelDataList;
    int carModelUseId = 0;
};

// Wrappers of the same protocol that no request uses.
struct PlayerServerDesc {
    PlayerServerData result;
    std::string response;
    std::string desc;
};

struct RoleDataDesc {
    std::string signTime;
    std::string saveDBTime;
    std::string token;
};
