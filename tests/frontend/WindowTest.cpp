// The window's event pump on SDL's offscreen video driver (no display needed): mouse and touch
// reach the UI as pointers in screen pixels, and focus, minimise / restore and close reach the
// application as focus, pause / resume and quit; the window shows the very pixels of a headless
// screenshot of the same frame. Also the SDL_mixer back end on the dummy audio driver.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Keyboard.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/PointerListener.h"
#include "engine/ui/UiSystem.h"
#include "frontend/SdlAudioMixer.h"
#include "frontend/Window.h"
#include "tests/common/Harness.h"
#include "tests/common/TestOutput.h"

namespace eng::frontend {
namespace {

// Most tests here follow one path: a helper builds a synthetic SDL event, Push queues it,
// PollEvents drains the queue into the harness runtime, and a Step lets the frame act on it before
// the UI or keyboard is read. Focus, pause and quit are checked straight after the poll, with no
// step. The fixture pairs a window with a headless harness of the same 360 x 640 size. The frame
// comparison and the mixer test do without the fixture, since they set up their own SDL drivers
// first.
struct AppEvents : Component {
    std::vector<std::string> log;
    void OnApplicationFocus(bool f) override { log.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { log.push_back(p ? "pause" : "resume"); }
};

// SDL copies the event into its queue, so the caller may change its own event and push it again,
// as the touch test does.
void Push(SDL_Event e) {
    SDL_PushEvent(&e);
}

SDL_Event WindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// A type other than motion is filled in as a left button event. The button's state field stays
// zero even for a press, so only the type tells down from up.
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

// The harness is a member and exists before SetUp runs. A skip in SetUp leaves out the test body,
// but TearDown still runs and drops the window ahead of the harness.
class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this variable when its video subsystem starts, so it has to be set before the
        // window is built.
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
    // Polled before the first step. The click positions below are computed from UI rects but sent
    // as window coordinates, so both sides must agree on the screen size.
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
    // SDL reports fingers as fractions of the window: at a width of 360, x = 90 is sent as 0.25.
    // Scaling back may round, hence the tolerance of 1 below where the mouse position is compared
    // exactly.
    t.tfinger.x = float(x) / float(window->PixelWidth());
    t.tfinger.y = float(y) / float(window->PixelHeight());
    Push(t);
    window->PollEvents(h.Rt());
    h.Step(1);
    // Only the type changes, so the release carries the same finger id and position as the press
    // and completes a click.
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
    // Drains whatever creating the window queued; the log is then cleared so that only the events
    // pushed below are compared.
    window->PollEvents(h.Rt());
    app->log.clear();
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));
    Push(WindowEvent(SDL_WINDOWEVENT_MINIMIZED));  // a repeat does not pause twice
    Push(WindowEvent(SDL_WINDOWEVENT_RESTORED));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    // One poll handles all five events, so their order must survive within a single call.
    window->PollEvents(h.Rt());
    EXPECT_EQ(app->log, (std::vector<std::string>{"blur", "pause", "resume", "focus"}));
    EXPECT_FALSE(h.Rt().QuitRequested());
    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    window->PollEvents(h.Rt());
    EXPECT_TRUE(h.Rt().QuitRequested());
}

// SDL reports a held key as further key-down events with the repeat flag set. Only the key code is
// filled in; the scancode stays zero.
SDL_Event KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

