// Plays an input script on a runtime: before each frame, Advance(time) carries on the gestures
// in progress and applies every event that is due. Events that cannot be carried out (a path
// that names no active widget, a screenshot that cannot be written) are logged with their line
// and counted, and the run goes on. A wait holds the later events until its object is active
// (it is looked for before each frame), at most its limit, and shifts their times so that they
// count from when the wait ended; a wait that runs out is such a failure too, and the script goes
// on from there. Holds no SDL code.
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
    bool Finished() const { return m_next >= m_script.Events().size() && !m_waiting && !m_driver.Busy(); }
    // Events that failed so far.
    int Failures() const { return m_failures; }
    const InputScript& Script() const { return m_script; }

private:
    void Apply(const ScriptEvent& e, double time);
    void StartWait(const ScriptEvent& e, double time);
    // True while the wait in progress still holds the script at `time`.
    bool StillWaiting(double time);

    InputScript m_script;
    std::string m_name;
    InputDriver& m_driver;
    ScreenshotFn m_screenshot;
    size_t m_next = 0;
    int m_failures = 0;
    double m_shift = 0;  // added to the script's times: how much later than written the waits ended
    bool m_waiting = false;
    size_t m_wait = 0;  // the wait in progress, by its place in the script
    double m_waitDeadline = 0;
};

}  // namespace eng::frontend
