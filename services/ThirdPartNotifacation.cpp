/*
 * Builds the game's server requests as JSON, signs and posts them, and brings the login reply into
 * the player's state. Starting the component chooses the base address and then sends the login;
 * requests built on that address depend on this order. Sending meets in Post, which adds the
 * timestamp and signature and hands the text to HttpTool. The login reply is checked, read whole
 * into a LoginResult and only then applied to the save, the sign-in state, the web activity and
 * the server manager. The component handle and the base address live in the game context, so the
 * static methods work without an object.
 */
#include "services/ThirdPartNotifacation.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "data/PlayerDataHolder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/core/Utf8Text.h"
#include "engine/json/JsonText.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "foundation/MessageKeys.h"
#include "foundation/MessageMgr.h"
#include "foundation/SaveTool.h"
#include "foundation/StartupFlags.h"
#include "services/HttpTool.h"
#include "services/LogSafeText.h"
#include "services/PlatformBridges.h"
#include "services/RequestSigner.h"
#include "services/ServerMgr.h"
#include "services/ServerRequests.h"
#include "services/ServerSettings.h"
#include "services/SignInState.h"
#include "services/WebActivityMgr.h"

namespace {

using ojson = nlohmann::ordered_json;
// Joined between the base address and the endpoint name with no separator added, so it carries its
// own trailing slash and relies on the base address ending with one.
constexpr const char* kGamePath = "miniGameFB/";

// The start-up's debug switch; without a start-up (tools, tests) the settings' copy of it.
bool DebugSwitch() {
    // The flags count only once started is set; before that their isDebug is ignored and the
    // settings decide.
    if (const StartupFlags* flags = Context::FindOf<StartupFlags>(); flags && flags->started)
        return flags->isDebug;
    return ServerSettings::Current().isDebug;
}

// The device id (the player's identity on the server).
std::string DeviceId() {
    return AndroidDeviceAgent::GetDeviceId();
}

// Replaces only the first placeholder. A text without it comes back unchanged, and the error is
// then not in the log line.
std::string FormatError(const std::string& text, const char* placeholder, const std::string& error) {
    std::string out = text;
    auto at = out.find(placeholder);
    if (at != std::string::npos) out.replace(at, std::char_traits<char>::length(placeholder), error);
    return out;
}

// Calling an empty std::function throws, so a request sent without a callback gets one that logs
// the reply.
ThirdPartNotifacation::TextCallback OrDefaultSuccess(ThirdPartNotifacation::TextCallback cb) {
    if (cb) return cb;
    return [](const std::string& reply) { eng::Log::Info("Http Back:" + LogSafeJson(reply)); };
}

ThirdPartNotifacation::TextCallback OrDefaultFail(ThirdPartNotifacation::TextCallback cb) {
    if (cb) return cb;
    return [](const std::string& error) { eng::Log::Warn("Http fail" + error); };
}

// A value's text: a text as itself, a number in decimal, null as empty; nothing for a list, an
// object or a truth value.
std::optional<std::string> TextOf(const nlohmann::json& v) {
    // Numbers are accepted because a server may send 100 where the game keeps "100"; dump() writes
    // them without quotes.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string();
    if (v.is_number()) return v.dump();
    return std::nullopt;
}

// A decimal integer (an empty value gives 0); nothing when it does not parse.
std::optional<int> IntOf(const nlohmann::json& v) {
    // The unsigned test comes first because is_number_integer is also true for unsigned values,
    // and reading a huge one as int64 would wrap it to a negative number. 3000000000 is above
    // INT32_MAX and gives nothing.
    if (v.is_number_unsigned()) {
        const auto n = v.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(INT32_MAX)) return std::nullopt;
        return static_cast<int>(n);
    }
    if (v.is_number_integer()) {
        const auto n = v.get<std::int64_t>();
        if (n < INT32_MIN || n > INT32_MAX) return std::nullopt;
        return static_cast<int>(n);
    }
    // Texts, null and fractional numbers arrive here. "12" gives 12 and null gives 0, while 5.0 is
    // written as "5.0", stops the parse at the point and gives nothing.
    const std::optional<std::string> text = TextOf(v);
    if (!text) return std::nullopt;
    const std::string& s = *text;
    if (s.empty()) return 0;
    int out = 0;
    const char* first = s.data();
    // std::from_chars does not accept a leading plus, so it is stepped over: "+7" reads as 7, and
    // "+" alone fails because no digit is left.
    if (*first == '+') ++first;
    auto [end, ec] = std::from_chars(first, s.data() + s.size(), out);
    // The parse has to reach the end of the text, so "12abc" is refused rather than read as 12.
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return out;
}

