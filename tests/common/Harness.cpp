/*
 * Runs a runtime frame by frame with scripted input and no window. Input and stepping meet in
 * Frame, which updates the input driver and then steps the runtime; Step, StepSeconds and
 * StepUntil repeat it. Taps and drags start a gesture and let FinishGesture run it out, whereas
 * Down, Move and Up leave the stepping to the caller. PlayScript has its own loop, in which the
 * script player takes the place of the input update.
 */
#include "tests/common/Harness.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderComponents.h"
#include "engine/res/Resources.h"
#include "engine/ui/UiSystem.h"
#include "frontend/InputScript.h"
#include "frontend/OffscreenView.h"
#include "frontend/Render3D.h"
#include "frontend/ScriptPlayer.h"

namespace eng::test {

// The delegated constructor initialises every member, m_owned included, so ownership can be taken
// only afterwards, in the body.
Harness::Harness(int width, int height) : Harness(*new Runtime, width, height) {
    m_owned.reset(&m_runtime);
}

Harness::Harness(Runtime& runtime, int width, int height, std::shared_ptr<ManualClock> clock)
    : m_runtime(runtime),
      m_clock(clock ? std::move(clock) : std::make_shared<ManualClock>()),
      m_sounds(std::make_shared<SilentMixer>()),
      m_input(m_runtime),
      m_width(width),
      m_height(height) {
    m_runtime.SetClock(m_clock);
    m_runtime.Module<AudioSystem>().SetMixer(m_sounds);
    Resources::UseFileStore(Resources::DefaultAssetRoot());
    RegisterUiComponents();
    RegisterAudioComponents();
    RegisterRenderComponents();
    frontend::InstallRender3D();  // screenshots show the world under the UI, as the window does
    Ui().SetScreenSize(width, height);
}

Harness::~Harness() {
    m_view.reset();
    // A borrowed runtime is left for its owner to clear. An owned one is freed last of the
    // members, since m_owned is declared first, so m_input's runtime outlives it.
    if (m_owned) m_runtime.Clear();
}

UiSystem& Harness::Ui() {
    return m_runtime.Module<UiSystem>();
}

GameObject* Harness::Spawn(std::string_view templatePath) {
    GameObject* go = Resources::Instantiate(templatePath, nullptr);
    if (!go) ADD_FAILURE() << "template " << templatePath << " could not be instantiated";
    return go;
}

void Harness::StepRuntime() {
    m_runtime.Step(kFixedFrame);
    // Advanced after the step, so a frame sees the local time at which it began.
    if (m_clockFollowsFrames) m_clock->Advance(kFixedFrame);
}

void Harness::Frame() {
    m_input.Update(Now());
    StepRuntime();
}

// Expects a gesture already started on m_input. The first step skips the input update that Frame
// would make. The limit of 100000 frames is about 1667 s of game time, so a longer drag is
// reported as unfinished.
void Harness::FinishGesture() {
    // The press is handled in the first frame; the moves and the release in the next ones.
    StepRuntime();
    // Bounded: a gesture that never ends is a failure, not a hang.
    for (int i = 0; i < 100000 && m_input.Busy(); ++i) Frame();
    if (m_input.Busy()) ADD_FAILURE() << "a scripted gesture did not finish";
}

void Harness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Frame();
}

// Rounds to the nearest frame: 0.01 s gives 0.6 + 0.5 = 1.1, so one frame, while 0.005 s gives
// 0.8, so none.
void Harness::StepSeconds(double seconds) {
    // Whole frames, counted, so that N seconds is exactly N * 60 frames.
    const long long n = (long long)(seconds * 60.0 + 0.5);
    for (long long i = 0; i < n; ++i) Frame();
}

// Tests `done` before each frame, so a condition that already holds costs no frame.
bool Harness::StepUntil(const std::function<bool()>& done, double maxSeconds) {
    const long long n = (long long)(maxSeconds * 60.0 + 0.5);
    for (long long i = 0; i < n; ++i) {
        if (done()) return true;
        Frame();
    }
    // Catches a condition met by the last frame; with a limit of 0 this is the only test made.
    return done();
}

bool Harness::Tap(std::string_view path) {
    std::string error;
    if (!m_input.TapPath(path, &error)) {
        ADD_FAILURE() << "tap " << path << ": " << error;
        return false;
    }
    FinishGesture();
    return true;
}

void Harness::Tap(float refX, float refY) {
    m_input.Tap(m_input.ReferenceToScreen({refX, refY}));
    FinishGesture();
}

bool Harness::Drag(std::string_view from, std::string_view to, double seconds) {
    std::string error;
    // Now() is the same time base that Frame passes to the driver's update, so the drag's seconds
    // pass as frames run.
    if (!m_input.Drag(from, to, seconds, Now(), &error)) {
        ADD_FAILURE() << "drag " << from << " -> " << to << ": " << error;
        return false;
    }
    FinishGesture();
    return true;
}

// Runs no frame, nor do Move and Up, so a test can hold a press across as many frames as it steps.
void Harness::Down(float refX, float refY) {
    m_input.Down(m_input.ReferenceToScreen({refX, refY}));
}
void Harness::Move(float refX, float refY) {
    m_input.Move(m_input.ReferenceToScreen({refX, refY}));
}
void Harness::Up(float refX, float refY) {
    m_input.Up(m_input.ReferenceToScreen({refX, refY}));
}

int Harness::PlayScript(const std::string& text, const std::string& name) {
    std::string error;
    auto script = frontend::InputScript::Parse(text, name, error);
    if (!script) {
        ADD_FAILURE() << error;
        return -1;
    }
    frontend::ScriptPlayer player(*script, name, m_input,
                                  [this](const std::string& file) { return Screenshot(file); });
    const double start = Now();
    // Bounded: the script's length plus a second for the last gesture to finish.
    const long long maxFrames = (long long)((script->EndTime() + 1.0) * 60.0) + 2;
    // A script ending at 2 s gets at most (2 + 1) * 60 + 2 = 182 frames.
    for (long long i = 0; i < maxFrames && !player.Finished(); ++i) {
        player.Advance(Now() - start);
        // StepRuntime and not Frame, which would also update m_input beside the player.
        StepRuntime();
    }
    // An overrun is a test failure of its own and adds nothing to the returned count.
    if (!player.Finished()) ADD_FAILURE() << name << " did not finish";
    return player.Failures();
}

frontend::OffscreenView& Harness::View() {
    if (!m_view) m_view = std::make_unique<frontend::OffscreenView>(m_width, m_height);
    return *m_view;
}

bool Harness::Screenshot(const std::string& file) {
    frontend::OffscreenView& view = View();
    // Gives false without recording a test failure, so the caller has to check the result.
    if (!view.Ok()) return false;
    view.Render(m_runtime);
    return view.SavePng(file);
}

}  // namespace eng::test
