// The short-video SDK's text queue, its desktop stand-in and its test double.
#include "platform/ShortVideoSdk.h"

#include <utility>

namespace plat {

void ShortVideoSdk::SetCallbacks(char splitSignal, ShortVideoCallbacks callbacks) {
    m_split = splitSignal;
    m_callbacks = std::move(callbacks);
}

void ShortVideoSdk::Queue(Receiver receiver, std::string text) {
    m_queue.emplace_back(receiver, std::move(text));
}

std::string ShortVideoSdk::Fields(int code, const std::string& message) const {
    return std::to_string(code) + m_split + message;
}

void ShortVideoSdk::Pump() {
    if (m_queue.empty()) return;  // an empty deque still allocates: nothing to hand out most frames
    std::deque<std::pair<Receiver, std::string>> now;
    now.swap(m_queue);
    for (const auto& [receiver, text] : now) {
        const auto call = m_callbacks.*receiver;  // a receiver may clear them
        if (call) call(text);
    }
}

void DesktopShortVideo::FailRecord() {
    Queue(&ShortVideoCallbacks::recordFail, Fields(kUnsupported, kRecordMessage));
}

void DesktopShortVideo::FailShare() {
    Queue(&ShortVideoCallbacks::shareFail, Fields(kUnsupported, kShareMessage));
}

void ScriptedShortVideo::SharePictures(const std::vector<std::string>& paths, const ShareApp& app) {
    calls.push_back("SharePictures");
    shares.push_back({paths, false, app});
}

void ScriptedShortVideo::ShareVideo(const std::string& path, const ShareApp& app) {
    calls.push_back("ShareVideo");
    shares.push_back({{path}, true, app});
}

}  // namespace plat
