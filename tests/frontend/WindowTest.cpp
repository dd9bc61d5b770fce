// The window's event pump on SDL's offscreen video driver (no display needed): mouse and touch
// reach the UI as pointers in screen pixels, and focus, minimise / restore and close reach the
// application as focus, pause / resume and quit. Also the SDL_mixer back end on the dummy
// audio driver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/ui/PointerListener.h"
#include "engine/ui/UiSystem.h"
#include "frontend/SdlAudioMixer.h"
#include "frontend/Window.h"
#include "tests/common/Harness.h"
#include "tests/common/TestOutput.h"

namespace eng::frontend {
namespace {

struct AppEvents : Component {
    std::vector<std::string> log;
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
};

void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = std::make_unique<Window>(360, 640);
        if (!window->Ok()) GTEST_SKIP() << "no offscreen video driver: " << window->Error();
    }
    void TearDown() override { window.reset(); }
    test::Harness h{360, 640};
    std::unique_ptr<Window> window;
};

TEST_F(WindowTest, MouseAndTouchBecomePointersInScreenPixels) {
    GameObject* page = h.Spawn("UIPrefab/SampleWidgets");
    ASSERT_NE(page, nullptr);
    window->PollEvents(h.Rt());
    EXPECT_EQ(h.Ui().ScreenWidth(), window->PixelWidth());
    h.Step(1);

    auto* listener = page->Find("btns/btnShop")->AddComponent<PointerListener>();
    std::vector<glm::vec2> downs;
    int clicks = 0;
    listener->onDown = [&](PointerEventData& e) { downs.push_back(e.position); };
    listener->onClick = [&](PointerEventData&) { ++clicks; };
    Rect2D r = h.Ui().ScreenRectOf(page->Find("btns/btnShop"));
    const int x = int(r.x + r.w / 2), y = int(r.y + r.h / 2);

    Push(Mouse(SDL_MOUSEBUTTONDOWN, x, y));
    window->PollEvents(h.Rt());
    h.Step(1);
    Push(Mouse(SDL_MOUSEBUTTONUP, x, y));
    window->PollEvents(h.Rt());
    h.Step(1);
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], glm::vec2(x, y));
    EXPECT_EQ(clicks, 1);

    // A touch: normalised coordinates scaled to the screen, its own pointer id.
    SDL_Event t{};
    t.type = SDL_FINGERDOWN;
    t.tfinger.fingerId = 77;
    t.tfinger.x = float(x) / float(window->PixelWidth());
    t.tfinger.y = float(y) / float(window->PixelHeight());
    Push(t);
    window->PollEvents(h.Rt());
    h.Step(1);
    t.type = SDL_FINGERUP;
    Push(t);
    window->PollEvents(h.Rt());
    h.Step(1);
    EXPECT_EQ(clicks, 2);
    ASSERT_EQ(downs.size(), 2u);
    EXPECT_NEAR(downs[1].x, x, 1);
    EXPECT_NE(h.Ui().Pointer(1), nullptr);  // the first finger is pointer 1; the mouse is 0
}

TEST_F(WindowTest, FocusMinimiseRestoreAndCloseReachTheApplication) {
    auto* app = GameObject::Create("app")->AddComponent<AppEvents>();
    window->PollEvents(h.Rt());
    app->log.clear();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // a repeat does not pause twice
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    window->PollEvents(h.Rt());
    EXPECT_EQ(app->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(h.Rt().QuitRequested());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    window->PollEvents(h.Rt());
    EXPECT_TRUE(h.Rt().QuitRequested());
}

TEST_F(WindowTest, ScreenshotWritesWhatTheWindowShows) {
    ASSERT_NE(h.Spawn("UIPrefab/SampleWidgets"), nullptr);
    window->PollEvents(h.Rt());
    h.Step(1);
    auto file = (TestOutputDir("window") / "window_shot.png").string();
    std::filesystem::remove(file);
    ASSERT_TRUE(window->Screenshot(h.Rt(), file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string WriteWav(double seconds) {
    auto path = (std::filesystem::temp_directory_path() / "drift_mixer_test.wav").string();
    const int rate = 22050, n = int(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    for (int i = 0; i < n; ++i) u16(uint16_t((i / 50) % 2 ? 2000 : -2000));
    return path;
}

TEST(SdlAudioMixer, PlaysStopsAndHandsOutFreshIds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioMixer mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no dummy audio driver";
    const std::string wav = WriteWav(2.0);
    int a = mixer.PlayClip(wav, false, 1.0f, 1.0f);
    int b = mixer.PlayClip(wav, true, 0.5f, 1.5f);  // a resampled copy plays too
    EXPECT_GT(a, 0);
    EXPECT_GT(b, a);
    EXPECT_EQ(Mix_Playing(-1), 2);
    mixer.Stop(a);
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer.Stop(a);  // stopping twice is harmless
    mixer.SetVolume(b, 0.2f);
    mixer.Stop(9999);  // an id never handed out
    EXPECT_EQ(Mix_Playing(-1), 1);
    mixer.Stop(b);
    EXPECT_EQ(Mix_Playing(-1), 0);
    EXPECT_EQ(mixer.PlayClip("/nonexistent/sound.wav", false, 1, 1), 0);
    std::filesystem::remove(wav);
}

}  // namespace
}  // namespace eng::frontend
