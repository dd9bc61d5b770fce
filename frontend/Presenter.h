// Draws one frame of a runtime into an ARGB frame in memory: the 3D pass draws the world into its
// pixels (ScenePass.h; black without one), then the UI's draw list goes on top through SDL's
// software renderer over the same pixels. Offscreen views own one; the window shows theirs.
#pragma once

#include <SDL2/SDL.h>

#include "engine/render/DrawList2D.h"
#include "engine/render/Rasterizer.h"
#include "frontend/Renderer2D.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Presenter {
public:
    // `renderer` is SDL's software renderer over the pixels of `frame`.
    Presenter(SDL_Renderer* renderer, const PixelFrame& frame);
    // Releases what the 3D pass keeps for this renderer; call before destroying the renderer.
    ~Presenter();
    Presenter(const Presenter&) = delete;
    Presenter& operator=(const Presenter&) = delete;

    // Draws the runtime's world and UI into the frame (the UI's screen size is set to the
    // frame's first, so layout and pointers agree with the picture). The UI's drawing may still
    // be queued in the renderer: SDL_RenderFlush / SDL_RenderPresent finish it.
    void DrawFrame(Runtime& runtime);

    Renderer2D& Ui() { return m_ui; }
    const DrawList2D& LastList() const { return m_list; }

private:
    SDL_Renderer* m_renderer;
    PixelFrame m_frame;
    Runtime* m_runtime = nullptr;  // of the frame being drawn
    Renderer2D m_ui;
    DrawList2D m_list;
};

}  // namespace eng::frontend
