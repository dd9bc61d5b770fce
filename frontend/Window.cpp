#include "frontend/Window.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"
#include "frontend/OffscreenView.h"

namespace eng::frontend {

Window::Window(int width, int height, const char* title) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        m_error = std::string("cannot start video: ") + SDL_GetError();
        return;
    }
    m_videoStarted = true;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    m_window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!m_window) {
        m_error = std::string("cannot open a window: ") + SDL_GetError();
        return;
    }
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE);
    if (!m_renderer) {
        m_error = std::string("cannot make a renderer: ") + SDL_GetError();
        return;
    }
    m_presenter = std::make_unique<Presenter>(m_renderer);
    SDL_GetRendererOutputSize(m_renderer, &m_pixelW, &m_pixelH);
}

Window::~Window() {
    m_presenter.reset();
    if (m_renderer) SDL_DestroyRenderer(m_renderer);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize(Runtime& runtime) {
    SDL_GetRendererOutputSize(m_renderer, &m_pixelW, &m_pixelH);
    if (m_pixelW <= 0 || m_pixelH <= 0) return;
    UiSystem& ui = runtime.Module<UiSystem>();
    if (ui.ScreenWidth() != m_pixelW || ui.ScreenHeight() != m_pixelH) ui.SetScreenSize(m_pixelW, m_pixelH);
}

glm::vec2 Window::FromWindow(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(m_window, &ww, &wh);
    float sx = ww > 0 ? float(m_pixelW) / float(ww) : 1.0f;
    float sy = wh > 0 ? float(m_pixelH) / float(wh) : 1.0f;
    return {float(x) * sx, float(y) * sy};
}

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
                if (id < 0) break;
                glm::vec2 p{ev.tfinger.x * float(m_pixelW), ev.tfinger.y * float(m_pixelH)};
                if (ev.type == SDL_FINGERDOWN)
                    ui.PointerDown(id, p);
                else if (ev.type == SDL_FINGERMOTION)
                    ui.PointerMove(id, p);
                else {
                    ui.PointerUp(id, p);
                    ui.PointerLeave(id);
                    m_fingers.erase(ev.tfinger.fingerId);
                }
                break;
            }
            case SDL_TEXTINPUT:
                ui.TypeText(ev.text.text);
                break;
            case SDL_KEYDOWN:
                if (ev.key.keysym.sym == SDLK_BACKSPACE)
                    ui.KeyBackspace();
                else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                    ui.KeySubmit();
                break;
            default:
                break;
        }
    }
}

void Window::Present(Runtime& runtime) {
    if (!Ok()) return;
    m_presenter->DrawFrame(runtime, m_pixelW, m_pixelH);
    SDL_RenderPresent(m_renderer);
}

bool Window::Screenshot(Runtime& runtime, const std::string& file) {
    if (!Ok()) return false;
    m_presenter->DrawFrame(runtime, m_pixelW, m_pixelH);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, m_pixelW, m_pixelH, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok =
        s && SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (!ok)
        Log::Error(std::string("cannot read the window's picture: ") + SDL_GetError());
    else
        ok = SavePngFile(s, file);
    if (s) SDL_FreeSurface(s);
    SDL_RenderPresent(m_renderer);
    return ok;
}

}  // namespace eng::frontend
