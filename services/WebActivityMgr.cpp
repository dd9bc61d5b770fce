/*
 * Builds the partner's page addresses, shows such a page in a single web view and carries the
 * contest's results back to the page that opened it. The settings have to be read first, because
 * without a host, or a key for the contest, the address builders return an empty string. Each
 * frame the view's host object pumps its events; a "get-gem" message from the partner's origin
 * updates the three counts, and closing the view hands them to the stored callback. A closed view
 * is parked in m_closed instead of being freed at once, since the close may come from its own
 * event.
 */
#include "services/WebActivityMgr.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"
#include "foundation/AESHelper.h"
#include "foundation/Singleton.h"
#include "platform/WebView.h"
#include "services/AdSdks.h"
#include "services/PlatformBridges.h"

namespace {

// Both paths are appended directly to partnerHost, which has to end with "/", so they start
// without one.
constexpr const char* kScreencapPath = "game_event/lumtarrow/activity";
constexpr const char* kContestPath = "game_channel/tolvenry";
constexpr const char* kPackageName = "com.velmora.pellory.jrtt";

// The web view's scene object: keeps the view on its rectangle's frame and runs the view's
// events every frame on the main thread.
class WebViewHost : public eng::Component {
public:
    void Update() override {
        WebActivityMgr& web = WebActivityMgr::GetInstance();
        // The frame is set before the pump because an event run by the pump may close the view and
        // leave this pointer out of date.
        if (plat::WebView* view = web.CurrentWebView()) view->SetFrame(FrameOf(GetGameObject().Parent()));
        web.PumpWebView();
    }

    // Opposite corners give position and size: bottom left (100, 50) and top right (700, 450)
    // become x 100, y 50, width 600, height 400. A null object or one without a RectTransform
    // gives a default frame.
    static plat::WebViewFrame FrameOf(eng::GameObject* rect) {
        eng::RectTransform* t = rect ? rect->GetComponent<eng::RectTransform>() : nullptr;
        if (!t) return {};
        glm::vec3 c[4];
        t->WorldCorners(c);  // bottom left, top left, top right, bottom right
        return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
    }
};

// Accepts only a plain prefix to which a path can be added. "?" and "#" are refused because a path
// appended after them would land in the query or fragment; spaces, control characters, quotes and
// non-ASCII bytes are refused as well. The scheme test is case-sensitive.
bool IsPartnerHost(const std::string& s) {
    if (s.size() > 512 || s.empty() || s.back() != '/') return false;
    if (plat::UrlOrigin(s).empty()) return false;
    if (s.rfind("https://", 0) != 0 && s.rfind("http://", 0) != 0) return false;
    for (unsigned char c : s)
        if (c <= ' ' || c >= 0x7f || c == '"' || c == '\'' || c == '\\' || c == '<' || c == '>' || c == '?' ||
            c == '#')
            return false;
    return true;
}

}  // namespace

WebActivityMgr& WebActivityMgr::GetInstance() {
    return Context::Of<WebActivityMgr>();
}

void WebActivityMgr::ResetForTests() {
    Singleton<WebActivityMgr>::Reset();
}

// `settings` may be the whole settings object or the "web" section itself. `out` is written only
// on success and `error` only on failure, so a caller's earlier host survives a bad value.
bool WebActivityMgr::ReadPartnerHost(const nlohmann::json& settings, std::string& out, std::string& error) {
    const nlohmann::json& web = settings.contains("web") ? settings["web"] : settings;
    const auto it = web.find("partnerHost");
    if (it == web.end() || !it->is_string() || !IsPartnerHost(it->get<std::string>())) {
        error = "web.partnerHost: missing or not an http(s) address ending with \"/\"";
        return false;
    }
    out = it->get<std::string>();
    return true;
}

bool WebActivityMgr::ReadContestSettings(const nlohmann::json& settings, std::string& error) {
    const nlohmann::json& web = settings.contains("web") ? settings["web"] : settings;
    const auto key = web.find("tokenKey");
    // The type is tested before get, which would throw on a non-string; a missing or mistyped key
    // becomes an empty text and fails the length check.
    const std::string keyText =
        key != web.end() && key->is_string() ? key->get<std::string>() : std::string();
    const bool keyOk = keyText.size() == 16 && std::all_of(keyText.begin(), keyText.end(), [](char c) {
                           return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
                       });
    if (!keyOk) {
        error = "web.tokenKey: missing or not 16 lower-case letters and digits";
        return false;
    }
    const auto max = web.find("maxDiamonds");
    // The range is checked as long long before narrowing to int: 4294967297 is refused here,
    // whereas a direct conversion to a 32-bit int could turn it into 1. A value written as 5.0 is
    // refused too, being a float in JSON.
    if (max == web.end() || !max->is_number_integer() || max->get<long long>() < 0 ||
        max->get<long long>() > 1000000) {
        error = "web.maxDiamonds: missing or not an integer 0..1000000";
        return false;
    }
    // Both values are assigned only after both have passed, so a bad maxDiamonds does not leave a
    // new key beside the old limit.
    Key = keyText;
    maxDiamonds = max->get<int>();
    return true;
}