std::optional<double> FloatOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    const std::optional<std::string> text = TextOf(v);
    if (!text) return std::nullopt;
    if (text->empty()) return 0.0;
    char* end = nullptr;
    double d = std::strtod(text->c_str(), &end);
    // strtod stops at the first character it cannot use. Anything left over refuses the value, and
    // a text with no number at all leaves end at its start, which fails the same test.
    if (end != text->c_str() + text->size()) return std::nullopt;
    return d;
}

// Not derived from std::exception, so a handler for that type does not catch it; OnHttpLoginBack
// catches it by name and logs what.
struct StopReading {
    std::string what;
};

// The key must be present: operator[] on a const json object does not insert, and a missing key is
// a broken precondition. The callers test contains first.
int ReadInt(const nlohmann::json& obj, const char* key) {
    auto v = IntOf(obj[key]);
    if (!v) throw StopReading{std::string("\"") + key + "\" is not an integer"};
    return *v;
}

std::string ReadText(const nlohmann::json& obj, const char* key) {
    auto v = TextOf(obj[key]);
    if (!v) throw StopReading{std::string("\"") + key + "\" is not a text"};
    return *v;
}

// What a login reply may leave in the save: a name within the rename rules' limit (12 units, an
// ASCII character 1 and any other 2) and an id of at most 64 bytes, neither with a control
// character; a name also loses the characters that turn the direction of the text around it.
constexpr int kMaxNameUnits = 12;
constexpr std::size_t kMaxIdBytes = 64;

// Covers 0x00 to 0x1F, and 0x7F to 0x9F, which takes in DEL and the C1 controls.
bool IsControl(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp < 0xA0);
}

