// ThirdPartNotifacation: the game-server client. It builds every request as a JSON object with
// its keys in the protocol's order, signs it with RequestSigner, logs it (debug logger only,
// playerID masked) and posts it through HttpTool to the base address + "option.do",
// "enter.do" or (test server) "clear.do". When the component begins running it picks the base
// address and logs in; the login reply fills ServerMgr.LoginData and the player's name, id,
// region and sign-in state, all of them or (a value of the wrong type anywhere) none.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Transform;
}

class ThirdPartNotifacation : public eng::Component {
public:
    using TextCallback = std::function<void(const std::string&)>;

    static eng::Ref<ThirdPartNotifacation>& g_Notice();
    static std::string& cfg_TokenUrl();  // base address + "miniGameFB/", set by InitServerUrl
    static constexpr const char* option = "option.do";
    static constexpr const char* enter = "enter.do";

    // Attaches the component to the object of `transform` once; a second call only warns.
    static void RegNotification(eng::Transform* transform);
    // Forgets the instance and the base address (test isolation).
    static void ResetForTests();

    // The test server with the debug switch on, else the release server, + "miniGameFB/".
    static void InitServerUrl();

    static void SendLogin();
    static void ReportTurnSign(bool isSign, TextCallback success = {}, TextCallback fail = {});
    static void SendRename(const std::string& name, TextCallback success = {}, TextCallback fail = {});
    static void RequestRankData(int type, TextCallback success = {}, TextCallback fail = {});
    static void SendChipNum(int join_count, int join_state, TextCallback success = {},
                            TextCallback fail = {});
    static void GetOffLineTime(TextCallback success = {}, TextCallback fail = {});
    static void IosDeviceTokenCallBack(const std::string& token);
    static void SendEndLessTime(TextCallback success = {}, TextCallback fail = {});
    // The data reset; only with the debug switch on, and always on the test server.
    static void SendClearServerData(TextCallback success = {}, TextCallback fail = {});
    // Sends nothing: the prize wheel keeps no server record.
    static void ReportTurnTableLastTime(double lastTime, const std::string& gains, TextCallback success = {},
                                        TextCallback fail = {});

    static void OnHttpLoginBack(const std::string& reply);
    static void OnHttpLoginFail(const std::string& error);

    void OnStart() override;
    void OnDestroyed() override;

private:
    // Signs `body` (timestamp and signature set last unless present as keys), logs and posts.
    static void Post(nlohmann::ordered_json body, const std::string& url, const std::string& logPrefix,
                     const std::string& logSuffix, TextCallback success, TextCallback fail);
};