TEST_F(WindowTest, KeyEventsReachTheKeyboardAndAFocusLossLetsEveryKeyGo) {
    Keyboard& keys = h.Rt().Module<Keyboard>();
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_a, true));  // the key repeat of a held key
    Push(KeyEvent(SDL_KEYDOWN, SDLK_LEFT));
    Push(KeyEvent(SDL_KEYDOWN, SDLK_F2));
    Push(KeyEvent(SDL_KEYUP, SDLK_F2));          // pressed and released before one frame
    Push(KeyEvent(SDL_KEYDOWN, SDLK_CAPSLOCK));  // a key without a name
    window->PollEvents(h.Rt());
    // Pressed and released are edges that last one frame, while held is a lasting state. F2 went
    // down and up within this frame, so it shows both edges and is not held.
    h.Step(1);
    EXPECT_TRUE(keys.WasPressed(Key::A));
    EXPECT_TRUE(keys.IsHeld(Key::A));
    EXPECT_TRUE(keys.IsHeld(Key::Left));
    EXPECT_TRUE(keys.WasPressed(Key::F2));
    EXPECT_TRUE(keys.WasReleased(Key::F2));
    EXPECT_FALSE(keys.IsHeld(Key::F2));
    Push(KeyEvent(SDL_KEYUP, SDLK_a));
    window->PollEvents(h.Rt());
    // This step ends the frame in which A was pressed: the press edge is gone and the release edge
    // takes its place.
    h.Step(1);
    EXPECT_FALSE(keys.WasPressed(Key::A));
    EXPECT_TRUE(keys.WasReleased(Key::A));
    EXPECT_FALSE(keys.IsHeld(Key::A));
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    window->PollEvents(h.Rt());
    h.Step(1);
    // Left never got a key-up event. Losing focus clears its held state without reporting a
    // release, so code waiting for WasReleased sees nothing.
    EXPECT_FALSE(keys.IsHeld(Key::Left));
    EXPECT_FALSE(keys.WasReleased(Key::Left));
}

TEST_F(WindowTest, ScreenshotWritesWhatTheWindowShows) {
    ASSERT_NE(h.Spawn("UIPrefab/SampleWidgets"), nullptr);
    window->PollEvents(h.Rt());
    h.Step(1);
    auto file = (TestOutputDir("window") / "window_shot.png").string();
    // A picture left by an earlier run would otherwise satisfy the size check.
    std::filesystem::remove(file);
    ASSERT_TRUE(window->Screenshot(h.Rt(), file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
}

// Each pixel is compared along two roads: the window's surface against the headless view, and the
// window's saved PNG against the headless PNG.
TEST(WindowFrame, TheWindowShowsThePixelsOfAHeadlessScreenshotOfTheSameFrame) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // the frame goes to the window's surface
    test::Harness h{360, 640};
    Window window(360, 640);
    // The hint is process-wide, so it is replaced as soon as the window is built, ahead of the
    // skip, which would otherwise leave it set for later tests.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    if (!window.Ok()) GTEST_SKIP() << "no offscreen video driver: " << window.Error();
    // The world (a fogged, lit, textured slab and a see-through one) under a page of widgets.
    Camera* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->SetClearFlags(CameraClearFlags::SolidColor);
    cam->SetBackgroundColor({0.3f, 0.5f, 0.9f, 1});
    cam->GetGameObject().GetTransform().SetPosition({0, 4, -6});
    cam->GetGameObject().GetTransform().SetEulerAngles({30, 10, 0});
    for (auto [z, alpha] : {std::pair{8.0f, 1.0f}, {3.0f, 0.5f}}) {
        GameObject* slab = GameObject::Create("Slab");
        slab->GetTransform().SetPosition({0, 0, z});
        slab->GetTransform().SetLocalScale({6, 0.5f, 30});
        auto* mr = slab->AddComponent<MeshRenderer>();
        mr->SetMesh("Box");
        mr->GetMaterial().mainTexture = "Texture/Road/road_01";
        mr->GetMaterial().color = {0.9f, 0.8f, 0.7f, alpha};
    }
    GameObject::Create("Sun")->AddComponent<Light>();
    RenderSettings& rs = RenderSettings::Of(h.Rt());
    rs.fog = true;
    // The camera is about 14.6 units from the centre of the far slab and 9.8 from that of the near
    // one, so both centres lie inside the fog range.
    rs.fogStartDistance = 5;
    rs.fogEndDistance = 30;
    GameObject* page = h.Spawn("UIPrefab/SampleWidgets");
    ASSERT_NE(page, nullptr);
    page->Find("Background")->SetActive(false);  // the world shows between the widgets
    window.PollEvents(h.Rt());
    h.Step(1);

    const auto dir = std::filesystem::temp_directory_path();
    const std::string windowShot = (dir / "drift_window_frame.png").string();
    ASSERT_TRUE(window.Screenshot(h.Rt(), windowShot));
    // The surface belongs to the window, which is why it is missing from the list freed at the
    // end.
    SDL_Surface* shown = SDL_GetWindowSurface(window.Handle());
    ASSERT_TRUE(shown);
    // No step runs between the window's screenshot and this render, so both draw the same state of
    // the world and the page.
    h.View().Render(h.Rt());
    const std::string headlessShot = (dir / "drift_headless_frame.png").string();
    ASSERT_TRUE(h.View().SavePng(headlessShot));
    // The loop below indexes the view with the surface's width and height, so a size mismatch must
    // stop the test here.
    ASSERT_EQ(shown->w, h.View().Width());
    ASSERT_EQ(shown->h, h.View().Height());
    SDL_Surface* a = IMG_Load(windowShot.c_str());
    SDL_Surface* b = IMG_Load(headlessShot.c_str());
    ASSERT_TRUE(a && b);
    // One shared 32-bit layout lets a pixel of each PNG be compared as a single number, alpha
    // included.
    SDL_Surface* pa = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* pb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_ARGB8888, 0);
    int differing = 0, distinct = 0;
    Uint32 first = 0;
    for (int y = 0; y < shown->h; ++y)
        for (int x = 0; x < shown->w; ++x) {
            Uint8 r, g, bl;
            // The pitch is in bytes and may be more than width times four, so the row is found by
            // bytes before the cast to 32-bit pixels.
            SDL_GetRGB(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(shown->pixels) +
                                                       y * shown->pitch)[x],
                       shown->format, &r, &g, &bl);
            const glm::u8vec4 headless = h.View().Pixel(x, y);
            const Uint32 rowA =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pa->pixels) + y * pa->pitch)[x];
            const Uint32 rowB =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pb->pixels) + y * pb->pitch)[x];
            // A pixel counts once even if both comparisons fail.
            differing += glm::u8vec3(r, g, bl) != glm::u8vec3(headless) || rowA != rowB;
            if (x == 0 && y == 0) first = rowB;
            // Counts pixels unlike the top left one. At 360 x 640 more than 57600 must differ, so
            // two equally blank pictures cannot pass.
            distinct += rowB != first;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(distinct, shown->w * shown->h / 4);  // a picture, not one colour
    for (SDL_Surface* s : {a, b, pa, pb}) SDL_FreeSurface(s);
    // Setting the variable keeps the window's picture only; the headless one is removed either
    // way.
    if (!getenv("DRIFT_KEEP_SHOTS")) std::filesystem::remove(windowShot);
    std::filesystem::remove(headlessShot);
}

