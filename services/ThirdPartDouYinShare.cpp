// The short-video bridge (see ThirdPartDouYinShare.h).
#include "services/ThirdPartDouYinShare.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "foundation/Context.h"
#include "platform/ShortVideoSdk.h"
#include "services/AdSdks.h"

namespace {

struct BridgeState {
    eng::Ref<ThirdPartDouYinShare> instance;
};

eng::Ref<ThirdPartDouYinShare>& Instance() {
    return Context::Of<BridgeState>().instance;
}

// Gives the name used in the log line when there is no SDK. Finish leaves the switch and shares
// the last return, which also gives the function a result for a value outside the enum.
const char* SdkMethod(RecordType type) {
    switch (type) {
        case RecordType::Start:
            return "StartRecord";
        case RecordType::Pause:
            return "PauseRecord";
        case RecordType::Resume:
            return "ResumeRecord";
        case RecordType::Finish:
            break;
    }
    return "StopRecord";
}

}  // namespace

// Relies on OnCreated to fill the handle while Init adds the component; the handle is read again
// afterwards rather than taken from Init.
ThirdPartDouYinShare* ThirdPartDouYinShare::GetInstance() {
    if (!Instance()) Init();
    return Instance().Get();
}

void ThirdPartDouYinShare::Init() {
    if (Instance()) return;
    eng::GameObject* go = eng::GameObject::Create("ThirdPartDouYinShare");
    go->SetSurvivesSceneLoad(true);
    go->AddComponent<ThirdPartDouYinShare>();
}

void ThirdPartDouYinShare::OnCreated() {
    Instance() = this;
}

void ThirdPartDouYinShare::OnDestroyed() {
    // The SDK may outlive this component, so its callbacks are taken back. The weak pointer gives
    // nothing when the SDK has gone first, and then there is nothing to clear.
    if (auto sdk = m_bound.lock()) sdk->ClearCallbacks();
    if (Instance() == this) Instance().Reset();
}

void ThirdPartDouYinShare::Update() {
    // Sdk() is asked every frame, so an SDK placed in the slot later, or exchanged for another,
    // gets its callbacks from here without a separate call.
    if (plat::ShortVideoSdk* sdk = Sdk()) sdk->Pump();
}

// The returned pointer owns nothing: the local shared_ptr ends with this call, and the slot in
// AdSdks is what keeps the SDK alive. Use it at once and do not store it across frames.
plat::ShortVideoSdk* ThirdPartDouYinShare::Sdk() {
    const AdSdks* sdks = Context::FindOf<AdSdks>();
    const std::shared_ptr<plat::ShortVideoSdk> sdk = sdks ? sdks->shortVideo : nullptr;
    if (!sdk) return nullptr;
    // An expired or never set m_bound locks to null, which differs from the present SDK, so the
    // first use and a replaced SDK both bind; the same SDK is not bound again.
    if (m_bound.lock() != sdk) {
        m_bound = sdk;
        eng::Ref<ThirdPartDouYinShare> self(this);
        // Turns a member function into a text callback that looks the bridge up at each answer and
        // drops the answer when it is gone.
        auto to = [self](void (ThirdPartDouYinShare::*answer)(const std::string&)) {
            return [self, answer](const std::string& text) {
                if (ThirdPartDouYinShare* bridge = self.Get()) (bridge->*answer)(text);
            };
        };
        // The five receivers are passed by position and share one signature, so the compiler would
        // accept two of them swapped. Keep their order in step with the callback structure of the
        // SDK.
        sdk->SetCallbacks(SplitSignal,
                          {to(&ThirdPartDouYinShare::ShareSuccess), to(&ThirdPartDouYinShare::ShareFail),
                           to(&ThirdPartDouYinShare::VideoSave), to(&ThirdPartDouYinShare::RecordFail),
                           to(&ThirdPartDouYinShare::RecordFinish)});
    }
    return sdk.get();
}

// A refusal returns before the write at the end, so *next changes only when the step is allowed.
// From Pause, for example, Resume leads to Running, while Finish is refused and leaves *next as it
// was.
bool ThirdPartDouYinShare::Allows(RecordState state, RecordType type, RecordState* next) {
    RecordState to = state;
    switch (type) {
        case RecordType::Start:
            if (state != RecordState::Invail && state != RecordState::Finish) return false;
            to = RecordState::Running;
            break;
        case RecordType::Pause:
            if (state != RecordState::Running) return false;
            to = RecordState::Pause;
            break;
        case RecordType::Resume:
            if (state != RecordState::Pause) return false;
            to = RecordState::Running;
            break;
        case RecordType::Finish:
            if (state != RecordState::Running) return false;
            to = RecordState::Finish;
            break;
    }
    if (next) *next = to;
    return true;
}

