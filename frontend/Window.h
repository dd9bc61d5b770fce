// The desktop window: a resizable portrait SDL window that shows the runtime's frames, drawn
// into an ARGB frame in memory exactly as offscreen (OffscreenView) and shown once per frame:
// copied to the window's surface, or through a texture of an accelerated renderer when there is
// one (not when SDL's render driver is set to "software"). Also the event pump that turns mouse, touch and
// keyboard into UI input (window coordinates to the runtime's screen pixels) and window focus, minimise /
// restore and close into the application's focus, pause / resume and quit.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <memory>
#include <string>

#include "frontend/OffscreenView.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Window {
public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    Window(int width = kDefaultWidth, int height = kDefaultHeight, const char* title = "Drift Merge");
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // False when no window could be opened (no display); the reason is in Error().
    bool Ok() const { return m_ok; }
    const std::string& Error() const { return m_error; }

    // Handles the pending window events; sets the runtime's screen size to the drawable size.
    void PollEvents(Runtime& runtime);
    // Draws the runtime's frame and shows it.
    void Present(Runtime& runtime);
    // Draws the runtime's frame, writes it as a PNG and shows it; false (logged) on failure.
    bool Screenshot(Runtime& runtime, const std::string& file);
    SDL_Window* Handle() const { return m_window; }
    bool Minimised() const { return m_minimised; }
    int PixelWidth() const { return m_pixelW; }
    int PixelHeight() const { return m_pixelH; }

private:
    void ReadPixelSize();
    void UpdateSize(Runtime& runtime);
    // The frame at the window's pixel size, made anew when the size changed; false when it
    // cannot be made.
    bool Draw(Runtime& runtime);
    void Show();
    glm::vec2 FromWindow(int x, int y) const;
    int FingerFor(SDL_FingerID id, bool create);

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;  // accelerated; null: the frame goes to the window's surface
    SDL_Texture* m_texture = nullptr;    // the frame's copy for m_renderer
    std::unique_ptr<OffscreenView> m_frame;
    std::string m_error;
    bool m_ok = false;
    bool m_videoStarted = false;
    bool m_minimised = false;
    int m_pixelW = 0, m_pixelH = 0;
    std::map<SDL_FingerID, int> m_fingers;  // touch fingers -> pointer ids 1, 2, ...
};

}  // namespace eng::frontend
