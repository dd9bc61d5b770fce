// ThirdPartDouYinShare: the bridge to the short-video platform's SDK (AdSdks::shortVideo): screen
// recording through a small state machine, sharing pictures or a video to the platform's app,
// and the SDK's answers. It lives on its own object "ThirdPartDouYinShare", kept across scene
// loads, and hands the SDK's queued answers out once a frame. The start-up makes it; no feature
// of this game records or shares.
//
// Recording: Running allows Pause and Finish, Pause allows Resume, Invail and Finish allow only
// Start (which keeps the finish and fail callbacks). A refused request calls the fail callback
// with -1 and "RecordType Invail". A failure the SDK reports ends the recording (the state goes
// back to Invail, so it can be started again), and a recording the SDK finishes by itself is
// Finish.
//
// Without an SDK every call is a no-op; the calls with a fail callback call it with kNoSdk.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace plat {
class ShortVideoSdk;
}

enum class RecordType { Start, Pause, Resume, Finish };
enum class RecordState { Invail, Running, Pause, Finish };

class ThirdPartDouYinShare : public eng::Component {
public:
    using ShareSuccessAction = std::function<void(bool stayedInApp)>;
    using FailAction = std::function<void(int code, const std::string& message)>;
    using PathAction = std::function<void(const std::string& path)>;

    // Splits the fields of the SDK's answers ("code|message").
    static constexpr char SplitSignal = '|';
    static constexpr int kNoSdk = -2;
    static constexpr const char* kNoSdkMessage = "no short-video SDK on this platform";

    // The bridge, made by Init when missing.
    static ThirdPartDouYinShare* GetInstance();
    // Makes, once, the object "ThirdPartDouYinShare" (kept across scene loads) with the bridge.
    static void Init();

    // Whether `type` may follow `state`, and the state it leads to.
    static bool Allows(RecordState state, RecordType type, RecordState* next = nullptr);

    void Record(RecordType type, PathAction finish = {}, FailAction fail = {});
    void SharePicToDouYin(const std::vector<std::string>& paths, ShareSuccessAction success, FailAction fail,
                          const std::string& appName, const std::string& appDesc, const std::string& appId,
                          const std::string& appUrl);
    void ShareVideoToDouYin(const std::string& path, ShareSuccessAction success, FailAction fail,
                            const std::string& appName, const std::string& appDesc, const std::string& appId,
                            const std::string& appUrl);
    bool IsCanRecord();
    std::string GetDouYinShareDir();

    // The SDK's answers (texts, fields split at SplitSignal).
    void ShareSuccess(const std::string& text);  // "true" / "false"
    void ShareFail(const std::string& text);     // code, message
    void VideoSave(const std::string& text);     // path
    void RecordFail(const std::string& text);    // code, message
    void RecordFinish(const std::string& text);  // path

    // "code|message" as a code and a message; a text without a whole-number code gives -1 and
    // the whole text.
    static std::pair<int, std::string> SplitFailure(const std::string& text);

    RecordState m_RecordState = RecordState::Invail;
    ShareSuccessAction m_ShareSuccessAction;
    FailAction m_ShareFailAction;
    PathAction m_RecordFinishAction;
    FailAction m_RecordFailAction;
    std::vector<std::string> m_VideoSavePaths;

    void OnCreated() override;
    void Update() override;
    void OnDestroyed() override;

private:
    // The SDK of the slot, with this bridge as the receiver of its answers; null when absent.
    plat::ShortVideoSdk* Sdk();
    // Keeps a share's callbacks; without an SDK reports the failure and gives null.
    plat::ShortVideoSdk* BeginShare(ShareSuccessAction success, FailAction fail, const char* method);

    std::weak_ptr<plat::ShortVideoSdk> m_bound;
};
