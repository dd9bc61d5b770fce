// The platform hooks no feature of this game calls yet, kept for the features that will:
// the achievements and leaderboards service (GameCenterMgr), the ad SDK wrapper's switchable log
// (SdkDebugLog), the device agent, the per-platform ids (PlatformIds) and four request hooks that
// do nothing (PlatformStubA..D). Only AndroidDeviceAgent::GetDeviceId runs: the server requests
// identify the player by it.
#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "foundation/Singleton.h"

class AndroidDeviceAgent {
public:
    // The engine's device unique identifier.
    static std::string GetDeviceId();
};

class GameCenterMgr {
public:
    // Made once, under the lock.
    static GameCenterMgr& Instance();

    bool IsInit = false;
    std::function<void()> InitSuccessCallback;
    std::vector<long long> levelDatas, coinDatas;

    // Logs the outcome; on success runs and clears the waiting callback.
    void HandleAuthenticated(bool success);
    // Now when signed in, else kept (replacing an earlier one) until the sign-in succeeds.
    void RunWhenAuthenticated(std::function<void()> callback);
    void HandleAchievementsLoaded(const std::vector<std::string>& achievements);
    void HandleAchievementDescriptionsLoaded(const std::vector<std::string>& descriptions);
    void ReportProgress(const std::string& achievementId, double progress);
    void LoadScores(const std::function<void(const std::vector<long long>&)>& callback);
    // Only checks the network; reports nothing.
    void ReportScore(const std::string& leaderboardId, long long score);

private:
    std::mutex m_lock;
};

class SdkDebugLog : public Singleton<SdkDebugLog> {
public:
    // Writes to the engine log only in debug mode.
    void Log(const std::string& text) const;
    bool IsDebugMode() const { return isDebugMode; }
    void SetDebugMode(bool on) { isDebugMode = on; }

    bool isDebugMode = false;
};

// One text per platform; a subclass would supply the map (none does).
class PlatformIds {
public:
    static constexpr const char* ANDROID = "ANDROID";
    static constexpr const char* IOS = "IOS";
    virtual ~PlatformIds() = default;
    // The map's ANDROID text (empty when it has none).
    std::string GetAndroidId() const;

protected:
    virtual const std::map<std::string, std::string>& Ids() const = 0;
};

// Request hooks of the platform: they do nothing and never call back.
struct PlatformStubA {
    static void Request(const std::function<void(const std::string&)>& callback);
};
struct PlatformStubB {
    static void Request(const std::function<void(const std::string&, const std::string&)>& callback);
};
struct PlatformStubC {
    static void Request(const std::function<void(const std::string&)>& callback);
};
struct PlatformStubD {
    static void Request(const std::function<void(const std::string&)>& callback);
};