// A mono 16-bit WAV of `seconds` of a quiet square wave.
std::string WriteWav(double seconds) {
    // The name is fixed, so a second call overwrites the first file. The caller removes it.
    auto path = (std::filesystem::temp_directory_path() / "drift_mixer_test.wav").string();
    const int rate = 22050, n = int(rate * seconds);
    std::ofstream f(path, std::ios::binary);
    // Both writers emit the value's bytes as they lie in memory, which matches the little-endian
    // order of WAV on a little-endian host.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. Two seconds are 44100 samples, so 88236 is written.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, sample rate, bytes per second, 2 bytes per
    // frame, 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(n * 2);
    // The sign flips every 50 samples, giving a period of 100 samples or 220.5 Hz. The cast keeps
    // the two's complement bits, so -2000 is stored as 63536.
    for (int i = 0; i < n; ++i) u16(uint16_t((i / 50) % 2 ? 2000 : -2000));
    return path;
}

TEST(SdlAudioMixer, PlaysStopsAndHandsOutFreshIds) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    SdlAudioMixer mixer;
    if (!mixer.Ok()) GTEST_SKIP() << "no dummy audio driver";
    // Two seconds leave the unlooped clip still playing while the channel counts below are taken.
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
    // A file that cannot be loaded yields 0, which is never a valid id here, since the ids handed
    // out above are positive.
    EXPECT_EQ(mixer.PlayClip("/nonexistent/sound.wav", false, 1, 1), 0);
    std::filesystem::remove(wav);
}

}  // namespace
}  // namespace eng::frontend
