// Plays an input script on a runtime: before each frame, Advance(time) carries on the gestures
// in progress and applies every event that is due. Events that cannot be carried out (a path
// that names no active widget, a screenshot that cannot be written) are logged with their line
// and counted, and the run goes on. Holds no SDL code.
#pragma once

#include <functional>
#include <string>

#include "frontend/InputDriver.h"
#include "frontend/InputScript.h"

namespace eng::frontend {

class ScriptPlayer {
public:
    // Writes a screenshot of the current frame; false when it could not.
    using ScreenshotFn = std::function<bool(const std::string& file)>;

    ScriptPlayer(InputScript script, std::string name, InputDriver& driver, ScreenshotFn screenshot);

    // Call before the frame that starts at `time` (seconds since the start of the run).
    void Advance(double time);
    bool Finished() const { return m_next >= m_script.Events().size() && !m_driver.Busy(); }
    // Events that failed so far.
    int Failures() const { return m_failures; }
    const InputScript& Script() const { return m_script; }

private:
    void Apply(const ScriptEvent& e, double time);

    InputScript m_script;
    std::string m_name;
    InputDriver& m_driver;
    ScreenshotFn m_screenshot;
    size_t m_next = 0;
    int m_failures = 0;
};

}  // namespace eng::frontend
