#include "services/ServerMgr.h"

std::unique_ptr<ServerMgr>& ServerMgr::Slot() {
    static std::unique_ptr<ServerMgr> instance;
    return instance;
}

ServerMgr& ServerMgr::GetInstance() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<ServerMgr>();
    return *slot;
}

void ServerMgr::ResetForTests() {
    Slot().reset();
}

void ServerMgr::SetTwoSpeedTime(int seconds) {
    m_AloneDataDic.clear();
    m_AloneDataDic["twoSpeedTime"] = std::to_string(seconds);
}

void ServerMgr::SetFiveEarningTime(int seconds) {
    m_AloneDataDic.clear();
    m_AloneDataDic["fiveEarningTime"] = std::to_string(seconds);
}
