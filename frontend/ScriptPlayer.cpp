#include "frontend/ScriptPlayer.h"

#include "engine/log/Log.h"

namespace eng::frontend {

ScriptPlayer::ScriptPlayer(InputScript script, std::string name, InputDriver& driver, ScreenshotFn screenshot)
    : m_script(std::move(script)),
      m_name(std::move(name)),
      m_driver(driver),
      m_screenshot(std::move(screenshot)) {}

void ScriptPlayer::Advance(double time) {
    m_driver.Update(time);
    // A little slack so that an event at 0.5 s is due in the frame that starts at 30/60 s.
    constexpr double kSlack = 1e-6;
    const auto& events = m_script.Events();
    while (m_next < events.size() && events[m_next].time <= time + kSlack) Apply(events[m_next++], time);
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
            ok = m_screenshot && m_screenshot(e.file);
            if (!ok) error = "cannot write screenshot " + e.file;
            break;
        case A::Quit:
            m_driver.Quit();
            break;
    }
    if (!ok) {
        ++m_failures;
        Log::Error(m_name + ":" + std::to_string(e.line) + ": " + error);
    }
}

}  // namespace eng::frontend
