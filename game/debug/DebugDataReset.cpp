// The cheat panel's "clear all data" (see DebugDataReset.h).
#include "game/debug/DebugDataReset.h"

#include <memory>

#include "data/PlayerData.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/SaveTool.h"
#include "foundation/TimerMgr.h"
#include "game/LoadingMgr.h"
#include "services/LogSafeText.h"
#include "services/ServerSettings.h"
#include "services/ThirdPartNotifacation.h"

namespace {

constexpr const char* kTimeOutKey = "DebugClearAllDataTimeOut";

// Quits once, with the outcome in the log.
void QuitAfter(const std::shared_ptr<bool>& done, const std::string& outcome) {
    if (*done) return;
    *done = true;
    if (TimerMgr* timers = TimerMgr::Instance()) timers->Destroy(kTimeOutKey);
    eng::Log::Info("clear all data: " + outcome + "; quitting");
    if (eng::Runtime* rt = eng::Runtime::Current()) rt->RequestQuit();
}

}  // namespace

void DebugDataReset::ClearAllData() {
    const eng::AsideResult aside = SaveTool::SetAside(PlayerData::kSaveTypeName, kKeptSuffix);
    if (!aside.ok) {
        // Nothing is cleared without a copy: the old save stays as it was, and so does the game.
        eng::Log::Error("clear all data: stopped, the save could not be kept aside (" + aside.error +
                        "); nothing was cleared");
        return;
    }
    if (!aside.kept.empty())
        eng::Log::Info("clear all data: the old save is kept as " + aside.kept.filename().string());

    auto fresh = std::make_shared<PlayerData>();
    PlayerDataHolder::Refresh(fresh);
    if (LoadingMgr* loading = LoadingMgr::Inst()) loading->gPlayerData = fresh;
    fresh->AfterLoad(PlayerDataHolder::Hooks());
    // Written now as well: a quit before the game scene runs (a tap while loading) saves nothing.
    fresh->Save();

    auto done = std::make_shared<bool>(false);
    const float bound = float(ServerSettings::Current().totalTimeoutSec) + kQuitMargin;
    if (TimerMgr* timers = TimerMgr::Instance()) {
        timers->AddTimer(kTimeOutKey, bound, [done, bound] {
            QuitAfter(done, "no answer from the game server within " + std::to_string(int(bound)) + " s");
        });
    }
    ThirdPartNotifacation::SendClearServerData(
        [done](const std::string& reply) {
            QuitAfter(done, "the game server answered " + LogSafeJson(reply));
        },
        [done](const std::string& error) {
            QuitAfter(done, "the game server's clear request failed (" + eng::Log::Printable(error) + ")");
        });
}
