/*
 * Turns scripted actions into pointer, text, key and application calls on the runtime and its
 * modules. A tap or drag presses at once, records its target and phase, and leaves the rest to
 * later calls of Update. One such gesture runs at a time: Tap, Drag and Quit first bring an
 * unfinished one to its end. Paths are resolved to screen points when the gesture starts, so a
 * drag keeps its end points even if the objects move meanwhile.
 */
#include "frontend/InputDriver.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace eng::frontend {

namespace {

// The tail must begin at a path separator: "btnShop" matches "btns/btnShop" but not
// "btns/xbtnShop". The length test keeps the subtractions below from wrapping around.
bool EndsWithPath(const std::string& path, std::string_view tail) {
    if (path.size() == tail.size()) return path == tail;
    if (path.size() < tail.size() + 1) return false;
    return path.compare(path.size() - tail.size(), tail.size(), tail) == 0 &&
           path[path.size() - tail.size() - 1] == '/';
}

// Searches depth first, testing an object before its children. An inactive object ends the search
// of its whole subtree.
GameObject* FirstActiveEndingWith(GameObject* go, std::string_view tail) {
    if (!go->ActiveInHierarchy()) return nullptr;
    if (EndsWithPath(go->Path(), tail)) return go;
    for (const auto& child : go->Children())
        if (GameObject* hit = FirstActiveEndingWith(child.get(), tail)) return hit;
    return nullptr;
}

}  // namespace

InputDriver::InputDriver(Runtime& runtime) : m_runtime(runtime) {}

GameObject* InputDriver::FindObject(std::string_view path) const {
    if (path.substr(0, 2) == "*/") {
        std::string_view tail = path.substr(2);
        if (tail.empty()) return nullptr;
        for (const auto& root : m_runtime.Roots())
            if (GameObject* hit = FirstActiveEndingWith(root.get(), tail)) return hit;
        return nullptr;
    }
    GameObject* go = m_runtime.FindPath(path);
    return go && go->ActiveInHierarchy() ? go : nullptr;
}

std::optional<glm::vec2> InputDriver::CentreOf(std::string_view path, std::string* error) const {
    GameObject* go = FindObject(path);
    if (!go) {
        if (error) *error = "no active object at " + std::string(path);
        return std::nullopt;
    }
    UiSystem& ui = m_runtime.Module<UiSystem>();
    // Must run before the rect is read, so that the centre comes from the current layout.
    ui.UpdateLayout();
    Rect2D r;
    if (!ui.ScreenRectOf(go, r)) {
        if (error) *error = std::string(path) + " is not a widget on a canvas";
        return std::nullopt;
    }
    return glm::vec2(r.x + r.w * 0.5f, r.y + r.h * 0.5f);
}

glm::vec2 InputDriver::ReferenceToScreen(glm::vec2 ref) const {
    return m_runtime.Module<UiSystem>().ReferenceToScreen(ref);
}

// Ends a gesture without waiting for its time. A drag still gets its move to the target before the
// release, so it ends where it was meant to.
void InputDriver::FinishGesture() {
    if (m_phase == Phase::Idle) return;
    if (m_phase == Phase::Dragging) Move(m_to);
    Up(m_to);
    m_phase = Phase::Idle;
}

void InputDriver::Tap(glm::vec2 screen) {
    FinishGesture();
    Down(screen);
    m_to = screen;
    m_phase = Phase::TapRelease;
}

bool InputDriver::TapPath(std::string_view path, std::string* error) {
    auto at = CentreOf(path, error);
    if (!at) return false;
    Tap(*at);
    return true;
}

bool InputDriver::Drag(std::string_view from, std::string_view to, double seconds, double now,
                       std::string* error) {
    // Both ends are resolved before the running gesture is touched, so a path that is not found
    // leaves that gesture as it was.
    auto a = CentreOf(from, error);
    if (!a) return false;
    auto b = CentreOf(to, error);
    if (!b) return false;
    FinishGesture();
    Down(*a);
    m_from = *a;
    m_to = *b;
    m_start = now;
    m_seconds = std::max(0.0, seconds);
    m_phase = Phase::Dragging;
    return true;
}

void InputDriver::Down(glm::vec2 screen) {
    m_runtime.Module<UiSystem>().PointerDown(kFinger, screen);
    m_pressed = true;
    m_last = screen;
}

void InputDriver::Move(glm::vec2 screen) {
    m_runtime.Module<UiSystem>().PointerMove(kFinger, screen);
    m_last = screen;
}

void InputDriver::Up(glm::vec2 screen) {
    m_runtime.Module<UiSystem>().PointerUp(kFinger, screen);
    m_pressed = false;
    m_last = screen;
}

void InputDriver::Update(double now) {
    switch (m_phase) {
        case Phase::Idle:
            break;
        case Phase::TapRelease:
            Up(m_to);
            m_phase = Phase::Idle;
            break;
        case Phase::Dragging: {
            // The first frame after the press moves already; the last one reaches the target
            // and releases in the frame after it.
            double t = m_seconds <= 0 ? 1.0 : std::clamp((now - m_start) / m_seconds, 0.0, 1.0);
            // The end point exactly: from + (to - from) * 1 can miss `to` by a rounding step.
            glm::vec2 p = t >= 1.0 ? m_to : m_from + (m_to - m_from) * float(t);
            // The release needs m_last to be at the target already. A drag over 0 seconds between
            // two different points moves there in the first Update and releases in the second.
            // Over 2 seconds from x 100 to x 300, a call 0.5 seconds in gives t = 0.25 and x 150.
            if (t >= 1.0 && m_last == m_to) {
                Up(m_to);
                m_phase = Phase::Idle;
            } else {
                Move(p);
            }
            break;
        }
    }
}

void InputDriver::Type(const std::string& utf8) {
    m_runtime.Module<UiSystem>().TypeText(utf8);
}
void InputDriver::Backspace() {
    m_runtime.Module<UiSystem>().KeyBackspace();
}
void InputDriver::Enter() {
    m_runtime.Module<UiSystem>().KeySubmit();
}

void InputDriver::Key(eng::Key key, bool down) {
    Keyboard& keyboard = m_runtime.Module<Keyboard>();
    if (down)
        keyboard.KeyDown(key);
    else
        keyboard.KeyUp(key);
}

void InputDriver::Focus(bool focused) {
    m_runtime.SendFocus(focused);
}
void InputDriver::Pause() {
    m_runtime.SendPause(true);
}
void InputDriver::Resume() {
    m_runtime.SendPause(false);
}

bool InputDriver::AdvanceClock(double seconds) {
    LocalClock& clock = m_runtime.Clock();
    // The clock is told apart by its concrete type; one that is neither of the two is logged and
    // left alone.
    if (auto* manual = dynamic_cast<ManualClock*>(&clock)) {
        manual->Advance(seconds);
        return true;
    }
    if (auto* system = dynamic_cast<SystemClock*>(&clock)) {
        system->Advance(seconds);
        return true;
    }
    Log::Error("the local clock of this run cannot be moved forward");
    return false;
}

void InputDriver::Quit() {
    // Releases a pointer still held by a tap or drag before the quit is requested.
    FinishGesture();
    m_runtime.RequestQuit();
}

}  // namespace eng::frontend
