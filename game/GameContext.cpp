// The game as one object (see GameContext.h).
#include "game/GameContext.h"

#include <nlohmann/json.hpp>

#include "data/ConfigMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/RuntimeDelivery.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/render/RenderComponents.h"
#include "engine/store/Prefs.h"
#include "engine/ui/UiSystem.h"
#include "foundation/FoundationComponents.h"
#include "game/GameScenes.h"
#include "game/GameWorld.h"
#include "game/LoadingMgr.h"
#include "game/SdkWiring.h"
#include "garage/model/GarageLinks.h"
#include "garage/rewards/UIRewardPages.h"
#include "progression/carmodels/CarModelMgr.h"
#include "progression/levelup/UILevelUp.h"
#include "progression/rankings/RankPages.h"
#include "progression/settings/SideMenuPages.h"
#include "progression/settings/UISettings.h"
#include "progression/signin/UISignIn.h"
#include "progression/tasks/TaskPages.h"
#include "progression/tutorial/GuideMgr.h"
#include "progression/web/WebPages.h"
#include "progression/wheel/WheelPages.h"
#include "race/modes/RaceMgr.h"
#include "race/modes/TrackComponents.h"
#include "race/pages/UIRacePages.h"
#include "race/world/RacePages.h"
#include "services/AdsManager.h"
#include "services/HttpTool.h"
#include "services/ScreenRecordMgr.h"
#include "services/ServerSettings.h"
#include "services/ServiceComponents.h"
#include "services/WebActivityMgr.h"
#include "ui/UIPageMgr.h"

void RegisterGameComponents() {
    eng::RegisterUiComponents();
    eng::RegisterAudioComponents();
    eng::RegisterRenderComponents();
    eng::RegisterPhysicsComponents();
    RegisterFoundationComponents();
    RegisterGameUiComponents();
    RegisterTrackComponents();
    RegisterServiceComponents();
}

GameContext::GameContext(std::unique_ptr<eng::Runtime> runtime)
    : m_http(std::make_shared<eng::HttpClient>()), m_runtime(std::move(runtime)) {
    if (!m_runtime) m_runtime = std::make_unique<eng::Runtime>();
    // The stored preferences are this game's: read again from the data folder it runs on.
    eng::Prefs::Reset();
    m_sdks = std::make_unique<SdkWiring>(*m_runtime);
    // The game's requests go through the context's own client, delivered in this world's frames.
    m_state.Set(m_http);
    HttpTool::SetClient(m_http.get());
    ConfigMgr::GetInstance().SetHttpClient(m_http.get());
    eng::AttachHttpDelivery(*m_runtime, *m_http);
    RegisterGameComponents();
    GameWorld::RegisterLayers(*m_runtime);
    RegisterGameScenes(*m_runtime);
    Wire();
}

GameContext::~GameContext() {
    // The world goes first: its components still reach their managers while they are destroyed.
    // The SDKs follow while the runtime whose frames deliver their events is still there.
    m_runtime->Clear();
    m_sdks.reset();
    m_runtime.reset();
    // Requests still out finish as failures that nobody delivers.
    m_http->Shutdown();
    m_state.Drop<eng::HttpClient>();
    m_http.reset();
    eng::Prefs::Reset();
    // m_state (every manager, newest first) goes last, as a member.
}

void GameContext::Wire() {
    // The foundation's helpers read the tables and the player's settings through the game data.
    ConfigMgr::ServeFoundation();
    // The ad road shows tips and closes the mask through the UI, and asks the platform whether
    // the internet is reachable.
    SdkWiring::WireServices();
    // Closing a page over the main page may ask the ad road for an interstitial.
    UIPageMgr::ShowInterstitial() = [] {
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitialAd();
    };
    // The main page's stage, match and endless buttons start races through the race manager of
    // the game scene.
    GarageLinks::Slots& garage = GarageLinks::Links();
    garage.startNormal = [] {
        if (RaceMgr* race = RaceMgr::Inst()) race->StartNormal();
    };
    garage.startAINormal = [] {
        if (RaceMgr* race = RaceMgr::Inst()) race->StartAINormal();
    };
    garage.startEndless = [] {
        if (RaceMgr* race = RaceMgr::Inst()) race->StartEndless();
    };
    garage.isRacePlaying = [] {
        RaceMgr* race = RaceMgr::Inst();
        return race && race->IsPlaying;
    };
    // The race flow and the race cars find the race pages; the main page opens the car choice.
    WireRacePages();
    // The main page and the garage open their reward popups by name.
    WireRewardPages();
    garage.openPage = [](const std::string& page, std::any& data) {
        return RacePages::Has(page) && RacePages::Show(page, std::move(data));
    };
    // The tutorial offers its steps through the hooks the main page, the garage and the race
    // call, and starts at the player's step after every load.
    GuideMgr::Wire();
    // The seven-day sign-in (opened by the side menu) and the level-up rewards (opened by the
    // garage's level rise) open through the garage's page link by their names.
    UISignIn::Wire();
    UILevelUp::Wire();
    // The main page's wheel button opens the prize wheel; the wheel opens its prize and odds pages.
    WireWheelPages();
    // The side menu goes with the main page; its task entry opens the task page.
    WireSideMenu();
    WireTaskPages();
    // The car models: unlock checks, bonuses for the earnings and the reward pages, the figure in
    // the garage, the ad road's count of watched videos and the model page.
    CarModelMgr::Wire();
    // The settings page (opened by the side menu), its rename page and the rating prompt open
    // through the garage's page link by their names.
    UISettings::Wire();
    // The main page's rank button opens the rank page through the garage's page link.
    WireRankPages();
    // The main page's screen-record button opens the screen-record activity page.
    WireWebPages();
}

void GameContext::Boot(const nlohmann::json& settings, const std::optional<EmbeddedServers>& servers) {
    ServerSettings server;
    std::string error;
    if (!ServerSettings::FromSettings(settings, server, error)) {
        eng::Log::Error("settings: " + error);
    } else {
        if (server.IsEmbedded() && servers)
            server.UseServers(servers->gameBaseUrl, servers->configHost, servers->configPort);
        else if (server.IsEmbedded())
            eng::Log::Error("embedded server: none runs beside the game");
        ConfigMgr::GetInstance().SetConfigServer(server.configServerHost, server.configServerPort);
        m_http->SetMaxReplyBytes(server.maxReplyBytes);  // the configuration server's replies too
        ServerSettings::SetCurrent(server);
    }
    if (!WebActivityMgr::ReadPartnerHost(settings, WebActivityMgr::GetInstance().partnerHost, error))
        eng::Log::Error("settings: " + error);
    if (servers && !servers->partnerHost.empty())
        WebActivityMgr::GetInstance().partnerHost = servers->partnerHost;
    if (!WebActivityMgr::GetInstance().ReadContestSettings(settings, error))
        eng::Log::Error("settings: " + error);
    if (!ScreenRecordMgr::Instance().ReadShareSettings(settings, error))
        eng::Log::Error("settings: " + error);
    m_sdks->Make(settings);
    StartGame(*m_runtime, ReadStartupSwitches(settings));
}

std::string GameContext::StartupError() const {
    return LoadingMgr::StartupError();
}
