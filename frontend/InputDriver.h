// The actions of scripted input, applied to a runtime and its UI: taps (at a point or at the
// centre of an object's rect), presses, moves, releases, drags between two objects over some
// seconds, typed text and the Backspace and Enter keys, keyboard keys down and up, application
// focus and pause, the local clock moved forward, and quit. Gestures span frames: a tap presses
// in one frame and releases in the next; a drag moves a little every frame. Call Update before
// each frame with the frame's time. Holds no SDL code.
#pragma once

#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Keyboard.h"

namespace eng {
class Runtime;
class GameObject;
class UiSystem;
}  // namespace eng

namespace eng::frontend {

class InputDriver {
public:
    static constexpr int kFinger = 0;  // scripted input uses the mouse's pointer

    explicit InputDriver(Runtime& runtime);

    // "A/B/C" from a root, or "*/B/C": the first active object whose path ends with "B/C".
    // Null when there is no such active object.
    GameObject* FindObject(std::string_view path) const;
    // The centre of an object's rect in screen pixels; nothing when it is not an active widget.
    std::optional<glm::vec2> CentreOf(std::string_view path, std::string* error = nullptr) const;

    // Gestures. Points are screen pixels; `ReferenceToScreen` converts script coordinates.
    void Tap(glm::vec2 screen);
    bool TapPath(std::string_view path, std::string* error = nullptr);
    bool Drag(std::string_view from, std::string_view to, double seconds, double now,
              std::string* error = nullptr);
    void Down(glm::vec2 screen);
    void Move(glm::vec2 screen);
    void Up(glm::vec2 screen);
    glm::vec2 ReferenceToScreen(glm::vec2 ref) const;
    // Text input for the selected text field, through the engine's text input.
    void Type(const std::string& utf8);
    void Backspace();
    void Enter();
    // A key of the keyboard pressed (down) or let go, applied in the next frame.
    void Key(eng::Key key, bool down);

    // Application events and the clock.
    void Focus(bool focused);
    void Pause();
    void Resume();
    // Moves the runtime's local clock forward; false when the clock cannot be moved.
    bool AdvanceClock(double seconds);
    void Quit();

    // Moves gestures in progress on to `now` (the start time of the coming frame).
    void Update(double now);
    // True while a tap or drag still has something to do.
    bool Busy() const { return m_phase != Phase::Idle; }

private:
    enum class Phase { Idle, TapRelease, Dragging };
    void FinishGesture();

    Runtime& m_runtime;
    Phase m_phase = Phase::Idle;
    glm::vec2 m_from{0.0f}, m_to{0.0f};
    double m_start = 0, m_seconds = 0;
    bool m_pressed = false;
    glm::vec2 m_last{0.0f};
};

}  // namespace eng::frontend
