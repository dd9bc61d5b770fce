// The owner of the ad, analytics and attribution SDKs (see AdsManager.h).
#include "services/AdsManager.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "data/ConfigMgr.h"
#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/Prefs.h"
#include "foundation/Context.h"
#include "foundation/NumberText.h"
#include "services/AdSdks.h"
#include "services/ServerSettings.h"

namespace {

using plat::AdAction;
using plat::AdKind;

// Keeps rewarded and interstitial ads loaded, runs rewarded requests to their end, and decides
// when attribution starts and which events it gets. SDK callbacks mostly just set due times, which
// Update checks each frame; slow work such as remote texts and delayed events runs in routines. A
// rewarded request ends either in OnRewardReceived or in EndRequest, and both clear its state
// before calling back. Counts and sent marks are kept in Prefs, so they outlast a run.
constexpr const char* kRewardedCount = "RewardedCount";
constexpr const char* kInterCount = "InterCount";
constexpr const char* kInitLevel = "InitLevel";
constexpr const char* kFirstVersion = "1.0.0";
constexpr double kReloadSeconds = 1.0;
// Caps the wait between failed loads at 2^6 = 64 seconds.
constexpr int kMaxBackOffExponent = 6;
constexpr unsigned kWhite = 0xFFFFFFFFu;

// The events the first version replays once, 1 s apart.
constexpr std::array<const char*, 12> kReplayEvents = {
    "LEVEL12",     "LEVEL15",     "LEVEL18",     "LEVEL21",     "LEVEL24",     "LEVEL27",
    "CAR_LEVEL15", "CAR_LEVEL18", "CAR_LEVEL21", "CAR_LEVEL24", "CAR_LEVEL27", "CAR_LEVEL36",
};

// One GET of a plain text from the configuration server, filled in on the main thread.
struct RemoteText {
    // Turns true on success and failure alike, after the other fields are set. Readers wait for it
    // and then look at `ok`.
    bool done = false;
    bool ok = false;
    std::string body;
    // Means something just when `ok` is false: a successful reply with no error text also leaves
    // its HTTP status here.
    std::string error;
    std::shared_ptr<eng::HttpHandle> request;
};

// Returns at once with a state the caller polls once a frame. With no host or no HTTP client the
// state is already done and failed, so the caller doesn't wait.
std::shared_ptr<RemoteText> FetchRemoteText(const std::string& file) {
    auto state = std::make_shared<RemoteText>();
    const ServerSettings& server = ServerSettings::Current();
    eng::HttpClient* client = Context::FindOf<eng::HttpClient>();
    if (server.configServerHost.empty() || !client) {
        state->done = true;
        state->error = "no configuration server";
        return state;
    }
    eng::HttpRequest request;
    request.method = "GET";
    request.url =
        "http://" + server.configServerHost + ":" + std::to_string(server.configServerPort) + "/" + file;
    request.connectTimeoutSec = ConfigMgr::kDefaultConfigRequestTimeoutSec;
    request.totalTimeoutSec = ConfigMgr::kDefaultConfigRequestTimeoutSec;
    // The callback holds the state, so the manager going away meanwhile is harmless.
    state->request = client->Send(std::move(request), [state](const eng::HttpResponse& response) {
        state->ok = response.ok;
        state->body = response.body;
        // A reply without an error text of its own is described by its status, for example "HTTP
        // 404".
        state->error = response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error;
        state->done = true;
    });
    return state;
}

// A stored count one higher, written a moment later (Prefs::SaveSoon).
void CountUp(const char* key) {
    eng::Prefs& prefs = eng::Prefs::Instance();
    prefs.SetInt(key, prefs.GetInt(key) + 1);
    prefs.SaveSoon();
}

void StoreInt(const std::string& key, int value) {
    eng::Prefs& prefs = eng::Prefs::Instance();
    prefs.SetInt(key, value);
    prefs.SaveSoon();
}

// The clock of the load times. The end of a rewarded request is timed with RealElapsed instead, so
// times from the two must not be compared.
double ScaledNow() {
    return eng::Time::Elapsed();
}

}  // namespace

AdsManager* AdsManager::Instance() {
    return InstanceOf<AdsManager>::Get();
}

int AdsManager::CurrentLevel() {
    return PlayerDataHolder::Get().iPlayerLv();
}

