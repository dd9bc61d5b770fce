// WebView: the platform's in-app web view (the partner's pages). A view is made by a
// WebViewFactory, loads one address at a time and reports, on the main thread, that a page
// started, finished or failed to load, that the page sent a message (a path and its arguments:
// a link of a registered scheme, "bytebridge://get-gem?token=..."), and that it asks to close.
// Events are queued and handed out by Pump(), which the owner calls once a frame, so a handler
// may close or destroy nothing of the view while it is still reporting.
//
// Addresses carry the web token or the device id in their query: they are only ever logged
// through RedactedUrl.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct WebMessage {
    std::string path;                         // the command, "get-gem"
    std::map<std::string, std::string> args;  // the query's key=value pairs, taken as they are
    std::string raw;                          // the whole link (holds secrets: never logged)
};

struct WebViewEvents {
    std::function<void(const std::string& url)> started;
    std::function<void(const std::string& url)> finished;
    std::function<void(const std::string& error)> failed;
    std::function<void(const WebMessage&)> message;
    // True allows the close.
    std::function<bool()> shouldClose;
};

class WebView {
public:
    virtual ~WebView() = default;

    void SetEvents(WebViewEvents events) { m_events = std::move(events); }
    void ClearEvents() { m_events = {}; }
    // Links of this scheme arrive as messages in place of being followed ("uniwebview" always).
    virtual void AddUrlScheme(const std::string& scheme) { m_schemes.push_back(scheme); }
    virtual void Load(const std::string& url) = 0;
    virtual void Show() { m_shown = true; }
    virtual void Hide() { m_shown = false; }
    virtual void ClearCache() {}
    // The address of the page shown now (empty before the first load).
    const std::string& Url() const { return m_url; }
    bool Shown() const { return m_shown; }

    // Hands the queued events to their handlers, in order; events queued by a handler wait for
    // the next call.
    void Pump();

protected:
    void Queue(std::function<void(const WebViewEvents&)> event) { m_queue.push_back(std::move(event)); }
    void QueueStarted(const std::string& url);
    void QueueFinished(const std::string& url);
    void QueueFailed(const std::string& error);
    void QueueMessage(WebMessage message);
    void QueueShouldClose();
    bool IsMessageScheme(const std::string& scheme) const;

    std::string m_url;
    std::vector<std::string> m_schemes{"uniwebview"};
    bool m_shown = false;

private:
    WebViewEvents m_events;
    std::deque<std::function<void(const WebViewEvents&)>> m_queue;
};

class WebViewFactory {
public:
    virtual ~WebViewFactory() = default;
    virtual std::unique_ptr<WebView> Create() = 0;
};

// The address with the values of "token" and "device_id" replaced by "<redacted>".
std::string RedactedUrl(const std::string& url);
// Splits "scheme://path?k=v&k2=v2" into a message; false when there is no "://".
bool ParseWebMessage(const std::string& link, WebMessage& out, std::string* scheme = nullptr);
// "scheme://host" of an address (lower case), empty when it has none.
std::string UrlOrigin(const std::string& url);

// The desktop stand-in: there is no web engine in the desktop and headless builds, so every
// load is reported as started and then failed ("no web engine on this platform"); the address
// is logged redacted.
class DesktopWebView : public WebView {
public:
    void Load(const std::string& url) override;
};

class DesktopWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> Create() override { return std::make_unique<DesktopWebView>(); }
};

// The test double: loads are recorded and nothing happens until the test scripts the page.
class ScriptedWebView : public WebView {
public:
    void Load(const std::string& url) override;
    void ClearCache() override { ++cacheClears; }

    void Finish() { QueueFinished(m_url); }
    void Fail(const std::string& error) { QueueFailed(error); }
    // A link the page follows: a message when its scheme is registered, else a navigation.
    void Follow(const std::string& link);
    void AskToClose() { QueueShouldClose(); }

    std::vector<std::string> loads;
    int cacheClears = 0;
};

class ScriptedWebViewFactory : public WebViewFactory {
public:
    std::unique_ptr<WebView> Create() override;
    // The views made so far, in order (owned by whoever asked for them: a test reads one only
    // while its owner keeps it).
    std::vector<ScriptedWebView*> made;
};

}  // namespace plat