// The player's values travel inside the encrypted token: 120 chips and 3 joins end its text with
// "&chip_count=120&join_count=3". The log gets the redacted address only.
std::string WebActivityMgr::BuildActivityUrl(int chips, int joins) const {
    if (partnerHost.empty() || Key.empty()) return {};
    const std::string text = "user_id=" + AndroidDeviceAgent::GetDeviceId() +
                             "&package_name=" + kPackageName + "&chip_count=" + std::to_string(chips) +
                             "&join_count=" + std::to_string(joins);
    const std::string url = partnerHost + kContestPath + "?token=" + AESHelper::AesEncrypt(text, Key);
    eng::Log::Info("url=" + plat::RedactedUrl(url) + ",token=<redacted>");
    return url;
}

std::string WebActivityMgr::BuildScreencapUrl() const {
    if (partnerHost.empty()) return {};
    return partnerHost + kScreencapPath + "?device_id=" + AndroidDeviceAgent::GetDeviceId();
}

plat::WebView* WebActivityMgr::OpenWebView(const std::string& url, eng::GameObject* rect,
                                           std::function<void()> onClosed, std::function<void()> onFailed) {
    plat::WebView* view = Open(url, rect, std::move(onFailed));
    // Stored after Open, because Open closes a view that is still showing and that close runs the
    // stored callbacks; set earlier, the new callback would fire for the old view. If Open returns
    // null, it is dropped and never called.
    if (view) m_CloseScreencapCallBack = std::move(onClosed);
    return view;
}

plat::WebView* WebActivityMgr::OpenContestView(const std::string& url, eng::GameObject* rect,
                                               ContestClosed onClosed) {
    // Counts from an earlier contest must not carry over: a contest closed without a "get-gem"
    // message reports 0, 0, 0. No failure handler is passed below, so a load error is only logged.
    join_count = chip_count = diamond_count = 0;
    plat::WebView* view = Open(url, rect, {});
    if (view) m_CloseCallBack = std::move(onClosed);
    return view;
}

plat::WebView* WebActivityMgr::Open(const std::string& url, eng::GameObject* rect,
                                    std::function<void()> onFailed) {
    AdSdks* sdks = Context::FindOf<AdSdks>();
    if (!sdks || !sdks->webViews || !rect) {
        eng::Log::Warn("web view: no web view on this platform");
        return nullptr;
    }
    if (m_view) CloseWebView();
    m_view = sdks->webViews->Create();
    if (!m_view) return nullptr;
    eng::GameObject* host = eng::GameObject::Create("WebView", rect);
    host->AddComponent<WebViewHost>();
    m_host = host;
    const eng::Runtime* rt = eng::Runtime::Current();
    eng::Log::Info("LoadWeb  Screen.width=" + std::to_string(rt ? rt->ScreenWidth() : 0) +
                   ", Screen.height=" + std::to_string(rt ? rt->ScreenHeight() : 0));
    m_view->SetFrame(WebViewHost::FrameOf(rect));
    // The handlers are set before Load, so events of the first page already find them.
    plat::WebViewEvents events;
    events.started = [](const std::string& u) { eng::Log::Info("网页开始加载：" + plat::RedactedUrl(u)); };
    events.finished = [](const std::string&) { eng::Log::Info("网页加载成功"); };
    events.failed = [onFailed = std::move(onFailed)](const std::string& error) {
        eng::Log::Info("网页加载出错：" + error);
        if (onFailed) onFailed();
    };
    events.message = [this](const plat::WebMessage& m) { OnMessageReceived(m); };
    events.shouldClose = [this] { return OnShouldClose(); };
    m_view->SetEvents(std::move(events));
    m_view->AddUrlScheme("byted");
    m_view->Load(url);
    m_view->Show();
    return m_view.get();
}

