// Screen recording and sharing of the last video (see ScreenRecordMgr.h).
#include "services/ScreenRecordMgr.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "foundation/TextFormat.h"
#include "services/PlatformBridges.h"
#include "services/ThirdPartDouYinShare.h"

namespace {

// The test for c < 128 keeps letters of a wider locale out, and the unsigned char parameter keeps
// bytes above 127 from reaching isalnum as negative numbers, which is undefined.
bool IsPlatformKey(const nlohmann::json& value) {
    if (!value.is_string()) return false;
    const std::string& t = value.get_ref<const std::string&>();
    return t.size() == 18 &&
           std::all_of(t.begin(), t.end(), [](unsigned char c) { return c < 128 && std::isalnum(c); });
}

// The text as a query value: letters, digits and "-._~" as they are, every other byte as %XX.
std::string QueryValue(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Read as unsigned so that c >> 4 stays within 0 to 15 as an index into kHex. A space becomes
    // "%20", and the two bytes of "é" become "%C3%A9".
    for (unsigned char c : text) {
        if ((c < 128 && std::isalnum(c)) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// Checks both keys before it stores either, so a bad second key cannot leave a new first key
// behind.
bool ScreenRecordMgr::ReadShareSettings(const nlohmann::json& settings, std::string& error) {
    // Takes the place of a section that is absent or not an object, so that case ends in the
    // ordinary "missing" error for clientKey. It is static because `s` refers to it without
    // copying.
    static const nlohmann::json kNone = nlohmann::json::object();
    const auto section = settings.find("shortVideo");
    const nlohmann::json& s = section != settings.end() && section->is_object() ? *section : kNone;
    for (const char* key : {"clientKey", "platformKey"}) {
        const auto it = s.find(key);
        if (it == s.end() || !IsPlatformKey(*it)) {
            error = std::string("shortVideo.") + key + ": missing or not 18 ASCII letters and digits";
            return false;
        }
    }
    // Indexing a const JSON object requires the key to exist, which the loop above has established
    // for both.
    clientKey = s["clientKey"].get<std::string>();
    platformKey = s["platformKey"].get<std::string>();
    return true;
}

// True means that the recording was handed to the bridge, not that it succeeded; the outcome
// arrives through OnRecordFinish or OnRecordFail. The callbacks look the manager up when they run
// instead of holding a pointer to this one.
bool ScreenRecordMgr::StartRecord() {
    ThirdPartDouYinShare* bridge = ThirdPartDouYinShare::GetInstance();
    if (!bridge || !bridge->IsCanRecord()) {
        eng::Log::Info("无法录屏，当前设备不支持");
        return false;
    }
    bridge->Record(
        RecordType::Start, [](const std::string& path) { Instance().OnRecordFinish(path); },
        [](int code, const std::string& msg) { Instance().OnRecordFail(code, msg); });
    return true;
}

void ScreenRecordMgr::OnRecordFinish(const std::string& path) {
    eng::Log::Info(TextFormat::Format("FinishCallBack path={0}", {path}));
    m_IsRecordSucceed = true;
    m_LastPath = path;
}

// Leaves m_LastPath as it is; the flag alone decides whether ShareLastVideo may use the path.
void ScreenRecordMgr::OnRecordFail(int code, const std::string& msg) {
    m_IsRecordSucceed = false;
    eng::Log::Info(TextFormat::Format("FailCallBack code={0},msg={1}", {code, msg}));
}

// The keys go in unescaped, as ReadShareSettings admits nothing but ASCII letters and digits. The
// device id has no such rule and is escaped: "a b" becomes "a%20b".
std::string ScreenRecordMgr::DeepLink() const {
    if (clientKey.empty() || platformKey.empty()) return {};
    return std::string(kDeepLinkBase) + "client_key=" + clientKey + "&platform_key=" + platformKey +
           "&device_id=" + QueryValue(AndroidDeviceAgent::GetDeviceId());
}

// Needs a finished recording, then both share keys, then a bridge, and stops at the first that is
// absent. The first two cases are logged, a null bridge is not.
void ScreenRecordMgr::ShareLastVideo() {
    if (!m_IsRecordSucceed) {
        eng::Log::Info("录制失败，无法分享！");
        return;
    }
    const std::string link = DeepLink();
    if (link.empty()) {
        eng::Log::Error("short video: no share keys in the settings, nothing shared");
        return;
    }
    ThirdPartDouYinShare* bridge = ThirdPartDouYinShare::GetInstance();
    if (!bridge) return;
    bridge->ShareVideoToDouYin(
        m_LastPath, [](bool isSucceed) { Instance().OnShareSucceed(isSucceed); },
        [](int code, const std::string& msg) { Instance().OnShareFail(code, msg); }, kAppName, "", clientKey,
        link);
}

// Being called does not by itself mean success, so the flag is logged too. Neither share callback
// changes the path or the recording state, so the same video can be shared again.
void ScreenRecordMgr::OnShareSucceed(bool isSucceed) {
    eng::Log::Info(TextFormat::Format("ShareSucceedCallback isSucceed={0}", {isSucceed ? "True" : "False"}));
}

void ScreenRecordMgr::OnShareFail(int code, const std::string& msg) {
    eng::Log::Info(TextFormat::Format("ShareFailCallBack code={0},msg={1}", {code, msg}));
}
