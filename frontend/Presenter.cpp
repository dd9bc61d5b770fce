#include "frontend/Presenter.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "frontend/Render3D.h"
#include "frontend/ScenePass.h"

namespace eng::frontend {

Presenter::Presenter(SDL_Renderer* renderer) : m_renderer(renderer), m_ui(renderer) {
    // Asks the installed source at draw time, so a frame needs no new function object.
    m_ui.SetCameraImageSource([this](int id) -> SDL_Texture* {
        const CameraTextureSource& source = GetCameraTextureSource();
        return source && m_runtime ? source(m_renderer, *m_runtime, id) : nullptr;
    });
}

Presenter::~Presenter() {
    ReleaseRender3D(m_renderer);
}

void Presenter::DrawFrame(Runtime& runtime, int width, int height) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

    if (const ScenePass& pass = GetScenePass()) pass(m_renderer, runtime, width, height);

    m_runtime = &runtime;  // for the camera images of this frame

    UiSystem& ui = runtime.Module<UiSystem>();
    if (ui.ScreenWidth() != width || ui.ScreenHeight() != height) ui.SetScreenSize(width, height);
    m_list.Clear();
    m_list.width = width;
    m_list.height = height;
    ui.BuildDrawList(m_list);
    m_ui.Draw(m_list);
}

}  // namespace eng::frontend