// The first manager becomes the instance. A second one asks to be destroyed and leaves
// m_isInstance false, which makes its OnStart, Update and OnDestroyed return at once.
void AdsManager::OnCreated() {
    if (AdsManager* first = Instance(); first && first != this) {
        eng::Log::Info("AdsManager: an instance exists already; the new one removes itself");
        eng::GameObject::Destroy(this);
        return;
    }
    m_isInstance = true;
    InstanceOf<AdsManager>::Set(this);
    const AdSettings& s = AdSdks::Get().settings;
    // The unit ids are copied once here, so the settings must be in AdSdks before the manager is
    // created.
    adUnitId = s.rewardedUnitId;
    interstitialUnitId = s.interstitialUnitId;
    bannerAdUnitId = s.bannerUnitId;
    mrecAdUnitId = s.mrecUnitId;
}

void AdsManager::OnStart() {
    if (!m_isInstance) return;
    GetGameObject().SetSurvivesSceneLoad(true);
    // Takes the current step count as the starting point, so steps made before the manager started
    // don't count towards a cool-down.
    if (eng::PhysicsWorld* world = eng::PhysicsWorld::Current()) m_seenSteps = world->StepCount();
    StartRoutine(StartLevelRoutine());
    StartRoutine(TuningRoutine());
    eng::Runtime* rt = eng::Runtime::Current();
    // The replay runs for this one app version and starts attribution whatever the player's level.
    if (rt && rt->Device().appVersion == kFirstVersion) StartRoutine(FirstVersionReplay());
    InitMediationSdk();
    AdSdks& sdks = AdSdks::Get();
    if (sdks.analytics) sdks.analytics->Initialize(sdks.settings.analyticsKeys);
}

// Just the real instance cleans up; a duplicate must not unregister the first manager or take away
// its listener. FindOf is used with a null test, so a context without AdSdks is tolerated here.
void AdsManager::OnDestroyed() {
    if (!m_isInstance) return;
    InstanceOf<AdsManager>::Clear(this);
    // The SDK was given a plain pointer to this manager, so it must be taken back before the
    // manager is gone.
    if (AdSdks* sdks = Context::FindOf<AdSdks>(); sdks && sdks->mediation)
        sdks->mediation->SetListener(nullptr);
}

void AdsManager::Update() {
    if (!m_isInstance) return;
    AdvanceCoolDowns();
    RunDueLoads();
    // A negative m_endedAt means that no end is pending.
    if (m_endedAt >= 0.0 && eng::Time::RealElapsed() >= m_endedAt) EndRequest();
}

// ---- Mediation SDK and its units

void AdsManager::InitMediationSdk() {
    AdSdks& sdks = AdSdks::Get();
    if (!sdks.mediation) return;
    // The listener is set before Initialize, so events that arrive during initialisation already
    // have a receiver.
    sdks.mediation->SetListener(this);
    eng::Runtime* rt = eng::Runtime::Current();
    const std::string userId = rt ? rt->Device().uniqueId : std::string();
    // The answer may come after the manager is destroyed, so the callback holds a Ref and tests it
    // instead of capturing `this`.
    eng::Ref<AdsManager> self(this);
    sdks.mediation->Initialize(sdks.settings.mediationKey, userId, [self] {
        if (AdsManager* m = self.Get()) m->OnMediationInitialized();
    });
}

void AdsManager::OnMediationInitialized() {
    eng::Log::Info("Mediation SDK initialised");
    // Starts the load cycle. From here on, a failed load, a failed display or a closed ad sets the
    // next load time for its kind.
    ScheduleLoad(AdKind::Rewarded, kReloadSeconds);
    ScheduleLoad(AdKind::Interstitial, kReloadSeconds);
    if (plat::AdMediation* sdk = AdSdks::Get().mediation.get()) {
        sdk->CreateBanner(bannerAdUnitId, plat::AdPosition::BottomCenter, kWhite);
        sdk->CreateMRec(mrecAdUnitId, plat::AdPosition::TopCenter);
    }
}

// Keeps one due time per kind, so a new call replaces a pending one. Any kind but Rewarded lands
// in the interstitial slot; callers pass just these two.
void AdsManager::ScheduleLoad(AdKind kind, double seconds) {
    (kind == AdKind::Rewarded ? m_rewardedLoadAt : m_interstitialLoadAt) = ScaledNow() + seconds;
}