// The marks, embeddings, overrides and isolates that change the direction of the text.
bool IsDirectionControl(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

// A name from the server as the game keeps it: control and direction characters dropped, then
// cut to the name limit at a whole character (a character outside the basic plane counts 4,
// as two characters of the rename rules' encoder do).
std::string BoundedName(const std::string& name) {
    std::string out;
    int units = 0;
    for (std::size_t at = 0; at < name.size();) {
        const auto [cp, length] = eng::CodePointAt(name, at);
        at += length;
        // Dropped characters cost no units, so they do not shorten the visible name. U+FFFD, the
        // Unicode replacement character, goes with them.
        if (IsControl(cp) || IsDirectionControl(cp) || cp == 0xFFFD) continue;
        const int cost = cp < 0x80 ? 1 : cp < 0x10000 ? 2 : 4;
        // Stops at the first character that does not fit and does not look for a shorter one
        // behind it. "abc" and five Chinese characters would need 3 + 10 = 13 units, so the fifth
        // is left out and the name ends at 11.
        if (units + cost > kMaxNameUnits) break;
        units += cost;
        // at has already moved past the character, so its bytes begin at at - length.
        out += name.substr(at - length, length);
    }
    return out;
}

// The player's id from the server; throws StopReading for one the game would not keep.
std::string CheckedId(std::string id) {
    // The id is refused, not trimmed like a name, because a shortened id would be a different id.
    // 64 bytes pass and 65 throw.
    if (id.size() > kMaxIdBytes)
        throw StopReading{"\"contextID\" is longer than " + std::to_string(kMaxIdBytes) + " bytes"};
    for (unsigned char c : id)
        if (c < 0x20 || c == 0x7F) throw StopReading{"\"contextID\" holds a control character"};
    return id;
}

// The login reply's "result" read whole, before any of it is applied: its values, and which
// of the keys that change more than the login record it had.
struct LoginResult {
    // The flags beside the token tell a key that was missing from one that held the default: a
    // missing "sign" leaves the sign-in state alone, while "sign": 0 sets it to not signed in.
    TokenDesc token;
    bool country = false;
    bool playerName = false;
    bool contextID = false;
    bool sign = false;
    bool roledata = false;
    std::optional<int> joinState;  // roledata's "join_state"
    bool event = false;            // roledata's "event" (kept in roledata.eventOpen)
};

// Fills `data` from the login reply's "roledata"; throws StopReading at a value of the wrong type.
void ReadRoleData(const nlohmann::json& role, PlayerServerData& data, LoginResult& out) {
    // A key that is absent leaves its field at the default of a new PlayerServerData, not at the
    // value of an earlier login, because the whole record is replaced when the reply is applied.
    auto has = [&](const char* key) { return role.contains(key); };
    auto readInt = [&](const char* key, int& field) {
        if (has(key)) field = ReadInt(role, key);
    };
    auto readText = [&](const char* key, std::string& field) {
        if (has(key)) field = ReadText(role, key);
    };
    if (has("distanceMax")) {
        auto v = FloatOf(role["distanceMax"]);
        if (!v) throw StopReading{"\"distanceMax\" is not a number"};
        data.distanceMax = *v;
    }
    readInt("playerLevel", data.playerLevel);
    readText("taskInfoList", data.taskInfoList);
    readInt("carReducePriceLevel", data.carReducePriceLevel);
    readInt("maxLockedCarId", data.maxLockedCarId);
    readInt("fiveEarningTime", data.fiveEarningTime);
    readText("carInfoList", data.carInfoList);
    readInt("carAddBuffLevel", data.carAddBuffLevel);
    readInt("mapLevel", data.mapLevel);
    readInt("matchMapLevel", data.matchMapLevel);
    readInt("diamond", data.diamond);
    readInt("adCoin", data.adCoin);
    readInt("join_count", data.join_count);
    // Kept apart from the role data because it is applied to WebActivityMgr, and only when the
    // server sent it.
    if (has("join_state")) out.joinState = ReadInt(role, "join_state");
    readInt("spinFreeNum", data.spinFreeNum);
    if (has("event")) {
        data.eventOpen = ReadInt(role, "event");
        out.event = true;
    }
    readInt("distanceRaceNum", data.distanceRaceNum);
    readText("money", data.money);
    readInt("twoSpeedTime", data.twoSpeedTime);
    readText("carBuyNumList", data.carBuyNumList);
    readInt("parkingPlace", data.parkingPlace);
    readInt("carModelUseId", data.carModelUseId);
    readText("carModelDataList", data.carModelDataList);
}

// Reads every key of the reply's "result" that the game uses; throws StopReading at the first
// value of the wrong type, having changed nothing.
LoginResult ReadLoginResult(const nlohmann::json& result) {
    LoginResult r;
    ResultDesc& desc = r.token.result;
    auto has = [&](const char* key) { return result.contains(key); };
    // The single equals sign is meant: it records whether the key was there and tests it in one
    // step.
    if ((r.country = has("country"))) desc.country = ReadText(result, "country");
    if ((r.playerName = has("playerName"))) desc.playerName = BoundedName(ReadText(result, "playerName"));
    if ((r.contextID = has("contextID"))) desc.contextID = CheckedId(ReadText(result, "contextID"));
    if (has("offLineTime")) desc.offLineTime = ReadInt(result, "offLineTime");
    if (has("username")) desc.username = BoundedName(ReadText(result, "username"));
    if ((r.sign = has("sign"))) desc.sign = ReadInt(result, "sign");
    // A "roledata" that is not an object counts as absent and does not stop the login, unlike a
    // wrong type inside it.
    if ((r.roledata = has("roledata") && result["roledata"].is_object()))
        ReadRoleData(result["roledata"], desc.roledata, r);
    return r;
}

// Applies a reply read whole, in the order its parts were read: region, name, id, sign-in
// state, role data, then the login record itself.
void ApplyLoginResult(LoginResult r) {
    // A reference into r.token, which is moved away further down; desc must not be read after that
    // move.
    const ResultDesc& desc = r.token.result;
    // The save gets one of two values: an exact match is kept and any other text, an empty one
    // included, becomes the second.
    if (r.country) SaveTool::SetCountry(desc.country == "中国" ? "中国" : "其他");
    if (r.playerName) PlayerDataHolder::Get().sPlayerName = desc.playerName;
    if (r.contextID) PlayerDataHolder::Get().sPlayerID = desc.contextID;
    if (r.sign) {
        // The state is written before the message goes out, so listeners that read it on
        // RefreshSignState find the new value. Only 1 means signed in.
        SignInState::Instance().IsSignIn = desc.sign == 1;
        MessageMgr::Send(MessageKeys::RefreshSignState);
    }
    if (r.roledata) {
        if (r.joinState) WebActivityMgr::GetInstance().join_state = *r.joinState;
        if (r.event) WebActivityMgr::GetInstance().IsOpen = desc.roledata.eventOpen == 1;
        // A copy, taken while the token still holds the data, since the token itself moves into
        // LoginData next.
        ServerMgr::GetInstance().m_PlayerServerData = desc.roledata;
    }
    ServerMgr& mgr = ServerMgr::GetInstance();
    mgr.LoginData = std::move(r.token);
    // The flag is set before the call, so a second login reply, or one handled during JudgeData,
    // does not run it again. While IsLoadingTables is false, nothing is judged here and the flag
    // stays clear.
    if (!mgr.IsJudgeData && mgr.IsLoadingTables) {
        mgr.IsJudgeData = true;
        mgr.JudgeData();
    }
}

}  // namespace

