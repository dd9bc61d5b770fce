// A small world for the ad road's tests: its own game context and runtime stepped in fixed
// frames of 1/60 s, the context's HTTP client delivered in those frames, the scripted mediation
// SDK and the recording analytics and attribution SDKs in AdSdks (with the packaged ad
// settings), a player state, a reachability switch, and records of the tips, mask closes and
// car-model counts the services ask for. The data folder is the caller's: a world made again on
// the same folder (after eng::Prefs::Reset) reads the stored preferences of the first.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/GameConst.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RuntimeDelivery.h"
#include "engine/store/Prefs.h"
#include "foundation/Context.h"
#include "platform/Recorders.h"
#include "platform/ScriptedMediation.h"
#include "services/AdSdks.h"
#include "services/AdsManager.h"
#include "services/ServerSettings.h"
#include "services/ThirdPartTTAds.h"
#include "tests/common/TempDataFolder.h"

namespace ads_test {

inline nlohmann::json PackagedSettings() {
    std::ifstream in(std::string(DRIFT_SOURCE_DIR) + "/assets/settings.json");
    return nlohmann::json::parse(in);
}

struct WorldOptions {
    int level = 1;
    std::string appVersion = "2.0.0";  // "1.0.0" runs the first-version replay
    bool sdks = true;                  // false: every SDK slot stays empty
    std::string configHost;            // empty: no configuration server
    int configPort = 0;
};

class AdsWorld {
public:
    static constexpr float kDt = 1.0f / 60.0f;

    explicit AdsWorld(const WorldOptions& o = {}) {
        rt.Device().appVersion = o.appVersion;
        rt.Device().uniqueId = "device-7";
        ctx.Set(http);
        eng::AttachHttpDelivery(rt, *http);
        ServerSettings server;
        server.configServerHost = o.configHost;
        server.configServerPort = o.configPort;
        ServerSettings::SetCurrent(server);
        GameConst::SetReachabilitySource([this] { return reach; });
        PlayerDataHolder::Get().SetiPlayerLv(o.level);

        AdSdks& sdks = AdSdks::Get();
        std::string error;
        EXPECT_TRUE(AdSettings::FromSettings(PackagedSettings(), sdks.settings, error)) << error;
        if (o.sdks) {
            sdks.mediation = mediation;
            sdks.analytics = analytics;
            sdks.attribution = attribution;
        }
        sdks.showTip = [this](const std::string& key) { tips.push_back(key); };
        sdks.openMask = [this] { ++masksOpened; };
        sdks.closeMask = [this] { ++masksClosed; };
        sdks.carModelVideoWatched = [this] { ++carModelVideos; };
    }
    ~AdsWorld() {
        rt.Clear();
        http->Shutdown();
    }

    // The manager on its own root object, and the facade under a loading object; the first
    // frame runs their starts.
    AdsManager* Start() {
        eng::GameObject::Create("AdsManager")->AddComponent<AdsManager>();
        loading = eng::GameObject::Create("Loading");
        ThirdPartTTAds::Init(&loading->GetTransform());
        Step();
        return AdsManager::Instance();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) rt.Step(kDt);
    }
    void StepSeconds(double seconds) { Step(int(seconds * 60.0 + 0.5)); }
    // Steps until `done` holds, at most `maxSeconds`; true when it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds) {
        for (int i = 0; i < int(maxSeconds * 60.0) && !done(); ++i) Step();
        return done();
    }
    double Now() const { return rt.GetTime().time; }

    const std::string& RewardedUnit() const { return AdSdks::Get().settings.rewardedUnitId; }
    const std::string& InterstitialUnit() const { return AdSdks::Get().settings.interstitialUnitId; }
    static int Stored(const std::string& key, int def = 0) { return eng::Prefs::Instance().GetInt(key, def); }

    Context ctx;  // first: it goes last
    eng::Runtime rt;
    std::shared_ptr<eng::HttpClient> http = std::make_shared<eng::HttpClient>(2);
    std::shared_ptr<plat::ScriptedMediation> mediation = std::make_shared<plat::ScriptedMediation>();
    std::shared_ptr<plat::RecordingAnalytics> analytics = std::make_shared<plat::RecordingAnalytics>();
    std::shared_ptr<plat::RecordingAttribution> attribution = std::make_shared<plat::RecordingAttribution>();
    NetworkReachability reach = NetworkReachability::ViaLocalNetwork;
    std::vector<std::string> tips;
    int masksOpened = 0;
    int masksClosed = 0;
    int carModelVideos = 0;
    eng::GameObject* loading = nullptr;
};

// A test on a data folder of its own, with the stored preferences read from it.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Prefs::Reset(); }
    void TearDown() override { eng::Prefs::Reset(); }

    TempDataFolder m_data;
};

}  // namespace ads_test