void AdsManager::RunDueLoads() {
    // Lets a load run in the frame where the clock reaches its time, even if rounding leaves it a
    // hair short.
    constexpr double kTolerance = 1e-6;
    const double now = ScaledNow();
    plat::AdMediation* sdk = AdSdks::Get().mediation.get();
    if (m_rewardedLoadAt >= 0.0 && now + kTolerance >= m_rewardedLoadAt) {
        // Cleared before the SDK call: if the SDK reports a failure from inside it, the retry time
        // set by OnAdLoadFailed must not be wiped afterwards.
        m_rewardedLoadAt = -1.0;
        if (sdk) sdk->LoadRewarded(adUnitId);
    }
    if (m_interstitialLoadAt >= 0.0 && now + kTolerance >= m_interstitialLoadAt) {
        m_interstitialLoadAt = -1.0;
        if (sdk) sdk->LoadInterstitial(interstitialUnitId);
    }
}

// Cool-downs are measured in physics steps, not in clock time, so they stand still while no steps
// are made or no world exists.
void AdsManager::AdvanceCoolDowns() {
    eng::PhysicsWorld* world = eng::PhysicsWorld::Current();
    if (!world) return;
    const std::uint64_t steps = world->StepCount();
    // A count lower than the last one gives zero new steps instead of wrapping round to a huge
    // unsigned number. With 500 seen and 20 now, nothing is added, and counting goes on from 20.
    const std::uint64_t newSteps = steps >= m_seenSteps ? steps - m_seenSteps : 0;
    m_seenSteps = steps;
    const float step = world->FixedStep();
    for (std::uint64_t i = 0; i < newSteps; ++i) {
        if (_FullScreenAdPlaying) {
            _FullScreenAdCoolTime += step;
            // The limit must be passed, not just reached. Once the flag drops, the remaining steps
            // of this frame add nothing.
            if (_FullScreenAdCoolTime > kFullScreenCoolSeconds) {
                _FullScreenAdPlaying = false;
                _FullScreenAdCoolTime = 0.0f;
            }
        }
        if (_RewardVideoAdPlaying) {
            _RewardVideoAdCoolTime += step;
            if (_RewardVideoAdCoolTime > kRewardCoolSeconds) {
                _RewardVideoAdPlaying = false;
                _RewardVideoAdCoolTime = 0.0f;
            }
        }
    }
}

void AdsManager::AnalyticsAdEvent(AdAction action, AdKind kind, const std::string& unitId) {
    AdSdks& sdks = AdSdks::Get();
    if (sdks.analytics) sdks.analytics->AdEvent(action, kind, sdks.settings.networkName, unitId);
}

void AdsManager::OnAdLoaded(AdKind kind, const std::string& /*unitId*/) {
    if (kind == AdKind::Rewarded) {
        // A success resets the back-off, so the next failure waits 2 seconds again.
        retryAttempt = 0;
        eng::Log::Info("Rewarded ad loaded");
    } else if (kind == AdKind::Interstitial) {
        interstitialRetryAttempt = 0;
        eng::Log::Info("Interstitial ad loaded");
    }
}

// Banner and medium rectangle failures are ignored; no load is scheduled for them here.
void AdsManager::OnAdLoadFailed(AdKind kind, const std::string& /*unitId*/, const plat::AdError& error) {
    if (kind != AdKind::Rewarded && kind != AdKind::Interstitial) return;
    int& attempt = kind == AdKind::Rewarded ? retryAttempt : interstitialRetryAttempt;
    ++attempt;
    // The wait doubles with each failure in a row: 2 s after the first, 8 s after the third, and
    // 64 s from the sixth on. The cap is applied before the shift, so a long run of failures can't
    // shift out of range.
    const double wait = double(1 << std::min(kMaxBackOffExponent, attempt));
    ScheduleLoad(kind, wait);
    eng::Log::Info(std::string(kind == AdKind::Rewarded ? "Rewarded" : "Interstitial") +
                   " ad failed to load (code " + std::to_string(error.code) + "), next try in " +
                   std::to_string(int(wait)) + " s");
}

void AdsManager::OnAdDisplayed(AdKind kind, const std::string& unitId) {
    if (kind == AdKind::Rewarded) {
        AnalyticsAdEvent(AdAction::Show, kind, unitId);
    } else if (kind == AdKind::Interstitial) {
        AnalyticsAdEvent(AdAction::Show, kind, unitId);
        // Interstitials are counted when displayed, rewarded videos when the reward arrives.
        // SynPlayerLevelEvent reports both counts.
        CountUp(kInterCount);
    }
}

