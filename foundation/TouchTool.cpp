// Press, release and click from the pointer's edges (see TouchTool.h).
#include "foundation/TouchTool.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "foundation/Context.h"

namespace {

// The context's handle to the one TouchTool.
struct TouchToolHandle {
    // The reference may come back null, or point to a tool already asked to be destroyed, so
    // GetInstance tests for both.
    eng::Ref<TouchTool> ref;
};
eng::Ref<TouchTool>& Handle() {
    return Context::Of<TouchToolHandle>().ref;
}

// The pointer's edges since the tool's last update, per runtime.
struct TouchInput {
    // Counts the edges every input driver reports to the UI system (window, scripted input).
    explicit TouchInput(eng::Runtime& rt) {
        // The listener keeps this object's address, so the object must stay in place for as long
        // as the UI system can call it.
        rt.Module<eng::UiSystem>().AddPointerEdgeListener([this](int, bool down) {
            if (down) {
                ++downs;
                held = true;
            } else {
                ++ups;
                held = false;
            }
        });
    }
    int downs = 0;
    int ups = 0;
    bool held = false;
};

TouchInput* Input() {
    eng::Runtime* rt = eng::Runtime::Current();
    return rt ? &rt->Module<TouchInput>() : nullptr;
}

eng::GameObject* HostObject() {
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return nullptr;
    if (eng::GameObject* host = rt->FindRoot("GameInit")) return host;
    eng::GameObject* own = eng::GameObject::Create("TouchTool");
    own->SetSurvivesSceneLoad(true);
    return own;
}

}  // namespace

TouchTool* TouchTool::GetInstance() {
    // A tool whose destruction was asked for counts as missing, although the handle still points
    // to it.
    if (TouchTool* t = Handle().Get(); t && !t->IsDestroyRequested()) return t;
    eng::Runtime* rt = eng::Runtime::Current();
    if (!rt) return nullptr;
    if (TouchTool* t = rt->FindFirst<TouchTool>(true)) {
        Handle() = t;
        return t;
    }
    eng::GameObject* host = HostObject();
    return host ? host->AddComponent<TouchTool>() : nullptr;
}

void TouchTool::ResetForTests() {
    if (auto* h = Context::FindOf<TouchToolHandle>()) h->ref.Reset();
}

void TouchTool::PointerDown() {
    if (TouchInput* in = Input()) {
        // Adds to the same counter as the listener in TouchInput. Update only asks whether the
        // count is above zero, so an edge counted twice still gives one press.
        ++in->downs;
        in->held = true;
    }
}

void TouchTool::PointerUp() {
    if (TouchInput* in = Input()) {
        ++in->ups;
        in->held = false;
    }
}

bool TouchTool::IsTouching() {
    TouchInput* in = Input();
    return in && in->held;
}

void TouchTool::SetDelegete(Callback click, Callback press, Callback release) {
    onClick = std::move(click);
    onPress = std::move(press);
    onRelease = std::move(release);
}

void TouchTool::OnCreated() {
    if (!Handle().Get()) Handle() = this;
}

void TouchTool::OnDestroyed() {
    // Comparing with this keeps the end of a second tool from clearing the handle to the first.
    if (auto* h = Context::FindOf<TouchToolHandle>(); h && h->ref.Get() == this) h->ref.Reset();
}

void TouchTool::Update() {
    TouchInput* in = Input();
    if (!in) return;
    const int downs = in->downs;
    const int ups = in->ups;
    // Both counters are emptied before the callbacks run, so an edge reported from within a
    // callback waits for the next update.
    in->downs = 0;
    in->ups = 0;
    if (downs > 0) {
        if (!isPress) {
            isPress = true;
            // The callback is copied before the call, so a handler may replace it through
            // SetDelegete while it runs.
            if (auto cb = onPress) cb();
        }
        m_fCurTime += eng::Time::DeltaTime();
    }
    // A quick tap with downs 1 and ups 1 goes through both branches in one update, press before
    // release. An up edge with no press before it is dropped.
    if (ups > 0 && isPress) {
        isPress = false;
        if (auto cb = onRelease) cb();
        if (m_fCurTime < m_fClickTime)
            if (auto cb = onClick) cb();
        m_fCurTime = 0;
    }
}
