#include "frontend/Presenter.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "frontend/Render3D.h"
#include "frontend/ScenePass.h"

namespace eng::frontend {

Presenter::Presenter(SDL_Renderer* renderer, const PixelFrame& frame)
    : m_renderer(renderer), m_frame(frame), m_ui(renderer) {
    // Asks the installed source at draw time, so a frame needs no new function object.
    m_ui.SetCameraImageSource([this](int id) -> SDL_Texture* {
        const CameraTextureSource& source = GetCameraTextureSource();
        return source && m_runtime ? source(m_renderer, *m_runtime, id) : nullptr;
    });
}

Presenter::~Presenter() {
    ReleaseRender3D(m_renderer);
}

void Presenter::DrawFrame(Runtime& runtime) {
    const int width = m_frame.width, height = m_frame.height;
    // What the renderer still holds of the last frame lands before the pixels are written here.
    SDL_RenderFlush(m_renderer);
    if (const ScenePass& pass = GetScenePass())
        pass(m_renderer, m_frame, runtime);
    else
        Rasterizer(m_frame).Clear(0xff000000u);
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);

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
