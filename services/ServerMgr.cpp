/*
 * Gives access to the ServerMgr held in the game context and fills its m_AloneDataDic with one
 * timed value at a time.
 */
#include "services/ServerMgr.h"

#include "foundation/Singleton.h"

ServerMgr& ServerMgr::GetInstance() {
    return Context::Of<ServerMgr>();
}

void ServerMgr::ResetForTests() {
    Singleton<ServerMgr>::Reset();
}

// Clearing first leaves a single entry: SetTwoSpeedTime(120) yields "twoSpeedTime" = "120" and
// drops an earlier "fiveEarningTime".
void ServerMgr::SetTwoSpeedTime(int seconds) {
    m_AloneDataDic.clear();
    m_AloneDataDic["twoSpeedTime"] = std::to_string(seconds);
}

void ServerMgr::SetFiveEarningTime(int seconds) {
    m_AloneDataDic.clear();
    m_AloneDataDic["fiveEarningTime"] = std::to_string(seconds);
}
