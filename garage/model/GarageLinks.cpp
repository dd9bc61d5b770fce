// The garage's slots into later features; an empty slot notes the call and logs it. Pages of
// the garage itself open through GaragePages.
#include "garage/model/GarageLinks.h"

#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "garage/model/GaragePages.h"

namespace {

// Kept in the context and not in globals, so the filled slots and the recorded calls go together
// when the state is dropped.
struct LinksState {
    GarageLinks::Slots slots;
    std::vector<GarageLinks::PageCall> pages;
    std::vector<std::string> calls;
    bool racePlaying = false;
};

LinksState& S() {
    return Context::Of<LinksState>();
}

}  // namespace

GarageLinks::Slots& GarageLinks::Links() {
    return S().slots;
}

void GarageLinks::Note(const std::string& call) {
    S().calls.push_back(call);
    eng::Log::Info("garage link (not available yet): " + call);
}

// The request is recorded before anything tries to open it, so Pages() also lists pages that
// failed to open. The garage's own pages are tried first, then the link slot; a note is left when
// neither opened the page.
void GarageLinks::OpenPage(const std::string& page, std::any data) {
    S().pages.push_back({page, data});
    if (GaragePages::Show(page, std::move(data))) return;
    // The argument was moved into Show above, so the slot is given the recorded copy of the data.
    if (auto& f = Links().openPage; f && f(page, S().pages.back().data)) return;
    Note("OpenPage " + page);
}

void GarageLinks::ClosePage(const std::string& page) {
    if (auto& f = Links().closePage) return f(page);
    Note("ClosePage " + page);
}

void GarageLinks::StartNormal() {
    if (auto& f = Links().startNormal) return f();
    Note("StartNormal");
}
void GarageLinks::StartEndless() {
    if (auto& f = Links().startEndless) return f();
    Note("StartEndless");
}
void GarageLinks::StartAINormal() {
    if (auto& f = Links().startAINormal) return f();
    Note("StartAINormal");
}
bool GarageLinks::IsRacePlaying() {
    // The test switch is asked first and wins over a slot that answers false.
    if (S().racePlaying) return true;
    if (auto& f = Links().isRacePlaying) return f();
    return false;
}
float GarageLinks::GetAttBonus(int type) {
    if (auto& f = Links().getAttBonus) return f(type);
    return 0.0f;
}
bool GarageLinks::HasAnyModel() {
    if (auto& f = Links().hasAnyModel) return f();
    return false;
}
// The recorded text joins condition and value, for example "CheckUnlock MaxCar 8".
void GarageLinks::CheckUnlock(const std::string& condition, int value) {
    const std::string call = "CheckUnlock " + condition + " " + std::to_string(value);
    if (auto& f = Links().checkUnlock) {
        S().calls.push_back(call);  // the checks asked are listed for tests with the slot filled too
        return f(condition, value);
    }
    Note(call);
}
// This and the next three calls do nothing on an empty slot and, unlike the race starts, leave no
// note.
void GarageLinks::ShowSceneModel() {
    if (auto& f = Links().showSceneModel) f();
}
void GarageLinks::PlaySceneTapAnim() {
    if (auto& f = Links().playSceneTapAnim) f();
}
void GarageLinks::ShowModelCameras() {
    if (auto& f = Links().showModelCameras) f();
}
void GarageLinks::HideModelCameras() {
    if (auto& f = Links().hideModelCameras) f();
}

const std::vector<GarageLinks::PageCall>& GarageLinks::Pages() {
    return S().pages;
}
const std::vector<std::string>& GarageLinks::Calls() {
    return S().calls;
}
// Counts requests, not openings, since OpenPage records the name before it knows the outcome.
int GarageLinks::CountPage(const std::string& page) {
    int n = 0;
    for (const auto& c : S().pages)
        if (c.page == page) ++n;
    return n;
}
void GarageLinks::SetRacePlaying(bool on) {
    S().racePlaying = on;
}
// Drops the filled slots along with the lists, so a test that needs a link must set it again
// afterwards.
void GarageLinks::ResetForTests() {
    if (Context* c = Context::Current()) c->Drop<LinksState>();
}