void AdsManager::OnAdClicked(AdKind kind, const std::string& unitId) {
    if (kind == AdKind::Rewarded || kind == AdKind::Interstitial)
        AnalyticsAdEvent(AdAction::Click, kind, unitId);
}

void AdsManager::OnAdDisplayFailed(AdKind kind, const std::string& unitId, const plat::AdError& /*error*/) {
    if (kind == AdKind::Rewarded) {
        ScheduleLoad(kind, kReloadSeconds);
        AnalyticsAdEvent(AdAction::FailedShow, kind, unitId);
        // The failed display will bring no reward, so the pending request is set to end after the
        // delay.
        EndRequestLater();
    } else if (kind == AdKind::Interstitial) {
        ScheduleLoad(kind, kReloadSeconds);
    }
}

void AdsManager::OnAdHidden(AdKind kind, const std::string& /*unitId*/) {
    if (kind == AdKind::Rewarded) {
        ScheduleLoad(kind, kReloadSeconds);
        // Ends the request after a delay, not at once, so a reward reported shortly after the ad
        // closes still counts: OnRewardReceived cancels the pending end.
        EndRequestLater();
    } else if (kind == AdKind::Interstitial) {
        ScheduleLoad(kind, kReloadSeconds);
    }
}

void AdsManager::OnRewardReceived(const std::string& unitId, const plat::AdReward& reward) {
    eng::Log::Info("Rewarded user: " + std::to_string(reward.amount) + " " +
                   eng::Log::Printable(reward.label));
    // The callback is moved out and the request cleared before it runs, because it may call ShowAd
    // again. Clearing afterwards would wipe that new request. The explicit nullptr is needed since
    // a moved-from std::function isn't guaranteed to be empty.
    RewardedAdCallback rewarded = std::move(RewardedAdCompleted);
    RewardedAdCompleted = nullptr;
    m_rewardedEnded = nullptr;  // rewarded: no end signal
    m_endedAt = -1.0;
    if (rewarded) rewarded();
    AnalyticsAdEvent(AdAction::RewardReceived, AdKind::Rewarded, unitId);
    CountUp(kRewardedCount);
}

// ---- Rewarded requests

void AdsManager::ShowAd(RewardedAdCallback rewarded, RewardedAdCallback ended) {
    eng::Log::Info("ClickToShowVideo");
    // An unanswered request is replaced: it can no longer be rewarded, so it ends now.
    if (RewardedAdCompleted || m_rewardedEnded) EndRequest();
    // Both callbacks are stored before the ad is shown, so an answer given from inside the SDK
    // call finds them.
    RewardedAdCompleted = std::move(rewarded);
    m_rewardedEnded = std::move(ended);
    _RewardVideoAdPlaying = true;
    _RewardVideoAdCoolTime = 0.0f;
    ShowRewardedAds();
}

void AdsManager::ShowRewardedAds() {
    if (IsReady()) {
        AdSdks::Get().mediation->ShowRewarded(adUnitId);
        return;
    }
    eng::Log::Info("Rewarded ad not ready");
    // With no ad ready, the `ended` callback runs before ShowAd returns, so callers must be
    // prepared for it that early.
    EndRequest();
}

bool AdsManager::IsReady() const {
    plat::AdMediation* sdk = AdSdks::Get().mediation.get();
    return sdk && sdk->IsRewardedReady(adUnitId);
}

// Ends the request without a reward. As in OnRewardReceived, the state is cleared first so that
// `ended` may start a new request. With nothing pending it does no harm.
void AdsManager::EndRequest() {
    RewardedAdCallback ended = std::move(m_rewardedEnded);
    m_rewardedEnded = nullptr;
    RewardedAdCompleted = nullptr;
    m_endedAt = -1.0;
    if (ended) ended();
}

void AdsManager::EndRequestLater() {
    // Does nothing without a pending request, and doesn't push back an end already set. Replacing
    // a request goes through EndRequest, which clears the time, so an old delay can't end the new
    // request.
    if ((RewardedAdCompleted || m_rewardedEnded) && m_endedAt < 0.0)
        m_endedAt = eng::Time::RealElapsed() + kEndedDelay;
}

// ---- Interstitials, banner, medium rectangle

void AdsManager::ShowInterstitialAd(std::function<void()> /*callback*/) {
    eng::Log::Info("ShowInterstitialAd");
    if (m_isInstance) StartRoutine(InterstitialRoutine());
}

