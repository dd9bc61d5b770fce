// The ad-mediation SDK of the desktop build.
#include "platform/DesktopMediation.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "platform/Recorders.h"

namespace plat {

namespace {

// Real time is a sum of frame times: a result due at t is taken as due from t less a rounding.
constexpr double kTimeSlack = 1e-6;
// A banner made with a see-through background still shows its box.
constexpr unsigned kPlaceholderGrey = 0x5A6270FFu;

// Lower-cases the kind but leaves the unit id as it is: Rewarded with "Unit7" gives "rewarded
// Unit7". The lambda takes an unsigned char because std::tolower is undefined for negative values.
std::string Describe(AdKind kind, const std::string& unitId) {
    std::string s = ToText(kind);
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s + " " + unitId;
}

// Takes down an ad page. The listeners go first so that the button can no longer call back into
// the mediation, and the page is hidden before its destruction is requested. References that are
// already empty are skipped.
void DropPage(const AdOverlayView& view) {
    if (eng::Button* close = view.close.Get()) close->onClick.RemoveAllListeners();
    if (eng::GameObject* root = view.root.Get()) {
        root->SetActive(false);
        eng::GameObject::Destroy(root);
    }
}

}  // namespace

DesktopMediation::DesktopMediation(eng::Runtime& runtime, DesktopAdOptions options)
    : m_runtime(runtime), m_options(options) {
    // Written as a negated comparison so that NaN is replaced by the default too, along with zero
    // and negative lengths. OverlayProgress divides by this value.
    if (!(m_options.videoSeconds > 0)) m_options.videoSeconds = DesktopAdOptions{}.videoSeconds;
    m_failsLeft = m_options.fill == AdFill::FailFirst ? std::max(0, m_options.failFirst) : 0;
    // The callback holds this object's address, so the destructor has to remove the system by the
    // id kept here.
    m_systemId = m_runtime.AddSystem(eng::FramePhase::Delivery, [this](float dt) { Frame(dt); });
}

// Results still queued are discarded with the object; no listener is told that a showing ad has
// ended.
DesktopMediation::~DesktopMediation() {
    m_runtime.RemoveSystem(m_systemId);
    DropPage(m_show.view);
    for (auto& [key, strip] : m_strips)
        if (eng::GameObject* box = strip.placeholder.Get()) eng::GameObject::Destroy(box);
    if (eng::GameObject* canvas = m_placeholderCanvas.Get()) eng::GameObject::Destroy(canvas);
}

// Stamps the entry with the current frame number. Frame asks for a strictly greater one, so a call
// queued in frame 10 with no delay runs in frame 11 at the earliest.
void DesktopMediation::Later(double delay, std::function<void()> run) {
    const eng::FrameTime& t = m_runtime.GetTime();
    m_pending.push_back({t.frameCount, t.realTime + delay, std::move(run)});
}

// The listener is looked up when the entry runs, not when it is queued, so one replaced in between
// receives the event instead of the old one.
void DesktopMediation::Notify(std::function<void(AdListener&)> call, double delay) {
    Later(delay, [this, call = std::move(call)] {
        if (m_listener) call(*m_listener);
    });
}

void DesktopMediation::Initialize(const std::string& /*sdkKey*/, const std::string& /*userId*/,
                                  std::function<void()> onInitialized) {
    eng::Log::Info("ads: initialize the desktop stand-in");
    // The flag is set before the callback runs, so code inside the callback already sees
    // IsInitialized() as true.
    Later(0.0, [this, onInitialized = std::move(onInitialized)] {
        m_initialized = true;
        if (onInitialized) onInitialized();
    });
}

// With FailFirst and a count of 2, the first two calls return false and lower the count to 0;
// later calls return true. Call it once per load actually started, because asking uses up a
// failure.
bool DesktopMediation::NextLoadFills() {
    switch (m_options.fill) {
        case AdFill::Always:
            return true;
        case AdFill::Never:
            return false;
        case AdFill::FailFirst:
            if (m_failsLeft <= 0) return true;
            --m_failsLeft;
            return false;
    }
    return true;
}

void DesktopMediation::Load(AdKind kind, const std::string& unitId) {
    const Key key{kind, unitId};
    // A unit seen for the first time is inserted here as Empty, the enum's zero value.
    UnitState& state = m_units[key];
    // The result already queued answers this request too, so two loads in a row give one event.
    if (state == UnitState::Loading) {
        eng::Log::Info("ads: load " + Describe(kind, unitId) + ": already loading");
        return;
    }
    // The loaded event is repeated after the usual delay, without asking NextLoadFills, so no
    // planned failure is spent.
    if (state == UnitState::Ready) {  // the ad it holds stays until shown
        eng::Log::Info("ads: load " + Describe(kind, unitId) + ": already ready");
        Notify([key](AdListener& l) { l.OnAdLoaded(key.first, key.second); }, kLoadSeconds);
        return;
    }
    state = UnitState::Loading;
    // Decided now rather than when the result is due, so planned failures are used in the order of
    // the load calls.
    const bool fills = NextLoadFills();
    eng::Log::Info("ads: load " + Describe(kind, unitId) + (fills ? "" : " (no fill)"));
    // The new state is stored before the listener hears of it, so a listener may show the ad from
    // within OnAdLoaded. It is stored even when no listener is set.
    Later(kLoadSeconds, [this, key, fills] {
        m_units[key] = fills ? UnitState::Ready : UnitState::Empty;
        if (!m_listener) return;
        if (fills)
            m_listener->OnAdLoaded(key.first, key.second);
        else
            m_listener->OnAdLoadFailed(key.first, key.second, AdError{kNoFill, "no fill"});
    });
}

bool DesktopMediation::IsReady(AdKind kind, const std::string& unitId) const {
    auto it = m_units.find({kind, unitId});
    return it != m_units.end() && it->second == UnitState::Ready;
}

void DesktopMediation::Show(AdKind kind, const std::string& unitId) {
    const Key key{kind, unitId};
    AdError error;
    // A showing ad is reported ahead of a missing one. Code 0 means no error below, so the error
    // codes must stay nonzero.
    if (m_show.active)
        error = {kAlreadyShowing, "another ad is showing"};
    else if (!IsReady(kind, unitId))
        error = {kNotReady, "no ad is ready"};
    if (error.code != 0) {
        eng::Log::Info("ads: show " + Describe(kind, unitId) + ": " + error.message);
        Notify([key, error](AdListener& l) { l.OnAdDisplayFailed(key.first, key.second, error); });
        return;
    }
    eng::Log::Info("ads: show " + Describe(kind, unitId));
    m_units[key] = UnitState::Empty;  // a shown ad is used up
    m_show = Showing{};
    m_show.active = true;
    m_show.kind = kind;
    m_show.unitId = unitId;
    m_show.view = BuildAdOverlay(kind == AdKind::Rewarded ? "Rewarded video" : "Advertisement",
                                 [this] { CloseOverlay(); });
    ShowAdProgress(m_show.view, 0.0f, m_options.videoSeconds);
    Notify([key](AdListener& l) { l.OnAdDisplayed(key.first, key.second); });
}

// Clamped because the page stays up after the video's end: with a length of 30, 15 seconds give
// 0.5 and 40 give 1.
float DesktopMediation::OverlayProgress() const {
    if (!m_show.active) return 0.0f;
    return float(std::min(1.0, m_show.elapsed / m_options.videoSeconds));
}

void DesktopMediation::CloseOverlay() {
    if (!m_show.active) return;
    // The slack forgives rounding in the summed frame times: for a length of 30, an elapsed
    // 29.9999995 still counts as watched.
    const bool watched = m_show.elapsed + kTimeSlack >= m_options.videoSeconds;
    eng::Log::Info("ads: close " + Describe(m_show.kind, m_show.unitId) + (watched ? "" : " before its end"));
    // The page must go before EndShow, which resets m_show and with it the only references to the
    // page.
    DropPage(m_show.view);
    EndShow(watched);
}

// The key is copied out first because the reset clears the kind and unit. The reward is queued
// ahead of the hidden event, so the listener gets it first; an ad closed early gives only the
// hidden event.
void DesktopMediation::EndShow(bool watched) {
    const Key key{m_show.kind, m_show.unitId};
    m_show = Showing{};
    if (watched && key.first == AdKind::Rewarded)
        Notify([key](AdListener& l) { l.OnRewardReceived(key.second, AdReward{1, "reward"}); });
    Notify([key](AdListener& l) { l.OnAdHidden(key.first, key.second); });
}

// Creating an existing banner again updates its position and colour but keeps its shown state. A
// new one starts hidden, so no box is drawn until SetShown.
void DesktopMediation::CreateBanner(const std::string& unitId, AdPosition position, unsigned backgroundRgba) {
    eng::Log::Info("ads: create " + Describe(AdKind::Banner, unitId));
    Strip& strip = m_strips[{AdKind::Banner, unitId}];
    strip.position = position;
    if (strip.background != backgroundRgba)  // the box is made again in its new colour
        if (eng::GameObject* box = strip.placeholder.Get()) {
            eng::GameObject::Destroy(box);
            strip.placeholder = nullptr;
        }
    strip.background = backgroundRgba;
    SyncPlaceholder(AdKind::Banner, unitId, strip);
}

void DesktopMediation::CreateMRec(const std::string& unitId, AdPosition position) {
    eng::Log::Info("ads: create " + Describe(AdKind::MRec, unitId));
    Strip& strip = m_strips[{AdKind::MRec, unitId}];
    strip.position = position;
    strip.background = kPlaceholderGrey;
    SyncPlaceholder(AdKind::MRec, unitId, strip);
}

void DesktopMediation::UpdateMRecPosition(const std::string& unitId, AdPosition position) {
    auto it = m_strips.find({AdKind::MRec, unitId});
    if (it == m_strips.end()) {
        eng::Log::Warn("ads: move " + Describe(AdKind::MRec, unitId) + ": it was never created");
        return;
    }
    it->second.position = position;
    SyncPlaceholder(AdKind::MRec, unitId, it->second);
}

// The state is stored whether or not boxes are drawn, so IsShown does not depend on the
// placeholder option.
void DesktopMediation::SetShown(AdKind kind, const std::string& unitId, bool shown) {
    auto it = m_strips.find({kind, unitId});
    if (it == m_strips.end()) {
        eng::Log::Warn(std::string("ads: ") + (shown ? "show " : "hide ") + Describe(kind, unitId) +
                       ": it was never created");
        return;
    }
    eng::Log::Info(std::string("ads: ") + (shown ? "show " : "hide ") + Describe(kind, unitId));
    it->second.shown = shown;
    SyncPlaceholder(kind, unitId, it->second);
}

bool DesktopMediation::IsShown(AdKind kind, const std::string& unitId) const {
    auto it = m_strips.find({kind, unitId});
    return it != m_strips.end() && it->second.shown;
}

// Brings the box in line with the strip's state. Hiding only deactivates the box, so it can be
// reused; a box awaiting destruction counts as gone and is replaced when needed.
void DesktopMediation::SyncPlaceholder(AdKind kind, const std::string& unitId, Strip& strip) {
    eng::GameObject* box = strip.placeholder.Get();
    if (box && box->IsDestroyRequested()) box = nullptr;
    if (!m_options.showPlaceholders || !strip.shown) {
        if (box) box->SetActive(false);
        return;
    }
    if (!box) {
        eng::GameObject* canvas = m_placeholderCanvas.Get();
        if (!canvas || canvas->IsDestroyRequested()) {
            canvas = BuildAdPlaceholderCanvas();
            m_placeholderCanvas = canvas;
        }
        // The low byte is the alpha: 0x11223300 falls back to grey, while 0x112233FF is used as
        // given.
        const unsigned fill = (strip.background & 0xFFu) == 0 ? kPlaceholderGrey : strip.background;
        box = BuildAdPlaceholder(canvas, std::string(ToText(kind)) + " " + unitId, kind,
                                 kind == AdKind::MRec ? "MREC ad" : "Banner ad", fill);
        strip.placeholder = box;
    }
    PlaceAdPlaceholder(box, strip.position);
    box->SetActive(true);
}

// Advances the page, restores lost boxes, then delivers queued results. An ad ended in this frame
// is therefore reported in a later one.
void DesktopMediation::Frame(float dt) {
    if (m_show.active) {
        eng::GameObject* root = m_show.view.root.Get();
        if (!root || root->IsDestroyRequested()) {
            // Taken away with the world (a clear, or destroyed by someone else): closed early.
            eng::Log::Info("ads: the page of " + Describe(m_show.kind, m_show.unitId) + " went away");
            EndShow(false);
        } else {
            m_show.elapsed += dt;
            ShowAdProgress(m_show.view, OverlayProgress(), m_options.videoSeconds - m_show.elapsed);
        }
    }
    // A shown strip whose box has vanished, for instance with its world, gets a new one here
    // without a call from the game.
    for (auto& [key, strip] : m_strips)
        if (strip.shown && m_options.showPlaceholders && !strip.placeholder.Get())
            SyncPlaceholder(key.first, key.second, strip);

    // What is due runs in the order it was queued; what it queues waits for a later frame.
    const eng::FrameTime& t = m_runtime.GetTime();
    // Borrows the vector kept in m_due and hands it back at the end, so its capacity can be reused
    // from frame to frame.
    std::vector<Pending> due = std::move(m_due);
    due.clear();
    // Entries not yet due slide forward over the gaps in their old order. With A, B, C and only B
    // due, A stays at 0, C moves to 1 and the erase leaves two. The index test avoids moving an
    // entry onto itself.
    size_t kept = 0;
    for (size_t i = 0; i < m_pending.size(); ++i) {
        Pending& p = m_pending[i];
        if (p.afterFrame < t.frameCount && p.dueTime <= t.realTime + kTimeSlack)
            due.push_back(std::move(p));
        else if (kept++ != i)
            m_pending[kept - 1] = std::move(p);
    }
    m_pending.erase(m_pending.begin() + std::ptrdiff_t(kept), m_pending.end());
    // Runs only after m_pending is compacted, because a callback may queue more work and make that
    // vector reallocate.
    for (Pending& p : due) p.run();
    due.clear();
    m_due = std::move(due);
}

}  // namespace plat
