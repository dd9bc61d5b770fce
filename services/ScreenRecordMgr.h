// ScreenRecordMgr: the game's side of screen recording: it starts a recording on the
// short-video bridge when the device can record, keeps the path of the last finished one, and
// shares that video to the platform's app with the game's name, its client key and a link that
// opens the game's mini program there. The client key and the platform's second key are
// settings of the build ("shortVideo" section, "clientKey" and "platformKey"); the link carries
// the device id, so it is never logged. Nothing in this game records or shares yet.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "foundation/Singleton.h"

class ScreenRecordMgr : public Singleton<ScreenRecordMgr> {
public:
    static constexpr const char* kAppName = "Tarrowmark游戏站";
    // The mini-program link: this, then the client key, the platform key and the device id.
    static constexpr const char* kDeepLinkBase = "minigame://launch?";

    // Reads "clientKey" and "platformKey" of the "shortVideo" section (18 ASCII letters and
    // digits each). False with `error` naming the setting, never its value; the manager is then
    // left as it was.
    bool ReadShareSettings(const nlohmann::json& settings, std::string& error);

    // False (with a log) when the device cannot record; else starts the recording.
    bool StartRecord();
    void OnRecordFinish(const std::string& path);
    void OnRecordFail(int code, const std::string& msg);
    // Shares the last finished recording; without one logs "录制失败，无法分享！".
    void ShareLastVideo();
    void OnShareSucceed(bool isSucceed);
    void OnShareFail(int code, const std::string& msg);

    // The mini-program link of the keys and the device id (empty without the keys).
    std::string DeepLink() const;

    std::string m_LastPath;
    bool m_IsRecordSucceed = false;
    std::string clientKey;
    std::string platformKey;
};
