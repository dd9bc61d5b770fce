// ServerMgr: what the game-server login returned (LoginData: present once logged in) and the
// server-sync entry points. The game keeps its progress only in the local player state, so
// every sync entry takes its arguments and sends nothing; callers may call them freely.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/PlayerServerData.h"
#include "services/TokenDesc.h"

class ServerMgr {
public:
    static ServerMgr& GetInstance();
    static void ResetForTests();

    std::optional<TokenDesc> LoginData;  // absent until the login reply has been handled
    bool IsLoadingTables = false;        // set by the table loader once every table is loaded
    bool IsJudgeData = false;
    PlayerServerData m_PlayerServerData;
    std::map<std::string, std::string> m_AloneDataDic;
    std::vector<nlohmann::json> carInfoList;
    std::vector<nlohmann::json> taskInfoList;
    std::vector<nlohmann::json> carBuyNumList;
    std::vector<nlohmann::json> m_CarModelDataList;

    PlayerServerData GetPlayerServerData() const { return m_PlayerServerData; }
    void SetPlayerServerData(const PlayerServerData& data) { m_PlayerServerData = data; }
    void ClearAloneData() { m_AloneDataDic.clear(); }
    void SetTwoSpeedTime(int seconds);
    void SetFiveEarningTime(int seconds);

    // Sync entry points: no state is synchronised with the server.
    template <class... A>
    void SendSync(A&&...) {}
    template <class... A>
    void SendAloneData(A&&...) {}
    template <class... A>
    void SendPlayerServerData(A&&...) {}
    template <class... A>
    void SyncPlayerLevel(A&&...) {}
    template <class... A>
    void SyncParkingPlace(A&&...) {}
    template <class... A>
    void SyncCarInfoList(A&&...) {}
    template <class... A>
    void SyncCarModelDataList(A&&...) {}
    template <class... A>
    void SyncDistanceRaceNum(A&&...) {}
    template <class... A>
    void SyncDistanceMax(A&&...) {}
    template <class... A>
    void SyncMapLevel(A&&...) {}
    template <class... A>
    void SyncTaskInfoList(A&&...) {}
    template <class... A>
    void SyncCarBuyNumList(A&&...) {}
    template <class... A>
    void SyncCarAddBuffLevel(A&&...) {}
    template <class... A>
    void SyncCarReducePriceLevel(A&&...) {}
    void JudgeData() {}

private:
};
