// Test doubles of the analytics and attribution SDKs, the reachability report, the URL opener,
// the clipboard and the local notifications: they keep what the game sent, one readable line per
// call, and answer as the test sets them.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/Analytics.h"
#include "platform/Attribution.h"
#include "platform/Clipboard.h"
#include "platform/LocalNotifier.h"
#include "platform/Reachability.h"
#include "platform/UrlOpener.h"

namespace plat {

const char* ToText(AdAction action);
const char* ToText(AdKind kind);
const char* ToText(ProgressionStatus status);

class RecordingAnalytics : public Analytics {
public:
    struct Sent {
        std::string what;  // "ad Show Rewarded <network> <unit>" or "progression Complete LevelUp Level12"
        std::map<std::string, int> fields;
    };
    const std::vector<Sent>& Events() const { return m_events; }
    bool Initialized() const { return m_initialized; }
    const AnalyticsKeys& Keys() const { return m_keys; }

    void Initialize(const AnalyticsKeys& keys) override;
    void AdEvent(AdAction action, AdKind kind, const std::string& network,
                 const std::string& unitId) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& part1, const std::string& part2,
                          const std::map<std::string, int>& fields) override;

private:
    bool m_initialized = false;
    AnalyticsKeys m_keys;
    std::vector<Sent> m_events;
};

class RecordingAttribution : public Attribution {
public:
    struct Sent {
        std::string name;
        std::map<std::string, std::string> values;
    };
    const std::vector<Sent>& Events() const { return m_events; }
    // Names of the events sent, in order.
    std::vector<std::string> Names() const;
    int StartCount() const { return m_starts; }
    const std::string& DevKey() const { return m_devKey; }
    const std::string& AppId() const { return m_appId; }
    const std::string& CallbackObject() const { return m_callbackObject; }

    void Start(const std::string& devKey, const std::string& appId,
               const std::string& callbackObject) override;
    bool Started() const override { return m_starts > 0; }
    void SendEvent(const std::string& name, const std::map<std::string, std::string>& values) override;

private:
    int m_starts = 0;
    std::string m_devKey, m_appId, m_callbackObject;
    std::vector<Sent> m_events;
};

class FixedReachability : public Reachability {
public:
    explicit FixedReachability(Reach reach = Reach::ViaLocalNetwork) : m_reach(reach) {}
    void Set(Reach reach) { m_reach = reach; }
    Reach Current() const override { return m_reach; }

private:
    Reach m_reach;
};

// Keeps every address it was asked to open (checked as the platform's openers check it) and
// opens nothing.
class RecordingUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& url) override {
        m_opened.push_back(url);
        return IsOpenableUrl(url);
    }
    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::vector<std::string> m_opened;
};

class RecordingClipboard : public Clipboard {
public:
    // Every text copied, in order.
    const std::vector<std::string>& Copies() const { return m_copies; }
    bool CopyText(const std::string& text) override {
        m_copies.push_back(text);
        return true;
    }

private:
    std::vector<std::string> m_copies;
};

class RecordingNotifier : public LocalNotifier {
public:
    const std::vector<LocalNotification>& Scheduled() const { return m_scheduled; }
    void ShowNotification(const LocalNotification& n) override { m_scheduled.push_back(n); }

private:
    std::vector<LocalNotification> m_scheduled;
};

}  // namespace plat