void ThirdPartNotifacation::RegNotification(eng::Transform* transform) {
    // One live registration at a time: a second call keeps the first component. OnDestroyed clears
    // the handle, after which registering is possible again.
    if (g_Notice().Get()) {
        eng::Log::Warn("已经注册过了");
        return;
    }
    if (!transform || !transform->Owner()) {
        eng::Log::Error("RegNotification: no object to attach to");
        return;
    }
    g_Notice() = eng::Ref<ThirdPartNotifacation>(transform->Owner()->AddComponent<ThirdPartNotifacation>());
}

// Empties the handle and the address but does not destroy the component; InitServerUrl has to run
// again before a request can have a complete address.
void ThirdPartNotifacation::ResetForTests() {
    g_Notice() = eng::Ref<ThirdPartNotifacation>();
    cfg_TokenUrl().clear();
}

void ThirdPartNotifacation::OnStart() {
    // Must come before SendLogin, which builds its address from cfg_TokenUrl; the other way round
    // the login would go to the endpoint name alone.
    InitServerUrl();
    SendLogin();
}

void ThirdPartNotifacation::OnDestroyed() {
    if (g_Notice().Get() == this) g_Notice() = eng::Ref<ThirdPartNotifacation>();
}

void ThirdPartNotifacation::InitServerUrl() {
    const ServerSettings& s = ServerSettings::Current();
    // The switch is read once, here. A later change of it does not move the requests that use this
    // stored address.
    cfg_TokenUrl() = (DebugSwitch() ? s.testBaseUrl : s.releaseBaseUrl) + kGamePath;
}

void ThirdPartNotifacation::Post(ojson body, const std::string& url, const std::string& logPrefix,
                                 const std::string& logSuffix, TextCallback success, TextCallback fail) {
    // Records carry both keys (as null) in place; the other requests get them appended last.
    auto [timestamp, signature] = RequestSigner::Sign(body.dump());
    // The signature was made over the body as it stood before these two assignments, so changing
    // another field after signing would leave it not matching. In an ordered_json, an existing key
    // keeps its position when assigned.
    body["timestamp"] = timestamp;
    body["signature"] = signature;
    const std::string json = body.dump();
    HttpTool* tool = HttpTool::GetInstance();
    // Thrown before anything is logged or sent. The request methods catch it and log it, and in
    // that case neither the success nor the fail callback runs.
    if (!tool) throw std::runtime_error("no frame loop to deliver the reply");
    eng::Log::LInfo(logPrefix + LogSafeJson(json) + logSuffix);
    tool->Post(url, json, OrDefaultSuccess(std::move(success)), OrDefaultFail(std::move(fail)),
               {{"Content-Type", "application/json"}});
}

