/*
 * Turns page loads into queued events and reads links that carry messages for the game. Loading
 * and replies only add to the queue; Pump later hands the events to the current handlers, in
 * order. The desktop view fetches the address over HTTP, when it has a client, and treats each
 * line of the body as a link, while the scripted view records loads and lets a test follow links.
 * Both use ParseWebMessage and the registered schemes to tell a message from another link.
 */
#include "platform/WebView.h"

#include <algorithm>
#include <cctype>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"

namespace plat {

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

bool IsSecretKey(const std::string& key) {
    const std::string k = Lower(key);
    return k == "token" || k == "device_id";
}

}  // namespace

void WebView::Pump() {
    if (m_queue.empty()) return;  // an empty deque still allocates: nothing to hand out most frames
    std::deque<std::function<void(const WebViewEvents&)>> now;
    // Taking the whole queue first means events queued by a handler wait for the next Pump, so a
    // handler that loads again cannot keep this loop running.
    now.swap(m_queue);
    for (auto& event : now) {
        const WebViewEvents events = m_events;  // a handler may clear them
        event(events);
    }
}

void WebView::QueueStarted(const std::string& url) {
    // The address is captured by value because the event runs after the caller's string may be
    // gone.
    Queue([url](const WebViewEvents& e) {
        if (e.started) e.started(url);
    });
}

void WebView::QueueFinished(const std::string& url) {
    Queue([url](const WebViewEvents& e) {
        if (e.finished) e.finished(url);
    });
}

void WebView::QueueFailed(const std::string& error) {
    Queue([error](const WebViewEvents& e) {
        if (e.failed) e.failed(error);
    });
}

void WebView::QueueMessage(WebMessage message) {
    Queue([message = std::move(message)](const WebViewEvents& e) {
        if (e.message) e.message(message);
    });
}

void WebView::QueueShouldClose() {
    Queue([](const WebViewEvents& e) {
        if (e.shouldClose) e.shouldClose();
    });
}

bool WebView::IsMessageScheme(const std::string& scheme) const {
    const std::string s = Lower(scheme);
    return std::any_of(m_schemes.begin(), m_schemes.end(),
                       [&](const std::string& x) { return Lower(x) == s; });
}

std::string RedactedUrl(const std::string& url) {
    const auto q = url.find('?');
    if (q == std::string::npos) return url;
    std::string out = url.substr(0, q + 1);
    std::string rest = url.substr(q + 1);
    std::string fragment;
    if (const auto h = rest.find('#'); h != std::string::npos) {
        fragment = rest.substr(h);
        rest.resize(h);
    }
    std::size_t start = 0;
    bool first = true;
    // The bound includes the end so that an empty last part is kept: "a=1&" comes out with its
    // final '&'.
    while (start <= rest.size()) {
        auto amp = rest.find('&', start);
        if (amp == std::string::npos) amp = rest.size();
        const std::string part = rest.substr(start, amp - start);
        if (!first) out += '&';
        first = false;
        const auto eq = part.find('=');
        if (eq != std::string::npos && IsSecretKey(part.substr(0, eq)))
            out += part.substr(0, eq) + "=<redacted>";
        else
            out += part;
        start = amp + 1;
    }
    return out + fragment;
}

bool ParseWebMessage(const std::string& link, WebMessage& out, std::string* scheme) {
    const auto sep = link.find("://");
    if (sep == std::string::npos || sep == 0) return false;
    WebMessage m;
    m.raw = link;
    std::string rest = link.substr(sep + 3);
    const auto q = rest.find('?');
    m.path = rest.substr(0, q);
    while (!m.path.empty() && m.path.back() == '/') m.path.pop_back();
    if (q != std::string::npos) {
        std::string query = rest.substr(q + 1);
        std::size_t start = 0;
        while (start < query.size()) {
            auto amp = query.find('&', start);
            if (amp == std::string::npos) amp = query.size();
            const std::string part = query.substr(start, amp - start);
            const auto eq = part.find('=');
            if (!part.empty()) {
                if (eq == std::string::npos)
                    m.args[part] = "";
                else
                    m.args[part.substr(0, eq)] = part.substr(eq + 1);
            }
            start = amp + 1;
        }
    }
    if (scheme) *scheme = link.substr(0, sep);
    out = std::move(m);
    return true;
}

std::string UrlOrigin(const std::string& url) {
    const auto sep = url.find("://");
    if (sep == std::string::npos || sep == 0) return {};
    const auto end = url.find_first_of("/?#", sep + 3);
    const std::string host =
        url.substr(sep + 3, end == std::string::npos ? std::string::npos : end - sep - 3);
    if (host.empty() || host.find('@') != std::string::npos) return {};
    return Lower(url.substr(0, sep)) + "://" + Lower(host);
}

DesktopWebView::~DesktopWebView() {
    if (m_fetch) m_fetch->Cancel();  // its reply would reach a view that is gone
}

void DesktopWebView::Load(const std::string& url) {
    // Cancelled before the new load starts, so that an older page's reply is not taken for this
    // one.
    if (m_fetch) m_fetch->Cancel();
    m_fetch.reset();
    m_url = url;
    // Queued ahead of any outcome, so handlers hear of the start before the finish or failure.
    QueueStarted(url);
    if (!m_http) {
        eng::Log::Info("web view (no web engine): " + RedactedUrl(url));
        QueueFailed("no web engine on this platform");
        return;
    }
    eng::HttpRequest request;
    request.url = url;
    m_fetch = m_http->Send(std::move(request),
                           [this, url](const eng::HttpResponse& reply) { OnReply(url, reply); });
}

void DesktopWebView::OnReply(const std::string& url, const eng::HttpResponse& reply) {
    m_fetch.reset();
    if (!reply.ok) {
        // A status above 0 means the server answered, giving for example "HTTP 404"; otherwise the
        // client's own error text is passed on.
        QueueFailed(reply.status > 0 ? "HTTP " + std::to_string(reply.status) : reply.error);
        return;
    }
    // Goes ahead of the messages found in the body, so handlers get the finish first.
    QueueFinished(url);
    std::size_t start = 0;
    const std::string& body = reply.body;
    while (start < body.size()) {
        std::size_t end = body.find('\n', start);
        if (end == std::string::npos) end = body.size();
        std::string line = body.substr(start, end - start);
        start = end + 1;
        // Trims the '\r' of CRLF line ends and trailing blanks, which would otherwise end up in
        // the last argument's value.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.pop_back();
        if (line.empty()) continue;
        WebMessage m;
        std::string scheme;
        if (ParseWebMessage(line, m, &scheme) && IsMessageScheme(scheme))
            QueueMessage(std::move(m));
        else
            eng::Log::Info("web view: a link the desktop does not follow, left alone");
    }
}

void ScriptedWebView::Load(const std::string& url) {
    m_url = url;
    loads.push_back(url);
    QueueStarted(url);
}

// A link with a registered scheme becomes a message and leaves the current address alone; other
// links are loaded as pages.
void ScriptedWebView::Follow(const std::string& link) {
    WebMessage m;
    std::string scheme;
    if (ParseWebMessage(link, m, &scheme) && IsMessageScheme(scheme)) {
        QueueMessage(std::move(m));
        return;
    }
    Load(link);
}

std::unique_ptr<WebView> ScriptedWebViewFactory::Create() {
    auto view = std::make_unique<ScriptedWebView>();
    // The caller owns the view; the pointer kept here is valid only while that view lives.
    made.push_back(view.get());
    return view;
}

}  // namespace plat
