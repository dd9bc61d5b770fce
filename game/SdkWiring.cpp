// The phone SDKs of this build and the services' slots into the UI.
#include "game/SdkWiring.h"

#include <nlohmann/json.hpp>
#include <string>

#include "data/GameConst.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "foundation/Context.h"
#include "platform/DesktopAdOptions.h"
#include "platform/DesktopAnalytics.h"
#include "platform/DesktopAttribution.h"
#include "platform/DesktopClipboard.h"
#include "platform/DesktopMediation.h"
#include "platform/DesktopNotifier.h"
#include "platform/DesktopReachability.h"
#include "platform/EventLog.h"
#include "platform/ShortVideoSdk.h"
#include "platform/UrlOpener.h"
#include "platform/WebView.h"
#include "services/AdSdks.h"
#include "ui/TipsMgr.h"
#include "ui/UIMask.h"
#include "ui/UIPageMgr.h"

namespace {

NetworkReachability ToGame(plat::Reach reach) {
    switch (reach) {
        case plat::Reach::NotReachable:
            return NetworkReachability::NotReachable;
        case plat::Reach::ViaMobileData:
            return NetworkReachability::ViaMobileData;
        case plat::Reach::ViaLocalNetwork:
            // The local network leaves the switch for the return below, which also answers for a
            // value outside the three cases.
            break;
    }
    return NetworkReachability::ViaLocalNetwork;
}

}  // namespace

SdkWiring::~SdkWiring() {
    // After an explicit Drop this does nothing, since the made mark is already cleared.
    Drop();
}

void SdkWiring::WireServices() {
    AdSdks& sdks = AdSdks::Get();
    // These callbacks capture nothing and look the UI up when called, so they depend on no
    // SdkWiring object. Drop leaves them in place.
    sdks.showTip = [](const std::string& key) { TipsMgr::Instance().ShowTips(key); };
    sdks.openMask = [] { UIPageMgr::ShowPage<UIMask>(); };
    sdks.closeMask = [] {
        // The page is closed only while the mask exists and is active, so a close without a
        // matching open does nothing.
        if (UIMask* mask = UIMask::inst(); mask && mask->isActived) UIPageMgr::ClosePage<UIMask>();
    };
    // The game's reachability check asks the platform's report (a desktop with a network when
    // there is none).
    GameConst::SetReachabilitySource([] {
        // The report is looked up on each call, so a replaced one counts from the next check.
        // Before Make fills the slot, or once Drop has emptied it, the answer is the local
        // network.
        const AdSdks* s = Context::FindOf<AdSdks>();
        return s && s->reachability ? ToGame(s->reachability->Current())
                                    : NetworkReachability::ViaLocalNetwork;
    });
}

void SdkWiring::Make(const nlohmann::json& settings) {
    AdSdks& sdks = AdSdks::Get();
    std::string error;
    // The settings are read into a local and copied over only on success, so a failed read cannot
    // leave the services with half of them.
    AdSettings ads;
    if (AdSettings::FromSettings(settings, ads, error))
        sdks.settings = ads;
    else
        eng::Log::Error("settings: " + error);
    plat::DesktopAdOptions options;
    if (!plat::DesktopAdOptions::FromSettings(settings, options, error))
        eng::Log::Error("settings: " + error);
    plat::DesktopReachability reach;
    if (!plat::DesktopReachability::FromSettings(settings, reach, error))
        eng::Log::Error("settings: " + error);

    // Set before the first SDK is made, so that Drop still empties the slots if a later step
    // throws.
    m_made = true;
    // Here and below only an empty slot is filled, so calling Make again keeps the SDKs already in
    // use.
    if (!sdks.mediation) sdks.mediation = std::make_shared<plat::DesktopMediation>(m_runtime, options);
    // One log serves the four slots named here and is made only if one of them is empty. Another
    // slot that uses the log must join this condition, or it could meet a null log.
    if (!sdks.analytics || !sdks.attribution || !sdks.notifier || !sdks.makeClipboard)
        m_events = std::make_shared<plat::EventLog>(m_runtime);
    if (!sdks.analytics) sdks.analytics = std::make_shared<plat::DesktopAnalytics>(*m_events);
    if (!sdks.attribution) sdks.attribution = std::make_shared<plat::DesktopAttribution>(*m_events);
    if (!sdks.reachability) sdks.reachability = std::make_shared<plat::DesktopReachability>(reach);
    // The store address of the side menu's link; the app puts the window's opener in first.
    if (!plat::ReadCrossPromotionUrl(settings, sdks.crossPromotionUrl, error))
        eng::Log::Error("settings: " + error);
    if (!sdks.urlOpener) sdks.urlOpener = std::make_shared<plat::LogUrlOpener>();
    // The desktop view fetches the partner's pages through the game's own HTTP client.
    if (!sdks.webViews)
        sdks.webViews = std::make_shared<plat::DesktopWebViewFactory>(Context::FindOf<eng::HttpClient>());
    if (!sdks.shortVideo) sdks.shortVideo = std::make_shared<plat::DesktopShortVideo>();
    // The platform bridges: notifications and (without a window) the clipboard go to the events
    // log.
    if (!sdks.notifier) sdks.notifier = std::make_shared<plat::DesktopNotifier>(m_events);
    // The maker holds its own share of the log, so the log lasts as long as the maker does. Each
    // call makes a new clipboard on that same log.
    if (!sdks.makeClipboard)
        sdks.makeClipboard = [events = m_events] { return std::make_shared<plat::DesktopClipboard>(events); };
}

void SdkWiring::Drop() {
    // Without a Make there is nothing to drop, and a second call ends here.
    if (!m_made) return;
    m_made = false;
    // The services are looked up without being assumed to exist. If they are gone, only the log is
    // released.
    if (AdSdks* s = Context::FindOf<AdSdks>()) {
        s->mediation.reset();
        s->analytics.reset();
        s->attribution.reset();
        s->reachability.reset();
        s->urlOpener.reset();
        s->webViews.reset();
        s->shortVideo.reset();
        s->notifier.reset();
        s->makeClipboard = nullptr;
    }
    // The log goes last because analytics and attribution were given it by plain reference, which
    // does not keep it alive.
    m_events.reset();
}
