#include "services/WebActivityMgr.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/Singleton.h"
#include "platform/WebView.h"
#include "services/AdSdks.h"
#include "services/PlatformBridges.h"

namespace {

constexpr const char* kScreencapPath = "game_event/lumtarrow/activity";

// The web view's scene object: runs the view's events every frame on the main thread.
class WebViewHost : public eng::Component {
public:
    void Update() override { WebActivityMgr::GetInstance().PumpWebView(); }
};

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

std::string WebActivityMgr::BuildScreencapUrl() const {
    if (partnerHost.empty()) return {};
    return partnerHost + kScreencapPath + "?device_id=" + AndroidDeviceAgent::GetDeviceId();
}

plat::WebView* WebActivityMgr::OpenWebView(const std::string& url, eng::GameObject* rect,
                                           std::function<void()> onClosed, std::function<void()> onFailed) {
    AdSdks* sdks = Context::FindOf<AdSdks>();
    if (!sdks || !sdks->webViews || !rect) {
        eng::Log::Warn("web view: no web view on this platform");
        return nullptr;
    }
    if (m_view) CloseWebView();
    m_view = sdks->webViews->Create();
    if (!m_view) return nullptr;
    m_CloseScreencapCallBack = std::move(onClosed);
    eng::GameObject* host = eng::GameObject::Create("WebView", rect);
    host->AddComponent<WebViewHost>();
    m_host = host;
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
    m_closed = std::move(m_view);
    m_closed->Hide();
    m_closed->ClearEvents();
    m_closed->ClearCache();
    if (eng::GameObject* host = m_host.Get()) eng::GameObject::Destroy(host);
    m_host = nullptr;
    if (auto cb = std::move(m_CloseScreencapCallBack)) {
        m_CloseScreencapCallBack = nullptr;
        cb();
    }
}

void WebActivityMgr::OnMessageReceived(const plat::WebMessage& message) {
    // The link's arguments may hold the token: only the command and the argument names are logged.
    eng::Log::Info("接收到信息：" + message.path);
    for (const auto& [key, value] : message.args) eng::Log::Info("接收到信息参数：key=" + key);
    if (message.path == "close_webview") {
        CloseWebView();
        eng::Log::Info("close_webview");
    }
}

bool WebActivityMgr::OnShouldClose() {
    CloseWebView();
    eng::Log::Info("网页关闭");
    return true;
}

void WebActivityMgr::PumpWebView() {
    m_closed.reset();
    if (m_view) m_view->Pump();  // may close the view: it then waits in m_closed
}