eng::Routine AdsManager::InterstitialRoutine() {
    // The cool-down and readiness are tested after this delay, not at the call. Of two calls in
    // quick succession, the first shows its ad and the second is then refused by the cool-down.
    co_await eng::WaitSeconds{kInterstitialDelay};
    ShowInterstitialNow();
}

void AdsManager::ShowInterstitialNow() {
    if (_FullScreenAdPlaying) return;  // one was shown less than 90 s ago
    plat::AdMediation* sdk = AdSdks::Get().mediation.get();
    // Returns before the cool-down is started, so an ad that wasn't ready doesn't block the next
    // attempt.
    if (!sdk || !sdk->IsInterstitialReady(interstitialUnitId)) {
        eng::Log::Info("Interstitial ad not ready");
        return;
    }
    _FullScreenAdPlaying = true;
    _FullScreenAdCoolTime = 0.0f;
    sdk->ShowInterstitial(interstitialUnitId);
}

void AdsManager::ShowBanner() {
    if (plat::AdMediation* sdk = AdSdks::Get().mediation.get()) sdk->ShowBanner(bannerAdUnitId);
}

void AdsManager::ShowMREC(plat::AdPosition position) {
    if (plat::AdMediation* sdk = AdSdks::Get().mediation.get()) {
        // Moved before it is shown, so the rectangle doesn't appear at its previous place first.
        sdk->UpdateMRecPosition(mrecAdUnitId, position);
        sdk->ShowMRec(mrecAdUnitId);
    }
}

void AdsManager::HideMREC() {
    if (plat::AdMediation* sdk = AdSdks::Get().mediation.get()) sdk->HideMRec(mrecAdUnitId);
}

void AdsManager::RateGooglePlayGame() {
    eng::Log::Info("RateGooglePlayGame: no store page can be opened on this platform");
}

// ---- Remote texts

eng::Routine AdsManager::StartLevelRoutine() {
    co_await eng::WaitSeconds{0.1f};
    // A failed download or a blank text leaves initSDKLevel as it is and goes on to the start
    // check. A number replaces it first: with "5", a player at level 7 gets attribution started
    // now, while one at level 3 waits for a later check.
    const std::shared_ptr<RemoteText> reply = FetchRemoteText("car_init.txt");
    while (!reply->done) co_await eng::NextFrame{};
    if (!reply->ok) {
        eng::Log::Info("--------Init level, " + std::to_string(initSDKLevel));
    } else {
        eng::Log::Info("--------download: " + eng::Log::Printable(reply->body));
        if (!NumberText::Trim(reply->body).empty()) {
            const std::optional<std::int32_t> level = NumberText::ParseInt32(reply->body);
            if (!level) co_return;  // not a number: the start is checked again before each event
            initSDKLevel = *level;
            StoreInt(kInitLevel, *level);
        }
    }
    InitAttributionSdk();
}

eng::Routine AdsManager::TuningRoutine() {
    co_await eng::WaitSeconds{1.0f};
    ShowBanner();
    // Set before the download, so a remote number wins. At level 12 `move` becomes 5, then 8 if
    // the text is "8"; after a failed download, a blank text or one that isn't a number it stays
    // 5.
    if (CurrentLevel() >= 11) move = 5;
    const std::shared_ptr<RemoteText> reply = FetchRemoteText("bubble_config2.txt");
    while (!reply->done) co_await eng::NextFrame{};
    if (!reply->ok) {
        eng::Log::Info("Download failed  " + eng::Log::Printable(reply->error));
    } else if (!NumberText::Trim(reply->body).empty()) {
        eng::Log::Info("move: " + eng::Log::Printable(reply->body));
        if (const std::optional<std::int32_t> value = NumberText::ParseInt32(reply->body)) move = *value;
    }
}

// ---- Attribution and analytics events

void AdsManager::StartAttribution() {
    // Makes repeated calls harmless, so the level check and the first-version replay may both get
    // here.
    if (attributionStarted) return;
    AdSdks& sdks = AdSdks::Get();
    if (sdks.attribution)
        sdks.attribution->Start(sdks.settings.attributionDevKey, sdks.settings.attributionAppId,
                                attributionCallbackObject);
    eng::Log::Info("Attribution SDK started at level " + std::to_string(CurrentLevel()));
    // Set even when the attribution slot is empty, which is why the senders test the slot as well
    // as this flag.
    attributionStarted = true;
}

// Called again before level events, so a player who reaches initSDKLevel during play gets
// attribution started then.
void AdsManager::InitAttributionSdk() {
    if (!attributionStarted && CurrentLevel() >= initSDKLevel) StartAttribution();
}