void WebActivityMgr::CloseWebView() {
    if (!m_view) return;  // a second close does nothing
    // Moving the view out first makes m_view null, so a close requested again from a callback
    // below returns at once. The object has to outlive this call, which may be running inside its
    // Pump; it is freed by the next PumpWebView or when a later close replaces it.
    m_closed = std::move(m_view);
    m_closed->Hide();
    m_closed->ClearEvents();
    m_closed->ClearCache();
    if (eng::GameObject* host = m_host.Get()) eng::GameObject::Destroy(host);
    m_host = nullptr;
    if (auto cb = std::move(m_CloseCallBack)) {
        m_CloseCallBack = nullptr;
        cb(join_count, chip_count, diamond_count);
    }
    if (auto cb = std::move(m_CloseScreencapCallBack)) {
        m_CloseScreencapCallBack = nullptr;
        cb();
    }
}

void WebActivityMgr::OnMessageReceived(const plat::WebMessage& message) {
    // The link's arguments may hold the token: only the command and the argument names are logged.
    eng::Log::Info("接收到信息：" + message.path);
    for (const auto& [key, value] : message.args) eng::Log::Info("接收到信息参数：key=" + key);
    if (!FromPartner()) {
        eng::Log::Warn("web view: a message from a page outside the partner's host, ignored");
        return;
    }
    if (message.path == "get-gem") OnGetGem(message);
    if (message.path == "close_webview") {
        CloseWebView();
        eng::Log::Info("close_webview");
    }
}

// Looks at the address the view shows now, not the one it was opened with, so a page reached by
// following links elsewhere is ignored. The empty check keeps two addresses without an origin from
// counting as equal.
bool WebActivityMgr::FromPartner() const {
    const std::string origin = plat::UrlOrigin(partnerHost);
    return m_view && !origin.empty() && plat::UrlOrigin(m_view->Url()) == origin;
}

// Reads "join_count=3&chip_count=&diamond_count=50" as 3, 0 and 50. Unknown names and parts
// without "=" are skipped, and the last of a repeated name wins. Values are collected in a map
// first, so one malformed number rejects the message with the counts unchanged.
void WebActivityMgr::OnGetGem(const plat::WebMessage& message) {
    const auto it = message.args.find("token");
    if (it == message.args.end()) return;
    std::string text;
    try {
        text = AESHelper::AesDecrypt(it->second, Key);
    } catch (const AesError&) {
        eng::Log::Warn("get-gem: the token does not decrypt, ignored");
        return;
    }
    std::map<std::string, int> values;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t amp = text.find('&', start);
        if (amp == std::string::npos) amp = text.size();
        const std::string part = text.substr(start, amp - start);
        // Advanced before the `continue` lines, so a skipped part cannot stall the loop. After the
        // last part it becomes size + 1 and ends the loop, also for an empty text.
        start = amp + 1;
        const auto eq = part.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = part.substr(0, eq);
        if (key != "join_count" && key != "chip_count" && key != "diamond_count") continue;
        const std::string value = part.substr(eq + 1);
        int n = 0;
        if (!value.empty()) {
            const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
            // The whole value must be consumed: "12a", "+5" and a number too large for int all
            // fail.
            if (ec != std::errc() || end != value.data() + value.size()) {
                eng::Log::Warn("get-gem: " + key + " is not an integer, message ignored");
                return;
            }
        }
        values[key] = n;
    }
    // These replace the counts instead of adding to them, and a name missing from the message
    // keeps its earlier value. With maxDiamonds 100, 250 becomes 100 and -5 becomes 0. The inner
    // max keeps the upper bound from falling below 0, which std::clamp does not allow.
    if (values.count("join_count")) join_count = std::max(0, values["join_count"]);
    if (values.count("chip_count")) chip_count = std::max(0, values["chip_count"]);
    if (values.count("diamond_count"))
        diamond_count = std::clamp(values["diamond_count"], 0, std::max(0, maxDiamonds));
    eng::Log::Info("join_count" + std::to_string(join_count) + ",chip_count=" + std::to_string(chip_count) +
                   ",diamond_count=" + std::to_string(diamond_count));
}

bool WebActivityMgr::OnShouldClose() {
    CloseWebView();
    eng::Log::Info("网页关闭");
    return true;
}

void WebActivityMgr::PumpWebView() {
    // Frees the view closed earlier, at a point before this call enters any view's Pump.
    m_closed.reset();
    if (m_view) m_view->Pump();  // may close the view: it then waits in m_closed
}
