// The platform hooks (see PlatformBridges.h).
#include "services/PlatformBridges.h"

#include <memory>
#include <utility>

#include "data/GameConst.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"

namespace {

// Backs the platform hooks: a device id from the running engine, a sign-in state that holds back
// one callback, a log with a switch and an id lookup. GameCenterMgr lives in this state, which
// Context hands out, and its two sign-in methods share one lock. The request hooks have empty
// bodies.
struct GameCenterState {
    std::once_flag made;
    std::unique_ptr<GameCenterMgr> instance;
};

}  // namespace

std::string AndroidDeviceAgent::GetDeviceId() {
    // Without a current runtime the id is empty, so callers must expect that.
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? rt->Device().uniqueId : std::string();
}

GameCenterMgr& GameCenterMgr::Instance() {
    GameCenterState& s = Context::Of<GameCenterState>();
    // Threads that arrive together on first use wait here until the one instance is made.
    std::call_once(s.made, [&s] { s.instance = std::make_unique<GameCenterMgr>(); });
    return *s.instance;
}

void GameCenterMgr::HandleAuthenticated(bool success) {
    eng::Log::Info(std::string("*** HandleAuthenticated: success = ") + (success ? "True" : "False"));
    // The callback is taken out under the lock but run after it: one that calls
    // RunWhenAuthenticated would otherwise lock the same mutex twice.
    std::function<void()> run;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        IsInit = success;
        // Emptying the slot keeps a second success from running the callback again; a failure
        // leaves it waiting.
        if (success) run = std::exchange(InitSuccessCallback, nullptr);
    }
    if (run) run();
}

void GameCenterMgr::RunWhenAuthenticated(std::function<void()> callback) {
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (!IsInit) {
            InitSuccessCallback = std::move(callback);
            return;
        }
    }
    // Already signed in, so it runs at once on the caller's thread, outside the lock.
    if (callback) callback();
}

void GameCenterMgr::HandleAchievementsLoaded(const std::vector<std::string>& achievements) {
    eng::Log::Info("* HandleAchievementsLoaded");
    for (const std::string& a : achievements) eng::Log::Info("* achievement = " + a);
}

void GameCenterMgr::HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions) {
    eng::Log::Info("*** HandleAchievementDescriptionsLoaded");
    for (const std::string& d : descriptions) eng::Log::Info("* achievementDescription = " + d);
}

void GameCenterMgr::ReportProgress(const std::string& /*achievementId*/, double /*progress*/) {}

void GameCenterMgr::LoadScores(const std::function<void(const std::vector<long long>&)>& /*callback*/) {}

void GameCenterMgr::ReportScore(const std::string& /*leaderboardId*/, long long /*score*/) {
    // The service would be told only with a network; it is told nothing here.
    static_cast<void>(GameConst::IsNetworkReachable());
}

void SdkDebugLog::Log(const std::string& text) const {
    if (isDebugMode) eng::Log::Info(text);
}

std::string PlatformIds::GetAndroidId() const {
    const auto& ids = Ids();
    const auto it = ids.find(ANDROID);
    return it == ids.end() ? std::string() : it->second;
}

void PlatformStubA::Request(const std::function<void(const std::string&)>& /*callback*/) {}
void PlatformStubB::Request(const std::function<void(const std::string&, const std::string&)>& /*callback*/) {
}
void PlatformStubC::Request(const std::function<void(const std::string&)>& /*callback*/) {}
void PlatformStubD::Request(const std::function<void(const std::string&)>& /*callback*/) {}
