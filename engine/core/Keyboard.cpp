// The keyboard state (see Keyboard.h).
#include "engine/core/Keyboard.h"

#include <cctype>
#include <string>

#include "engine/core/Runtime.h"

namespace eng {

namespace {

constexpr std::string_view kNamed[] = {"Up",    "Down",  "Left", "Right",    "Escape",
                                       "Enter", "Space", "Tab",  "Backspace"};
// The names must follow the enum's order from Up onwards; this compares only the counts, so a
// swapped pair would still compile.
static_assert(std::size(kNamed) == std::size_t(Key::Count) - std::size_t(Key::Up));

// "A".."Z", "0".."9", "F1".."F12", then the named keys, by key.
const std::array<std::string, std::size_t(Key::Count)>& Names() {
    // Built once on first use and never changed, so the views that KeyName returns stay valid.
    static const std::array<std::string, std::size_t(Key::Count)> names = [] {
        std::array<std::string, std::size_t(Key::Count)> n;
        for (int i = 0; i < 26; ++i) n[std::size_t(Key::A) + std::size_t(i)] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            n[std::size_t(Key::Digit0) + std::size_t(i)] = std::string(1, char('0' + i));
        for (int i = 0; i < 12; ++i) n[std::size_t(Key::F1) + std::size_t(i)] = "F" + std::to_string(i + 1);
        for (std::size_t i = 0; i < std::size(kNamed); ++i) n[std::size_t(Key::Up) + i] = kNamed[i];
        return n;
    }();
    return names;
}

bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

std::string_view KeyName(Key key) {
    // Key::Count and larger values give an empty view instead of an index past the array.
    return std::size_t(key) < std::size_t(Key::Count) ? std::string_view(Names()[std::size_t(key)])
                                                      : std::string_view();
}

std::optional<Key> KeyFromName(std::string_view name) {
    const auto& names = Names();
    // The array position equals the enum value, so "f1", found at 36, becomes Key::F1.
    for (std::size_t i = 0; i < names.size(); ++i)
        if (SameLetters(names[i], name)) return Key(i);
    return std::nullopt;
}

Keyboard::Keyboard(Runtime& runtime) : m_runtime(runtime) {
    m_systemId = runtime.AddSystem(FramePhase::Input, [this](float) { ProcessInput(); });
}

Keyboard::~Keyboard() {
    // The system's lambda captures this keyboard and must not outlive it.
    m_runtime.RemoveSystem(m_systemId);
}

Keyboard* Keyboard::Current() {
    Runtime* r = Runtime::Current();
    return r ? &r->Module<Keyboard>() : nullptr;
}

void Keyboard::KeyDown(Key key) {
    // Only queued: IsHeld does not change until ProcessInput runs.
    if (Valid(key)) m_queue.emplace_back(key, true);
}

void Keyboard::KeyUp(Key key) {
    if (Valid(key)) m_queue.emplace_back(key, false);
}

void Keyboard::ReleaseAll() {
    m_held.fill(false);
    m_pressed.fill(false);
    m_released.fill(false);
    // The queue goes too, or a key down from before this call would be held in the next frame.
    m_queue.clear();
}

void Keyboard::ProcessInput() {
    m_pressed.fill(false);
    m_released.fill(false);
    for (const auto& [key, down] : m_queue) {
        const std::size_t i = std::size_t(key);
        // Compares with the state left by earlier events of the same queue: down, down, up on a
        // free key sets m_held, skips the repeat, then clears it, leaving pressed and released
        // both true.
        if (down == m_held[i]) continue;  // a repeat, or the up of a key not held
        m_held[i] = down;
        (down ? m_pressed : m_released)[i] = true;
    }
    m_queue.clear();
}

}  // namespace eng
