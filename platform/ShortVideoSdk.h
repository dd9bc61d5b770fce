// ShortVideoSdk: the short-video platform's SDK: it records the screen (start, pause, resume,
// stop), shares pictures or a recorded video to the platform's app, and says whether the device
// can record and where it keeps its videos. It answers through texts, as the phone side does:
// a share's outcome ("true"/"false": whether the player stayed in the platform's app), a share
// failure and a record failure ("code" + split character + "message"), a saved video and a
// finished recording (the path). The texts are queued and handed out by Pump(), which the owner
// calls once a frame, so no callback runs inside the call that caused it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace plat {

// What the platform's app shows beside a share: the sharing app's name and description, its id
// on the platform and the link that opens it.
struct ShareApp {
    std::string name;
    std::string description;
    std::string id;
    std::string url;
};

struct ShortVideoCallbacks {
    std::function<void(const std::string&)> shareSuccess;
    std::function<void(const std::string&)> shareFail;
    std::function<void(const std::string&)> videoSave;
    std::function<void(const std::string&)> recordFail;
    std::function<void(const std::string&)> recordFinish;
};

class ShortVideoSdk {
public:
    virtual ~ShortVideoSdk() = default;

    // The receivers of the SDK's texts and the character that splits their fields.
    void SetCallbacks(char splitSignal, ShortVideoCallbacks callbacks);
    void ClearCallbacks() { m_callbacks = {}; }

    virtual void StartRecord() = 0;
    virtual void PauseRecord() = 0;
    virtual void ResumeRecord() = 0;
    virtual void StopRecord() = 0;
    virtual bool CanRecord() const = 0;
    // The folder the platform keeps its videos in (empty when there is none).
    virtual std::string GetVideoDir() const = 0;
    virtual void SharePictures(const std::vector<std::string>& paths, const ShareApp& app) = 0;
    virtual void ShareVideo(const std::string& path, const ShareApp& app) = 0;

    // Hands the queued texts to their receivers, in order; texts queued meanwhile wait for the
    // next call.
    void Pump();

protected:
    using Receiver = std::function<void(const std::string&)> ShortVideoCallbacks::*;
    void Queue(Receiver receiver, std::string text);
    // "code" + split character + "message".
    std::string Fields(int code, const std::string& message) const;

private:
    char m_split = '|';
    ShortVideoCallbacks m_callbacks;
    std::deque<std::pair<Receiver, std::string>> m_queue;
};

// The desktop and headless builds have no short-video platform: the device cannot record, there
// is no video folder, and every record or share request fails with kUnsupported.
class DesktopShortVideo : public ShortVideoSdk {
public:
    static constexpr int kUnsupported = -100;
    static constexpr const char* kRecordMessage = "screen recording is not available on this platform";
    static constexpr const char* kShareMessage = "short-video sharing is not available on this platform";

    void StartRecord() override { FailRecord(); }
    void PauseRecord() override { FailRecord(); }
    void ResumeRecord() override { FailRecord(); }
    void StopRecord() override { FailRecord(); }
    bool CanRecord() const override { return false; }
    std::string GetVideoDir() const override { return {}; }
    void SharePictures(const std::vector<std::string>&, const ShareApp&) override { FailShare(); }
    void ShareVideo(const std::string&, const ShareApp&) override { FailShare(); }

private:
    void FailRecord();
    void FailShare();
};

// The test double: every call is recorded, nothing answers until the test sends a text.
class ScriptedShortVideo : public ShortVideoSdk {
public:
    struct Share {
        std::vector<std::string> paths;  // one path for a video
        bool video = false;
        ShareApp app;
    };

    void StartRecord() override { calls.push_back("StartRecord"); }
    void PauseRecord() override { calls.push_back("PauseRecord"); }
    void ResumeRecord() override { calls.push_back("ResumeRecord"); }
    void StopRecord() override { calls.push_back("StopRecord"); }
    bool CanRecord() const override { return canRecord; }
    std::string GetVideoDir() const override { return videoDir; }
    void SharePictures(const std::vector<std::string>& paths, const ShareApp& app) override;
    void ShareVideo(const std::string& path, const ShareApp& app) override;

    // Test controls: texts as the platform sends them, handed out at the next Pump().
    void SendShareSuccess(const std::string& text) { Queue(&ShortVideoCallbacks::shareSuccess, text); }
    void SendShareFail(const std::string& text) { Queue(&ShortVideoCallbacks::shareFail, text); }
    void SendVideoSave(const std::string& text) { Queue(&ShortVideoCallbacks::videoSave, text); }
    void SendRecordFail(const std::string& text) { Queue(&ShortVideoCallbacks::recordFail, text); }
    void SendRecordFinish(const std::string& text) { Queue(&ShortVideoCallbacks::recordFinish, text); }

    bool canRecord = true;
    std::string videoDir = "/sdcard/ShortVideo";
    std::vector<std::string> calls;
    std::vector<Share> shares;
};

}  // namespace plat
