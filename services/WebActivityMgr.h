// WebActivityMgr: the partner's web pages inside the game. It keeps the partner contest's state
// as the game server reports it at login (the activity switch, whether the player has taken
// part) and hosts the web view of the partner's pages (the contest and the screen-record
// activity): the view lives on a scene object of its own under the page's rectangle, follows that
// rectangle's frame and is pumped by that object every frame, and is closed once (a second close
// does nothing). The partner's address is a setting ("web" section,
// "partnerHost"); addresses are logged with their device id and token redacted.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Object.h"

namespace eng {
class GameObject;
}
namespace plat {
class WebView;
class WebViewFactory;
struct WebMessage;
}  // namespace plat

class WebActivityMgr {
public:
    static WebActivityMgr& GetInstance();
    static void ResetForTests();

    bool IsOpen = false;  // the server's activity switch (login reply "event" = 1)
    int join_state = 0;   // 1 once the player has taken part
    // "scheme://host[:port]/", from the settings (empty: no partner page can be opened).
    std::string partnerHost;
    // The contest token's AES key (16 lower-case letters and digits) and the most diamonds one
    // contest may grant; settings of the build ("web" section, "tokenKey", "maxDiamonds").
    std::string Key;
    int maxDiamonds = 0;
    // The values of the last accepted "get-gem" message; zeroed when the contest view opens.
    int join_count = 0, chip_count = 0, diamond_count = 0;

    using ContestClosed = std::function<void(int join, int chip, int diamond)>;
    // Reads "tokenKey" and "maxDiamonds" of the "web" section. False with `error` naming the
    // setting (never its value); the manager is then left as it was.
    bool ReadContestSettings(const nlohmann::json& settings, std::string& error);
    // The contest address: the partner's "game_channel/tolvenry" with the encrypted token of the
    // device id, the package id, the chip balance and the join count. Empty without a key or host.
    std::string BuildActivityUrl(int chips, int joins) const;
    // Opens the contest view (the counts zeroed); `onClosed` runs once with the counts.
    plat::WebView* OpenContestView(const std::string& url, eng::GameObject* rect, ContestClosed onClosed);

    // Reads "partnerHost" of the "web" section (an http or https address ending with "/").
    // False with `error` naming the setting; `out` is then left as it was.
    static bool ReadPartnerHost(const nlohmann::json& settings, std::string& out, std::string& error);

    // The screen-record activity address: the partner's "game_event/lumtarrow/activity" with the
    // device id.
    std::string BuildScreencapUrl() const;

    // Opens the screen-record web view under `rect` with the extra message scheme "byted" and
    // loads `url`; `onClosed` runs once when the view closes. `onFailed` runs when the page
    // fails to load (the screen-record page closes itself then). Null without a web view maker
    // or a rectangle.
    plat::WebView* OpenWebView(const std::string& url, eng::GameObject* rect, std::function<void()> onClosed,
                               std::function<void()> onFailed = {});
    // Hides and drops the open view, then runs the close callback (once).
    void CloseWebView();
    bool HasWebView() const { return m_view != nullptr; }
    plat::WebView* CurrentWebView() const { return m_view.get(); }

    void OnMessageReceived(const plat::WebMessage& message);
    bool OnShouldClose();

    // Runs the open view's queued events (its host object calls it every frame).
    void PumpWebView();

private:
    std::unique_ptr<plat::WebView> m_view;
    // A view closed by one of its own events: kept until its events have been handed out.
    std::unique_ptr<plat::WebView> m_closed;
    eng::Ref<eng::GameObject> m_host;
    std::function<void()> m_CloseScreencapCallBack;
    ContestClosed m_CloseCallBack;

    plat::WebView* Open(const std::string& url, eng::GameObject* rect, std::function<void()> onFailed);
    bool FromPartner() const;
    void OnGetGem(const plat::WebMessage& message);
};
