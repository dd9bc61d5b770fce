// The reward pages' shared button handling (see EndPageButtons.h).
#include "race/pages/EndPageButtons.h"

#include "engine/ui/Button.h"
#include "garage/main/UIGameMain.h"
#include "services/AdsHelper.h"
#include "services/AppLogEvent.h"
#include "ui/UIPageMgr.h"

// Switches a set of buttons together and wraps the rewarded-video request with its analytics
// events. The static methods touch no button, so a page can use them without ever calling Use.
void EndPageButtons::Set(bool on) const {
    for (const auto& b : m_buttons)
        if (b) b->SetInteractable(on);
}

void EndPageButtons::AskVideo(std::weak_ptr<char> life, const AdPlace& place,
                              std::function<void(bool)> result, std::function<void()> ended) {
    AppLogEvent::SendAdRequest(kAdType, place.position, place.reason, place.level);
    // The load-start callback runs after this call, so it copies place. That copies only the two
    // pointers; the strings must outlive the request, as literals do.
    AdsHelper::Instance().ShowRewarded(
        std::move(life), std::move(result),
        [place] { AppLogEvent::SendAdSend(kAdType, place.position, place.reason, place.level); },
        std::move(ended));
}

void EndPageButtons::SendAdShow(const AdPlace& place) {
    AppLogEvent::SendAdShow(kAdType, place.position, place.reason, place.level);
}

void EndPageButtons::CloseToMain(const std::string& page) {
    UIPageMgr::ClosePage(page);
    UIPageMgr::ShowPage<UIGameMain>();
}
