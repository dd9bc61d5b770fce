// The headless test harness: one runtime with a manual local clock and the UI system, driven in
// fixed frames of 1/60 s, with the actions of scripted input as calls (taps and drags by object
// path or at reference coordinates, presses, focus, pause, the clock moved forward), bounded
// stepping helpers, screenshots drawn offscreen by the front-end's software renderer, and the
// silent mixer's record of every sound played.
#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"
#include "engine/core/HeadlessLoop.h"
#include "engine/core/Runtime.h"
#include "engine/core/Services.h"
#include "frontend/InputDriver.h"

namespace eng {
class UiSystem;
namespace frontend {
class OffscreenView;
}
}  // namespace eng

namespace eng::test {

class Harness {
public:
    // A screen of `width` x `height` pixels (the reference resolution by default). Resources
    // read the asset folder of the source tree; UI, audio and render components are registered.
    explicit Harness(int width = 720, int height = 1280);
    // The same on a runtime owned elsewhere (the game context's world).
    explicit Harness(Runtime& runtime, int width = 720, int height = 1280,
                     std::shared_ptr<ManualClock> clock = nullptr);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Runtime& Rt() { return m_runtime; }
    UiSystem& Ui();
    ManualClock& Clock() { return *m_clock; }
    // With this on, the local clock moves on by each frame's time, as a real device's clock
    // does while the game runs (off by default: the clock moves only when a test moves it).
    void SetClockFollowsFrames(bool on) { m_clockFollowsFrames = on; }
    frontend::InputDriver& Input() { return m_input; }
    // The runtime's mixer, installed by the harness: what played, in order.
    SilentMixer& Sounds() { return *m_sounds; }
    // Seconds of real game time since the harness started.
    double Now() const { return m_runtime.GetTime().realTime; }

    // Instantiates a template ("UIPrefab/SampleWidgets") as a scene root; null when missing.
    GameObject* Spawn(std::string_view templatePath);

    // Input, as the script actions: each gesture runs the frames it needs (a tap two, a drag
    // its seconds plus the release). Taps and drags by path fail (false, and a test failure
    // message) when the path names no active widget.
    bool Tap(std::string_view path);
    void Tap(float refX, float refY);  // reference resolution, y down
    bool Drag(std::string_view from, std::string_view to, double seconds);
    void Down(float refX, float refY);
    void Move(float refX, float refY);
    void Up(float refX, float refY);
    void Focus(bool focused) { m_input.Focus(focused); }
    void Pause() { m_input.Pause(); }
    void Resume() { m_input.Resume(); }
    void AdvanceClock(double seconds) { m_input.AdvanceClock(seconds); }
    // Draws the current frame offscreen and writes it as a PNG; false when it could not.
    bool Screenshot(const std::string& file);
    // The offscreen view of the screen size (made on first use), for reading pixels.
    frontend::OffscreenView& View();

    // Plays an input script (times from now) until its last event is over. Returns the number
    // of events that failed, or -1 (and a test failure) when the script does not parse.
    int PlayScript(const std::string& text, const std::string& name = "script");

    // Runs frames.
    void Step(int frames = 1);
    void StepSeconds(double seconds);
    // Steps until `done` holds or `maxSeconds` of frames have run; true when it held.
    bool StepUntil(const std::function<bool()>& done, double maxSeconds);

private:
    void Frame();
    void StepRuntime();
    void FinishGesture();

    std::unique_ptr<Runtime> m_owned;
    Runtime& m_runtime;
    std::shared_ptr<ManualClock> m_clock;
    std::shared_ptr<SilentMixer> m_sounds;
    bool m_clockFollowsFrames = false;
    frontend::InputDriver m_input;
    std::unique_ptr<frontend::OffscreenView> m_view;
    int m_width, m_height;
};

}  // namespace eng::test