void ThirdPartNotifacation::SendLogin() {
    try {
        const ServerSettings& s = ServerSettings::Current();
        eng::Runtime* rt = eng::Runtime::Current();
        LoginRequest req;
        req.opType = "LOGIN";
        req.sync = "true";
        req.playerID = DeviceId();
        // The desktop platform reports no installing package, so playerName stays null.
        req.gameID = s.gameID;
        req.os = "android";
        // Joined as model/width*height: a model "X1" on a 1080 by 1920 screen gives
        // "X1/1080*1920". Without a runtime the model part is empty and both sizes are 0.
        req.device = rt ? rt->Device().model + "/" + std::to_string(rt->ScreenWidth()) + "*" +
                              std::to_string(rt->ScreenHeight())
                        : std::string("/0*0");
        req.token = "";
        req.version = rt ? rt->Device().appVersion : std::string();
        // Both handlers are static functions, so a reply that arrives after the component was
        // destroyed still has a valid target.
        Post(req.ToJson(), cfg_TokenUrl() + option, "SendJson:", "----cfg_TokenUrl=" + cfg_TokenUrl(),
             OnHttpLoginBack, OnHttpLoginFail);
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("安卓登录有问题  error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::ReportTurnSign(bool isSign, TextCallback success, TextCallback fail) {
    try {
        SignRequest req;
        req.opType = "SIGN";
        req.sync = "true";
        req.playerID = DeviceId();
        req.gameID = ServerSettings::Current().gameID;
        // Sent as the text "1" or "0", whereas the login reply's "sign" may be a number or a text,
        // since ReadInt takes both.
        req.sign = isSign ? "1" : "0";
        Post(req.ToJson(), cfg_TokenUrl() + option, "SendJson:", "", std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("ReportTurnSign有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::SendRename(const std::string& name, TextCallback success, TextCallback fail) {
    try {
        RenameRequest req;
        req.opType = "RENAME";
        req.sync = "false";
        req.playerID = DeviceId();
        req.gameID = ServerSettings::Current().gameID;
        // The name goes out as given: BoundedName is applied to names that come from the server,
        // so limits on a new name are the caller's concern.
        req.playerName = name;
        Post(req.ToJson(), cfg_TokenUrl() + option, "SendJson:", "", std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("改名有问题  error = {0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::RequestRankData(int type, TextCallback success, TextCallback fail) {
    try {
        // ordered_json writes keys in the order they are assigned, and that text is what gets
        // signed, so moving an assignment changes both the body and its signature.
        ojson body;
        body["opType"] = "RANK";
        body["playerID"] = DeviceId();
        body["type"] = type;
        body["gameID"] = ServerSettings::Current().gameID;
        body["sync"] = "true";
        Post(std::move(body), cfg_TokenUrl() + option, "SendJson:", "", std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError(" 请求排行榜信息有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::SendChipNum(int join_count, int join_state, TextCallback success,
                                        TextCallback fail) {
    try {
        ojson body;
        body["opType"] = "CHIP";
        // A JSON boolean here, while the rename and rank requests send "false" and "true" as
        // texts. The difference shows in the signed body, so keep the type of each request.
        body["sync"] = false;
        body["playerID"] = DeviceId();
        body["gameID"] = ServerSettings::Current().gameID;
        body["join_count"] = join_count;
        body["join_state"] = join_state;
        const std::string url = cfg_TokenUrl() + option;
        Post(std::move(body), url, "SendJson:", " url=" + url, std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("发送抽奖次数数据有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::GetOffLineTime(TextCallback success, TextCallback fail) {
    try {
        ojson body;
        body["opType"] = "CALLBACK";
        // Also a JSON boolean, as in SendChipNum.
        body["sync"] = true;
        body["playerID"] = DeviceId();
        body["gameID"] = ServerSettings::Current().gameID;
        const std::string url = cfg_TokenUrl() + option;
        Post(std::move(body), url, "SendJson:", " url=" + url, std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("请求离线时间数据有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::IosDeviceTokenCallBack(const std::string& token) {
    try {
        std::string clean;
        // Strips the brackets and spaces of a printed token and lowers the letters: "<AB12 CD34>"
        // becomes "ab12cd34". The cast to unsigned char is needed because tolower is undefined for
        // negative values.
        for (char c : token) {
            if (c == '<' || c == '>' || c == ' ') continue;
            clean += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        ojson body;
        body["opType"] = "TOKEN";
        body["playerID"] = DeviceId();
        body["gameID"] = ServerSettings::Current().gameID;
        body["sync"] = "false";
        body["token"] = clean;
        // Both callbacks are passed empty, so Post puts in the logging defaults.
        Post(std::move(body), cfg_TokenUrl() + option, "IosDeviceTokenCallBack=" + clean + ",json=", "", {},
             {});
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("获取iostoken回调有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::SendEndLessTime(TextCallback success, TextCallback fail) {
    try {
        ojson body;
        body["playerID"] = DeviceId();
        body["gameID"] = ServerSettings::Current().gameID;
        // Goes to the enter endpoint instead of option and carries no opType; the address alone
        // tells the server which request it is.
        Post(std::move(body), cfg_TokenUrl() + enter, "SendJson:", "", std::move(success), std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("记录无尽模式的开始时间有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::SendClearServerData(TextCallback success, TextCallback fail) {
    const ServerSettings& s = ServerSettings::Current();
    // The switch is read at the time of the call, not taken from the stored address. When it is
    // off, the method returns without running either callback.
    if (!DebugSwitch()) {
        eng::Log::Warn("SendClearServerData: the data reset needs the debug switch; nothing sent");
        return;
    }
    try {
        ojson body;
        body["playerID"] = DeviceId();
        body["gameID"] = s.gameID;
        // Built from the test address directly and not from cfg_TokenUrl, so a stored release
        // address cannot become the target of the reset.
        Post(std::move(body), s.testBaseUrl + kGamePath + "clear.do", "SendJson:", "", std::move(success),
             std::move(fail));
    } catch (const std::exception& e) {
        eng::Log::Error(FormatError("清库有问题 error={0}", "{0}", e.what()));
    }
}

void ThirdPartNotifacation::ReportTurnTableLastTime(double, const std::string&, TextCallback, TextCallback) {}

void ThirdPartNotifacation::OnHttpLoginFail(const std::string& error) {
    // Only logs: the player's state stays as it was and no new attempt is started from here.
    eng::Log::Warn("OnHttpLoginFail" + error);
}

void ThirdPartNotifacation::OnHttpLoginBack(const std::string& reply) {
    eng::Log::Info("OnHttpLoginBack:" + LogSafeJson(reply));
    nlohmann::json root;
    std::string error;
    // From here on each failed check logs its reason and returns, so ApplyLoginResult is reached
    // only by a reply that passed them all.
    if (!eng::ParseJson(reply, root, error)) {
        eng::Log::Warn("OnHttpLoginBack: the reply is " + error + "; not logged in");
        return;
    }
    if (!root.is_object()) {
        eng::Log::Warn("OnHttpLoginBack: the reply is not a JSON object; not logged in");
        return;
    }
    // The server's own verdict: a reply that says it failed is a failed login, whatever it holds.
    if (root.contains("response") && !(root["response"].is_string() && root["response"] == "success")) {
        // Reached when "response" is present but is not the text "success"; a reply without that
        // key goes on to the next check. "desc" is used only when it is a text, because get would
        // throw on another type.
        const std::string desc =
            root.contains("desc") && root["desc"].is_string() ? root["desc"].get<std::string>() : "";
        eng::Log::Warn("OnHttpLoginBack: the server answered " + LogSafeJson(root["response"].dump()) +
                       (desc.empty() ? std::string() : " (" + eng::Log::Printable(desc) + ")") +
                       "; not logged in");
        return;
    }
    if (!root.contains("result") || !root["result"].is_object()) {
        eng::Log::Warn("OnHttpLoginBack: the reply has no \"result\"; not logged in");
        return;
    }
    // The whole reply is read and checked before any of it is applied: a reply with a value of
    // the wrong type leaves everything as it was.
    LoginResult login;
    try {
        // A StopReading leaves login as it was constructed, and the return in the handler keeps it
        // from being applied.
        login = ReadLoginResult(root["result"]);
    } catch (const StopReading& stop) {
        eng::Log::Warn("OnHttpLoginBack: " + stop.what + "; not logged in");
        return;
    }
    ApplyLoginResult(std::move(login));
}

namespace {
struct ThirdPartNotifacationState_g_Notice {
    eng::Ref<ThirdPartNotifacation> value;
};
}  // namespace

// Returns the slot in the context by reference, so assigning to g_Notice() registers or clears the
// component for the whole context.
eng::Ref<ThirdPartNotifacation>& ThirdPartNotifacation::g_Notice() {
    return Context::Of<ThirdPartNotifacationState_g_Notice>().value;
}

namespace {
struct ThirdPartNotifacationState_cfg_TokenUrl {
    std::string value;
};
}  // namespace

// Also a reference: InitServerUrl writes through it and the request methods read it. Until then
// the text is empty.
std::string& ThirdPartNotifacation::cfg_TokenUrl() {
    return Context::Of<ThirdPartNotifacationState_cfg_TokenUrl>().value;
}
