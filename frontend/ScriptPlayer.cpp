/*
 * Advance is the per-frame entry: it moves the driver on, then plays due events in script order,
 * sending waits to StartWait and the rest to Apply. While a wait is pending, StillWaiting stops
 * that loop; when it ends, it sets the shift that Advance adds to the written times of later
 * events. Failures from either path are logged and counted without stopping the script.
 */
#include "frontend/ScriptPlayer.h"

#include <cstdio>

#include "engine/log/Log.h"

namespace eng::frontend {

namespace {
// A little slack so that an event at 0.5 s is due in the frame that starts at 30/60 s.
constexpr double kSlack = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(InputScript script, std::string name, InputDriver& driver, ScreenshotFn screenshot)
    : m_script(std::move(script)),
      m_name(std::move(name)),
      m_driver(driver),
      m_screenshot(std::move(screenshot)) {}

void ScriptPlayer::Advance(double time) {
    m_driver.Update(time);
    const auto& events = m_script.Events();
    // StillWaiting must come first, since ending a wait changes m_shift, which the due test then
    // reads. Several events can play in one call, and a wait started here is tested again at once.
    while (!StillWaiting(time) && m_next < events.size() && events[m_next].time + m_shift <= time + kSlack) {
        const ScriptEvent& e = events[m_next++];
        if (e.action == ScriptEvent::Action::Wait)
            StartWait(e, time);
        else
            Apply(e, time);
    }
}

void ScriptPlayer::StartWait(const ScriptEvent& e, double time) {
    // An object already active costs no time: the script runs on as written.
    if (m_driver.FindObject(e.path)) return;
    m_waiting = true;
    // The index is found by pointer difference, so e must be an element of the script's own event
    // list, not a copy.
    m_wait = size_t(&e - m_script.Events().data());
    // The limit runs from the frame that starts the wait, not from its written time.
    m_waitDeadline = time + e.seconds;
}

bool ScriptPlayer::StillWaiting(double time) {
    if (!m_waiting) return false;
    const ScriptEvent& w = m_script.Events()[m_wait];
    const bool found = m_driver.FindObject(w.path) != nullptr;
    // The lookup comes before the deadline, so an object found on the last frame still counts as
    // success.
    if (!found && time + kSlack < m_waitDeadline) return true;
    if (!found) {
        ++m_failures;
        char limit[32];
        std::snprintf(limit, sizeof limit, "%g", w.seconds);
        Log::Error(m_name + ":" + std::to_string(w.line) + ": wait: no active object at " + w.path +
                   " after " + limit + " s; the script goes on");
    }
    // The later events count from now.
    m_shift = time - w.time;
    m_waiting = false;
    return false;
}

void ScriptPlayer::Apply(const ScriptEvent& e, double time) {
    using A = ScriptEvent::Action;
    std::string error;
    bool ok = true;
    switch (e.action) {
        case A::TapPoint:
            m_driver.Tap(m_driver.ReferenceToScreen(e.point));
            break;
        case A::TapPath:
            ok = m_driver.TapPath(e.path, &error);
            break;
        case A::Down:
            m_driver.Down(m_driver.ReferenceToScreen(e.point));
            break;
        case A::Move:
            m_driver.Move(m_driver.ReferenceToScreen(e.point));
            break;
        case A::Up:
            m_driver.Up(m_driver.ReferenceToScreen(e.point));
            break;
        case A::Drag:
            ok = m_driver.Drag(e.path, e.path2, e.seconds, time, &error);
            break;
        case A::Focus:
            m_driver.Focus(e.on);
            break;
        case A::Pause:
            m_driver.Pause();
            break;
        case A::Resume:
            m_driver.Resume();
            break;
        case A::Clock:
            ok = m_driver.AdvanceClock(e.seconds);
            if (!ok) error = "the clock cannot be moved";
            break;
        case A::Screenshot:
            // An empty callback is tested before the call and counts as a failed screenshot;
            // calling it would throw.
            ok = m_screenshot && m_screenshot(e.file);
            if (!ok) error = "cannot write screenshot " + e.file;
            break;
        case A::Quit:
            m_driver.Quit();
            break;
        case A::Wait:  // played by Advance
            break;
        case A::Type:
            m_driver.Type(e.text);
            break;
        case A::Backspace:
            m_driver.Backspace();
            break;
        case A::Enter:
            m_driver.Enter();
            break;
        case A::Key:
            m_driver.Key(e.key, e.on);
            break;
    }
    if (!ok) {
        ++m_failures;
        Log::Error(m_name + ":" + std::to_string(e.line) + ": " + error);
    }
}

}  // namespace eng::frontend
