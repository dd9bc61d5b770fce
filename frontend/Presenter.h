// Draws one frame of a runtime on an SDL renderer: clears, lets the 3D pass draw the world
// (ScenePass.h), then draws the UI's draw list on top. Used by the window and by offscreen views.
#pragma once

#include <SDL2/SDL.h>

#include "engine/render/DrawList2D.h"
#include "frontend/Renderer2D.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Presenter {
public:
    explicit Presenter(SDL_Renderer* renderer);
    // Releases what the 3D pass keeps for this renderer; call before destroying the renderer.
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws the runtime's world and UI at `width` x `height` pixels (the UI's screen size is
    // set to it first, so layout and pointers agree with the picture).
    void DrawFrame(Runtime& runtime, int width, int height);

    Renderer2D& Ui() { return m_ui; }
    const DrawList2D& LastList() const { return m_list; }

private:
    SDL_Renderer* m_renderer;
    Runtime* m_runtime = nullptr;  // of the frame being drawn
    Renderer2D m_ui;
    DrawList2D m_list;
};

}  // namespace eng::frontend