// Sends every time and keeps no mark. Before attribution has started the event is logged but
// dropped, not queued.
void AdsManager::SendAttributionEvent(const std::string& name) {
    eng::Log::Info("SendEvent=" + name);
    AdSdks& sdks = AdSdks::Get();
    if (attributionStarted && sdks.attribution) sdks.attribution->SendEvent(name, {{name, "1"}});
}

void AdsManager::TrackEventOnce(const std::string& name, bool onlyOnce) {
    // Returns without storing the mark, so an event asked for too early can still be sent later.
    if (!attributionStarted) return;
    if (onlyOnce && eng::Prefs::Instance().GetInt(name) > 0) return;
    if (plat::Attribution* sdk = AdSdks::Get().attribution.get()) sdk->SendEvent(name, {{name, "1"}});
    // The event name is also the Prefs key. The mark is stored even when onlyOnce is false, so a
    // later call with onlyOnce set is skipped.
    StoreInt(name, 1);
    eng::Log::Info("Send event: " + name);
}

void AdsManager::EventTrack(const std::string& name) {
    // Unlike TrackEventOnce, this doesn't test attributionStarted; OnLevelPass makes sure of the
    // start before calling it.
    if (eng::Prefs::Instance().GetInt(name) == 0) {
        if (plat::Attribution* sdk = AdSdks::Get().attribution.get()) sdk->SendEvent(name, {{name, "1"}});
    }
    StoreInt(name, 1);
}

void AdsManager::SynPlayerLevelEvent(int level) {
    // Attribution gets its event through a routine about 2 seconds later, while analytics gets its
    // own at once. Level 12 is sent as "LEVEL12" to the first and "Level12" to the second.
    if (m_isInstance) StartRoutine(LevelEventRoutine("LEVEL" + std::to_string(level)));
    AdSdks& sdks = AdSdks::Get();
    if (!sdks.analytics) return;
    const eng::Prefs& prefs = eng::Prefs::Instance();
    const std::map<std::string, int> fields = {{"Level", level},
                                               {"Interstitial", prefs.GetInt(kInterCount)},
                                               {"Rewarded", prefs.GetInt(kRewardedCount)}};
    sdks.analytics->ProgressionEvent(plat::ProgressionStatus::Complete, "LevelUp",
                                     "Level" + std::to_string(level), fields);
}

void AdsManager::SynCarLevelEvent(int level) {
    const std::string name = "CAR_LEVEL" + std::to_string(level);
    // The stored level also serves as a sent mark: with a value above 0 under "CAR_LEVEL15",
    // TrackEventOnce skips that name in the first-version replay.
    StoreInt(name, level);
    if (m_isInstance) StartRoutine(LevelEventRoutine(name));
}

void AdsManager::OnLevelPass(int level) {
    eng::Log::Info("OnLevelPass, " + std::to_string(level));
    // Compares the player's level, not the `level` that was passed. Past this line the next call
    // is sure to have attribution started.
    if (CurrentLevel() < initSDKLevel) return;
    InitAttributionSdk();
    // Every tenth level is reported, once per level: 20 gives "pass_level_20", 23 gives nothing.
    if (level % 10 == 0) EventTrack("pass_level_" + std::to_string(level));
}

// Takes the name by value because the routine goes on after the caller has returned, when a
// reference to the caller's text would dangle.
eng::Routine AdsManager::LevelEventRoutine(std::string name) {
    // Checked before the wait, so if this event brings the SDK up, it has 2 seconds before the
    // event is sent.
    InitAttributionSdk();
    co_await eng::WaitSeconds{2.0f};
    SendAttributionEvent(name);
}

eng::Routine AdsManager::FirstVersionReplay() {
    // Starts attribution directly, without the initSDKLevel test, because TrackEventOnce drops
    // events until it has started.
    StartAttribution();
    co_await eng::WaitSeconds{5.0f};
    // Together with the wait above, the first event goes out after 6 seconds. The other eleven
    // follow a second apart, the last at about 17 seconds.
    co_await eng::WaitSeconds{1.0f};
    for (std::size_t i = 0; i < kReplayEvents.size(); ++i) {
        if (i > 0) co_await eng::WaitSeconds{1.0f};
        // The marks in Prefs keep a later run of the same version from sending these again; the
        // waits between them still take place.
        TrackEventOnce(kReplayEvents[i], true);
    }
}
