// Keyboard state of one runtime (`runtime.Module<eng::Keyboard>()`): which keys are held, and
// which went down or up in the current frame.
//
// The back end (the window's key events, scripted input) queues key downs and ups between frames;
// the Input phase of the next frame applies them in order and the frame's components read the
// result: a key pressed and released before one frame counts as pressed and as released in that
// frame (and is not held after it), so a quick tap is never lost at a fixed step. A repeated down
// of a held key, or an up of a key that is not held, changes nothing. Losing the application's
// focus drops every held key and queued event without reporting releases: keys let go while
// another window had the focus are never seen, and a key held then must not stay held.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {

class Runtime;

enum class Key : std::uint8_t {
    // clang-format off
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Up, Down, Left, Right, Escape, Enter, Space, Tab, Backspace,
    // clang-format on
    Count
};

// The name of a key: "A".."Z", "0".."9", "F1".."F12", "Up", "Down", "Left", "Right", "Escape",
// "Enter", "Space", "Tab", "Backspace".
std::string_view KeyName(Key key);
// The key of a name as KeyName gives it, in any letter case; nothing for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

class Keyboard {
public:
    explicit Keyboard(Runtime& runtime);
    ~Keyboard();
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    // The current runtime's keyboard (null when there is no runtime).
    static Keyboard* Current();

    // Key events from the back end, applied in the next Input phase.
    void KeyDown(Key key);
    void KeyUp(Key key);
    // No key held, no edge this frame, nothing queued (the application lost its focus).
    void ReleaseAll();
    // Starts a frame: the last frame's edges are dropped and the queued events applied (the
    // Input phase does this).
    void ProcessInput();

    // The current frame's state.
    bool IsHeld(Key key) const { return Valid(key) && m_held[std::size_t(key)]; }
    bool WasPressed(Key key) const { return Valid(key) && m_pressed[std::size_t(key)]; }
    bool WasReleased(Key key) const { return Valid(key) && m_released[std::size_t(key)]; }

private:
    static constexpr std::size_t kCount = std::size_t(Key::Count);
    static bool Valid(Key key) { return std::size_t(key) < kCount; }

    Runtime& m_runtime;
    int m_systemId = 0;
    std::array<bool, kCount> m_held{}, m_pressed{}, m_released{};
    std::vector<std::pair<Key, bool>> m_queue;  // key, down
};

}  // namespace eng
