/*
 * Opens the program's SDL window, feeds its input to the runtime and shows frames that are drawn
 * off screen. PollEvents refreshes the pixel size, then passes input on to UiSystem, with
 * positions in those pixels, and to Keyboard. Present and Screenshot call Draw, which renders into
 * m_frame at that size, and then Show, which brings the frame to the window through a texture or,
 * with no renderer, through the window's surface. Show relies on a Draw that returned true, since
 * that guarantees m_frame.
 */
#include "frontend/Window.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "engine/core/Keyboard.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

namespace eng::frontend {

namespace {

// The keyboard key of an SDL key code (by the letter the layout gives the key); nothing for keys
// the game has no name for.
std::optional<Key> KeyOf(SDL_Keycode code) {
    // The three ranges depend on Key listing its letters, digits and function keys in a row:
    // SDLK_c is SDLK_a + 2, so it becomes Key::A + 2.
    if (code >= SDLK_a && code <= SDLK_z) return Key(int(Key::A) + int(code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return Key(int(Key::Digit0) + int(code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return Key(int(Key::F1) + int(code - SDLK_F1));
    switch (code) {
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_ESCAPE:
            return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Key::Enter;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_TAB:
            return Key::Tab;
        case SDLK_BACKSPACE:
            return Key::Backspace;
        default:
            return std::nullopt;
    }
}

}  // namespace

// Each failure returns before m_ok is set and leaves its reason in m_error.
Window::Window(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("cannot start video: ") + SDL_GetError();
        return;
    }
    m_videoStarted = true;
    // Asks for smooth texture scaling; SDL reads the hint when a texture is created, so it has to
    // be set before Draw makes one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    // SDL's software renderer in the window would only copy the frame again: without an
    // accelerated renderer the frame goes straight to the window's surface.
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!driver || SDL_strcasecmp(driver, "software") != 0)
        m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // The window's surface as the platform's own framebuffer (shared memory on X11), not one SDL
    // lays through a texture of its own renderer: with a software OpenGL that copy costs more
    // than drawing the frame. The environment's SDL_FRAMEBUFFER_ACCELERATION still decides.
    if (!m_renderer) SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // Fetching the surface here shows that the fallback works before the window counts as usable.
    // A window with a renderer must not use its surface.
    if (!m_renderer && !SDL_GetWindowSurface(m_window)) {
        m_error = std::string("cannot draw into the window: ") + SDL_GetError();
        return;
    }
    m_ok = true;
    ReadPixelSize();
}

// Goes from dependent to owner: the texture belongs to the renderer and the renderer to the
// window. The tests cover a constructor that returned early.
Window::~Window() {
    m_frame.reset();
    if (m_texture) SDL_DestroyTexture(m_texture);
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::ReadPixelSize() {
    if (m_renderer)
        SDL_GetRendererOutputSize(m_renderer, &m_pixelW, &m_pixelH);
    else
        SDL_GetWindowSizeInPixels(m_window, &m_pixelW, &m_pixelH);
}

void Window::UpdateSize(Runtime& runtime) {
    ReadPixelSize();
    // A window without area leaves the UI at its last size; Draw refuses such a size too.
    if (m_pixelW <= 0 || m_pixelH <= 0) return;
    UiSystem& ui = runtime.Module<UiSystem>();
    if (ui.ScreenWidth() != m_pixelW || ui.ScreenHeight() != m_pixelH) ui.SetScreenSize(m_pixelW, m_pixelH);
}

// Mouse positions come in window units while the UI works in pixels: with a window 800 wide and
// 1600 pixels across, x = 100 becomes 200. An empty window size gives a factor of 1 to avoid
// dividing by zero.
glm::vec2 Window::FromWindow(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    float sx = ww > 0 ? float(m_pixelW) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(m_pixelH) / float(wh) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

// Maps SDL's finger ids to small pointer ids. With fingers 1 and 2 down, lifting 1 frees it and
// the next finger gets 1 again. Without `create`, an unknown finger gives -1.
int Window::FingerFor(SDL_FingerID id, bool create) {
    auto it = m_fingers.find(id);
    if (it != m_fingers.end()) return it->second;
    if (!create) return -1;
    int next = 1;  // pointer 0 is the mouse; a finger takes the smallest free id
    while (std::any_of(m_fingers.begin(), m_fingers.end(), [&](const auto& f) { return f.second == next; }))
        ++next;
    m_fingers[id] = next;
    return next;
}

void Window::PollEvents(Runtime& runtime) {
    if (!Ok()) return;
    // The size comes first, so that the positions of the events below are scaled by the current
    // one.
    UpdateSize(runtime);
    UiSystem& ui = runtime.Module<UiSystem>();
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                runtime.RequestQuit();
                break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        runtime.SendFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        runtime.SendFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // m_minimised pairs the calls: one pause per minimise, and one resume
                        // although restoring can send several of the events below.
                        if (!m_minimised) runtime.SendPause(true);
                        m_minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        if (m_minimised) runtime.SendPause(false);
                        m_minimised = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize(runtime);
                        break;
                    case SDL_WINDOWEVENT_LEAVE:
                        ui.PointerLeave(0);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        runtime.RequestQuit();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report touches as mouse events under this id; letting them through
                // would count one touch twice, as the mouse and as a finger.
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    ui.PointerDown(0, FromWindow(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
                    ui.PointerUp(0, FromWindow(ev.button.x, ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID)
                    ui.PointerMove(0, FromWindow(ev.motion.x, ev.motion.y));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                int id = FingerFor(ev.tfinger.fingerId, ev.type == SDL_FINGERDOWN);
                // A motion or release whose press was not seen has no pointer and is dropped.
                if (id < 0) break;
                // Finger positions run from 0 to 1 across the window, so they are scaled by the
                // pixel size and not by FromWindow.
                glm::vec2 p{ev.tfinger.x * float(m_pixelW), ev.tfinger.y * float(m_pixelH)};
                if (ev.type == SDL_FINGERDOWN)
                    ui.PointerDown(id, p);
                else if (ev.type == SDL_FINGERMOTION)
                    ui.PointerMove(id, p);
                else {
                    ui.PointerUp(id, p);
                    // A lifted finger has no position any more, unlike the mouse, so its pointer
                    // leaves and its id is freed for the next one.
                    ui.PointerLeave(id);
                    m_fingers.erase(ev.tfinger.fingerId);
                }
                break;
            }
            case SDL_TEXTINPUT:
                ui.TypeText(ev.text.text);
                break;
            case SDL_KEYDOWN:
                // Backspace and Enter edit the selected text field on every down, repeats too.
                if (ev.key.keysym.sym == SDLK_BACKSPACE)
                    ui.KeyBackspace();
                else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                    ui.KeySubmit();
                // Keyboard gets only the first down of a held key, and gets it even when the same
                // press edited a text field above.
                if (const auto key = KeyOf(ev.key.keysym.sym); key && !ev.key.repeat)
                    runtime.Module<Keyboard>().KeyDown(*key);
                break;
            case SDL_KEYUP:
                if (const auto key = KeyOf(ev.key.keysym.sym)) runtime.Module<Keyboard>().KeyUp(*key);
                break;
            default:
                break;
        }
    }
}

// Renders at the size last read by the constructor or PollEvents. Frame and texture are made anew
// together when that size changes and kept otherwise. A failed texture is logged but still returns
// true, so Screenshot can save the frame though Show has nothing to copy.
bool Window::Draw(Runtime& runtime) {
    if (m_pixelW <= 0 || m_pixelH <= 0) return false;
    if (!m_frame || m_frame->Width() != m_pixelW || m_frame->Height() != m_pixelH) {
        m_frame.reset();
        if (m_texture) SDL_DestroyTexture(m_texture);
        m_texture = nullptr;
        m_frame = std::make_unique<OffscreenView>(m_pixelW, m_pixelH);
        if (!m_frame->Ok()) {
            m_frame.reset();
            return false;
        }
        if (m_renderer) {
            m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          m_pixelW, m_pixelH);
            if (!m_texture)
                Log::Error(std::string("cannot make the window's frame texture: ") + SDL_GetError());
            else
                SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_NONE);
        }
    }
    m_frame->Render(runtime);
    return true;
}

void Window::Show() {
    const PixelFrame f = m_frame->Frame();
    if (m_renderer) {
        // The stride counts pixels of 4 bytes, while SDL wants the row length in bytes.
        if (m_texture && SDL_UpdateTexture(m_texture, nullptr, f.pixels, f.stride * 4) == 0)
            SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
        SDL_RenderPresent(m_renderer);
        return;
    }
    // Asked for on each call, because a resize invalidates the surface.
    SDL_Surface* ws = SDL_GetWindowSurface(m_window);
    if (!ws) return;
    // The window may have changed size since the frame was drawn, so only the area common to both
    // is copied.
    const int w = std::min(f.width, ws->w), h = std::min(f.height, ws->h);
    const SDL_PixelFormat* fmt = ws->format;
    if (fmt->BytesPerPixel == 4 && fmt->Rmask == 0xff0000u && fmt->Gmask == 0xff00u && fmt->Bmask == 0xffu) {
        // The frame's layout with or without alpha: rows copied as they are.
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(ws->pixels) + size_t(y) * size_t(ws->pitch), f.Row(y),
                        size_t(w) * 4);
    } else if (SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, f.pixels, f.stride * 4, fmt->format,
                                 ws->pixels, ws->pitch) != 0) {
        Log::Error(std::string("cannot show the frame: ") + SDL_GetError());
        return;
    }
    SDL_UpdateWindowSurface(m_window);
}

void Window::Present(Runtime& runtime) {
    if (Ok() && Draw(runtime)) Show();
}

bool Window::Screenshot(Runtime& runtime, const std::string& file) {
    if (!Ok() || !Draw(runtime)) return false;
    // The result tells about the file alone; the frame is shown even if saving fails.
    const bool ok = m_frame->SavePng(file);
    Show();
    return ok;
}

}  // namespace eng::frontend
