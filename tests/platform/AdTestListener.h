// A listener of the ad SDK's events for the platform tests: each event as one line, with the
// frame it arrived in.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "platform/AdMediation.h"
#include "platform/Recorders.h"

namespace plat::test {

// Turns each ad event into a line of text and stores the frame count at the same index of a second
// list. Every callback goes through Add(), which appends to both lists, and Clear() empties both,
// so the two stay equally long.
class AdEvents : public AdListener {
public:
    explicit AdEvents(eng::Runtime& runtime) : m_runtime(runtime) {}

    std::vector<std::string> lines;
    std::vector<uint64_t> frames;  // frame count at each event

    void Clear() {
        lines.clear();
        frames.clear();
    }

    void OnAdLoaded(AdKind k, const std::string& u) override { Add("loaded", k, u); }
    void OnAdLoadFailed(AdKind k, const std::string& u, const AdError& e) override {
        Add("load failed", k, u, e.message);
    }
    void OnAdDisplayed(AdKind k, const std::string& u) override { Add("displayed", k, u); }
    void OnAdClicked(AdKind k, const std::string& u) override { Add("clicked", k, u); }
    void OnAdDisplayFailed(AdKind k, const std::string& u, const AdError& e) override {
        Add("display failed", k, u, e.message);
    }
    void OnAdHidden(AdKind k, const std::string& u) override { Add("hidden", k, u); }
    // This callback brings no ad kind, so Rewarded is filled in. Amount and label become part of
    // the event name.
    void OnRewardReceived(const std::string& u, const AdReward& r) override {
        Add("reward " + std::to_string(r.amount) + " " + r.label, AdKind::Rewarded, u);
    }

private:
    void Add(const std::string& what, AdKind k, const std::string& u, const std::string& detail = {}) {
        // The colon appears only with a detail, so a failure with an empty message ends after the
        // unit ID.
        lines.push_back(what + " " + ToText(k) + " " + u + (detail.empty() ? "" : ": " + detail));
        frames.push_back(m_runtime.GetTime().frameCount);
    }
    // Held by reference, so the runtime must outlive the listener.
    eng::Runtime& m_runtime;
};

}  // namespace plat::test
