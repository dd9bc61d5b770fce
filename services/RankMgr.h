// RankMgr: the two leaderboards of the game server (endless distance, stage level). A board is
// asked for with the server's "RANK" request only when its refresh delay has run out or nothing
// is cached for it; otherwise the cached copy in the player state serves at once. Each board type
// has its own waiting callback, so a quick switch between the boards hands every reply to the
// board that asked, and each request calls its callback exactly once, whatever the reply holds
// or when the request fails. Only a reply with a valid board `type`, a success state and a fully
// valid list of entries is cached. The delays live in memory only.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "data/PlayerRecords.h"

class RankMgr {
public:
    using Callback = std::function<void()>;

    static RankMgr& GetInstance();
    static void ResetForTests();

    // Serves the cached board at once while its delay runs, else asks the server; `callback`
    // replaces any earlier one waiting for the same board.
    void RequestRank(RankType type, Callback callback);
    // The cached entry whose `sort` is the cached `mySort`; none when absent.
    std::optional<RankScoreData> GetMyRankScore(RankType type) const;
    // The cached board, or null.
    const RankServerData* Cached(RankType type) const;

    // The answers of the request for board `asked`.
    void OnRankBack(RankType asked, const std::string& reply);
    void OnRankFail(RankType asked, const std::string& error);

    // Counts both delays down by the frame time, holding them at 0.
    void Update(float dt);
    float& RefreshDelay(RankType type);

    float RefreshEndLessRankTime = 0;
    float RefreshMapLevelRankTime = 0;
    int m_RequestRankIntervalTime = 1;  // kept for the protocol; not used
    // Requests sent so far (tests).
    int requestsSent = 0;

private:
    void CallBack(RankType type);

    std::map<RankType, Callback> m_GetRankDataCallBack;
};