void ThirdPartDouYinShare::Record(RecordType type, PathAction finish, FailAction fail) {
    RecordState next = m_RecordState;
    // The state is tested before the SDK, so a step out of order reports -1 even where no SDK
    // exists.
    if (!Allows(m_RecordState, type, &next)) {
        if (fail) fail(-1, "RecordType Invail");
        return;
    }
    plat::ShortVideoSdk* sdk = Sdk();
    if (!sdk) {
        eng::Log::Warn(std::string("short video: ") + SdkMethod(type) + " without an SDK");
        if (fail) fail(kNoSdk, kNoSdkMessage);
        return;
    }
    // Only Start stores its callbacks, and they serve the whole recording. For the other types,
    // finish is ignored and fail is used only for the refusals above.
    if (type == RecordType::Start) {
        m_RecordFinishAction = std::move(finish);
        m_RecordFailAction = std::move(fail);
    }
    // The state moves before the SDK is called, so an answer delivered during the call, such as a
    // failure that sets Invail, is not overwritten.
    m_RecordState = next;
    switch (type) {
        case RecordType::Start:
            sdk->StartRecord();
            break;
        case RecordType::Pause:
            sdk->PauseRecord();
            break;
        case RecordType::Resume:
            sdk->ResumeRecord();
            break;
        case RecordType::Finish:
            sdk->StopRecord();
            break;
    }
}

plat::ShortVideoSdk* ThirdPartDouYinShare::BeginShare(ShareSuccessAction success, FailAction fail,
                                                      const char* method) {
    // Picture and video shares use the same pair of members, so a new share replaces the callbacks
    // of the one before. They are stored before the SDK is looked up because the failure below is
    // reported through the member.
    m_ShareSuccessAction = std::move(success);
    m_ShareFailAction = std::move(fail);
    plat::ShortVideoSdk* sdk = Sdk();
    if (!sdk) {
        eng::Log::Warn(std::string("short video: ") + method + " without an SDK");
        if (m_ShareFailAction) m_ShareFailAction(kNoSdk, kNoSdkMessage);
    }
    return sdk;
}

void ThirdPartDouYinShare::SharePicToDouYin(const std::vector<std::string>& paths, ShareSuccessAction success,
                                            FailAction fail, const std::string& appName,
                                            const std::string& appDesc, const std::string& appId,
                                            const std::string& appUrl) {
    if (plat::ShortVideoSdk* sdk = BeginShare(std::move(success), std::move(fail), "DouYinSharePic"))
        sdk->SharePictures(paths, {appName, appDesc, appId, appUrl});
}

void ThirdPartDouYinShare::ShareVideoToDouYin(const std::string& path, ShareSuccessAction success,
                                              FailAction fail, const std::string& appName,
                                              const std::string& appDesc, const std::string& appId,
                                              const std::string& appUrl) {
    if (plat::ShortVideoSdk* sdk = BeginShare(std::move(success), std::move(fail), "DouYinShareVideo"))
        sdk->ShareVideo(path, {appName, appDesc, appId, appUrl});
}

bool ThirdPartDouYinShare::IsCanRecord() {
    plat::ShortVideoSdk* sdk = Sdk();
    return sdk && sdk->CanRecord();
}

std::string ThirdPartDouYinShare::GetDouYinShareDir() {
    plat::ShortVideoSdk* sdk = Sdk();
    return sdk ? sdk->GetVideoDir() : std::string();
}

// Cuts at the first separator only: "12|no net|x" gives 12 and "no net|x". An empty code ("|x"),
// trailing letters ("12a|x") or a number too large for int give -1 with the whole text, separator
// included.
std::pair<int, std::string> ThirdPartDouYinShare::SplitFailure(const std::string& text) {
    const std::size_t at = text.find(SplitSignal);
    if (at != std::string::npos && at > 0) {
        int code = 0;
        const char* end = text.data() + at;
        const auto [ptr, ec] = std::from_chars(text.data(), end, code);
        if (ec == std::errc() && ptr == end) return {code, text.substr(at + 1)};
    }
    return {-1, text};
}

// Accepts just the spellings "true", "True", "false" and "False". Another text, such as "1", is
// logged and the share callback is not called.
void ThirdPartDouYinShare::ShareSuccess(const std::string& text) {
    bool stayed = false;
    if (text == "true" || text == "True")
        stayed = true;
    else if (text != "false" && text != "False") {
        eng::Log::Warn("ShareSuccess: not a true/false answer");
        return;
    }
    if (m_ShareSuccessAction) m_ShareSuccessAction(stayed);
}

void ThirdPartDouYinShare::ShareFail(const std::string& text) {
    const auto [code, message] = SplitFailure(text);
    eng::Log::Info("ShareFail:" + std::to_string(code) + "," + message);
    if (m_ShareFailAction) m_ShareFailAction(code, message);
}

void ThirdPartDouYinShare::VideoSave(const std::string& text) {
    eng::Log::Info("VideoSave:" + text);
    // Paths are appended in the order of the answers, repeats included, and nothing in this class
    // empties the list.
    m_VideoSavePaths.push_back(text);
}

void ThirdPartDouYinShare::RecordFail(const std::string& text) {
    const auto [code, message] = SplitFailure(text);
    eng::Log::Info("RecordFail:" + std::to_string(code) + "," + message);
    // Set before the callback, so that the callback already sees a recording that is over.
    m_RecordState = RecordState::Invail;
    if (m_RecordFailAction) m_RecordFailAction(code, message);
}

void ThirdPartDouYinShare::RecordFinish(const std::string& text) {
    eng::Log::Info("RecordFinish:" + text);
    // After a StopRecord request the state is Finish already. The assignment matters when the SDK
    // ends the recording itself, which may also happen from Pause, a step that Allows refuses to
    // callers.
    m_RecordState = RecordState::Finish;
    if (m_RecordFinishAction) m_RecordFinishAction(text);
}
