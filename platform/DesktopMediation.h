// DesktopMediation: the ad-mediation SDK of the desktop build. No network is asked: a load finds
// an ad (or fails) as the ad options say, about 0.3 s later; a shown video or interstitial is a
// page of its own drawn above every UI layer, whose bar fills over the video's length in real
// time (a paused game still plays it) and whose close button ends the ad; banners and medium
// rectangles keep their state and are drawn as labelled boxes only when the options ask for it.
//
// Every event reaches the listener from the runtime's frame loop (a system of the delivery
// phase), at the earliest in the frame after the call that caused it. The mediation must be
// destroyed before its runtime.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "platform/AdMediation.h"
#include "platform/AdWidgets.h"
#include "platform/DesktopAdOptions.h"

namespace eng {
class Runtime;
}

namespace plat {

class DesktopMediation : public AdMediation {
public:
    // Real seconds from a load to its result.
    static constexpr double kLoadSeconds = 0.3;
    // Codes of the errors this SDK reports.
    static constexpr int kNoFill = 204;
    static constexpr int kNotReady = -24;
    static constexpr int kAlreadyShowing = -23;

    explicit DesktopMediation(eng::Runtime& runtime, DesktopAdOptions options = {});
    ~DesktopMediation() override;
    DesktopMediation(const DesktopMediation&) = delete;
    DesktopMediation& operator=(const DesktopMediation&) = delete;

    const DesktopAdOptions& Options() const { return m_options; }

    // The page of a shown ad: whether it is up, how far its bar has filled (0..1), and what its
    // close button does.
    bool OverlayShown() const { return m_show.active; }
    float OverlayProgress() const;
    void CloseOverlay();

    // AdMediation
    void SetListener(AdListener* listener) override { m_listener = listener; }
    void Initialize(const std::string& sdkKey, const std::string& userId,
                    std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return m_initialized; }
    void LoadRewarded(const std::string& unitId) override { Load(AdKind::Rewarded, unitId); }
    bool IsRewardedReady(const std::string& unitId) const override {
        return IsReady(AdKind::Rewarded, unitId);
    }
    void ShowRewarded(const std::string& unitId) override { Show(AdKind::Rewarded, unitId); }
    void LoadInterstitial(const std::string& unitId) override { Load(AdKind::Interstitial, unitId); }
    bool IsInterstitialReady(const std::string& unitId) const override {
        return IsReady(AdKind::Interstitial, unitId);
    }
    void ShowInterstitial(const std::string& unitId) override { Show(AdKind::Interstitial, unitId); }
    void CreateBanner(const std::string& unitId, AdPosition position, unsigned backgroundRgba) override;
    void ShowBanner(const std::string& unitId) override { SetShown(AdKind::Banner, unitId, true); }
    void HideBanner(const std::string& unitId) override { SetShown(AdKind::Banner, unitId, false); }
    void CreateMRec(const std::string& unitId, AdPosition position) override;
    void UpdateMRecPosition(const std::string& unitId, AdPosition position) override;
    void ShowMRec(const std::string& unitId) override { SetShown(AdKind::MRec, unitId, true); }
    void HideMRec(const std::string& unitId) override { SetShown(AdKind::MRec, unitId, false); }
    bool IsShown(AdKind kind, const std::string& unitId) const override;

private:
    using Key = std::pair<AdKind, std::string>;
    enum class UnitState { Empty, Loading, Ready };
    struct Strip {  // a banner or medium rectangle
        AdPosition position = AdPosition::BottomCenter;
        unsigned background = 0;
        bool shown = false;
        eng::Ref<eng::GameObject> placeholder;
    };
    struct Pending {
        uint64_t afterFrame;  // runs in a later frame than this one
        double dueTime;       // and not before this real time
        std::function<void()> run;
    };
    struct Showing {
        bool active = false;
        AdKind kind = AdKind::Rewarded;
        std::string unitId;
        double elapsed = 0.0;  // real seconds the page has been up
        AdOverlayView view;
    };

    void Load(AdKind kind, const std::string& unitId);
    bool IsReady(AdKind kind, const std::string& unitId) const;
    void Show(AdKind kind, const std::string& unitId);
    void SetShown(AdKind kind, const std::string& unitId, bool shown);
    // Whether the next load fills (and counts it against the loads to fail first).
    bool NextLoadFills();
    void Later(double delay, std::function<void()> run);
    // Queues a listener call for a later frame; dropped when no listener is set by then.
    void Notify(std::function<void(AdListener&)> call, double delay = 0.0);
    void Frame(float dt);
    void SyncPlaceholder(AdKind kind, const std::string& unitId, Strip& strip);
    void EndShow(bool watched);

    eng::Runtime& m_runtime;
    DesktopAdOptions m_options;
    int m_systemId = 0;
    AdListener* m_listener = nullptr;
    bool m_initialized = false;
    int m_failsLeft = 0;
    std::map<Key, UnitState> m_units;
    std::map<Key, Strip> m_strips;
    std::vector<Pending> m_pending;
    std::vector<Pending> m_due;  // storage of a frame's walk
    Showing m_show;
    eng::Ref<eng::GameObject> m_placeholderCanvas;
};

}  // namespace plat
