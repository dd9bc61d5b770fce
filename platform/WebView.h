// WebView: the platform's in-app web view (the partner's pages). A view is made by a
// WebViewFactory, loads one address at a time and reports, on the main thread, that a page
// started, finished or failed to load, that the page sent a message (a path and its arguments:
// a link of a registered scheme, "uniwebview://get-gem?token=..."), and that it asks to close.
// Events are queued and handed out by Pump(), which the owner calls once a frame, so a handler
// may close or destroy nothing of the view while it is still reporting.
//
// Addresses carry the web token or the device id in their query: they are only ever logged
// through RedactedUrl.
//
// The desktop view (DesktopWebView) renders nothing: it fetches the address with the engine's
// HTTP client and takes the reply as the list of links the page follows. The reply body is plain
// text, one link a line, in the order the page follows them ("uniwebview://get-gem?token=...",
// then "uniwebview://close_webview"); blank lines are skipped. A link of a registered scheme is
// delivered as a message, any other is left alone (the desktop does not navigate).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class HttpClient;
class HttpHandle;
struct HttpResponse;
}  // namespace eng

namespace plat {

struct WebMessage {
    std::string path;                         // the command, "get-gem"
    std::map<std::string, std::string> args;  // the query's key=value pairs, taken as they are
    std::string raw;                          // the whole link (holds secrets: never logged)
};

// Where the view is drawn, in the UI's world units: the rectangle the view follows.
struct WebViewFrame {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const WebViewFrame&) const = default;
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
    // The view follows its rectangle: the owner hands it the rectangle's frame every frame.
    void SetFrame(const WebViewFrame& frame) { m_frame = frame; }
    const WebViewFrame& Frame() const { return m_frame; }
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
    WebViewFrame m_frame;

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

// The desktop view: each load fetches the address on the HTTP client's workers and reports, on
// the main thread (the client's delivery, then Pump), started, then finished with the page's
// messages in order, or failed ("HTTP <status>" or the transport's error). A new load or the
// view's end cancels a fetch still out. Without a client every load fails ("no web engine on
// this platform").
class DesktopWebView : public WebView {
public:
    explicit DesktopWebView(eng::HttpClient* http = nullptr) : m_http(http) {}
    ~DesktopWebView() override;
    DesktopWebView(const DesktopWebView&) = delete;
    DesktopWebView& operator=(const DesktopWebView&) = delete;

    void Load(const std::string& url) override;

private:
    void OnReply(const std::string& url, const eng::HttpResponse& reply);

    eng::HttpClient* m_http;
    std::shared_ptr<eng::HttpHandle> m_fetch;
};

class DesktopWebViewFactory : public WebViewFactory {
public:
    // `http` must outlive the views made (null: every load fails).
    explicit DesktopWebViewFactory(eng::HttpClient* http = nullptr) : m_http(http) {}
    std::unique_ptr<WebView> Create() override { return std::make_unique<DesktopWebView>(m_http); }

private:
    eng::HttpClient* m_http;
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
