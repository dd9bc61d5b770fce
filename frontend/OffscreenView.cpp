#include "frontend/OffscreenView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "frontend/Presenter.h"

namespace eng::frontend {

struct OffscreenView::Impl {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Presenter> presenter;
    ~Impl() {
        presenter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenView::OffscreenView(int width, int height)
    : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height) {
    m_impl->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!m_impl->surface) {
        Log::Error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    m_impl->renderer = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (!m_impl->renderer) {
        Log::Error(std::string("cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    m_impl->presenter = std::make_unique<Presenter>(m_impl->renderer);
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::Ok() const {
    return m_impl->presenter != nullptr;
}

Presenter& OffscreenView::GetPresenter() {
    return *m_impl->presenter;
}

void OffscreenView::Render(Runtime& runtime) {
    if (!Ok()) return;
    m_impl->presenter->DrawFrame(runtime, m_width, m_height);
    SDL_RenderPresent(m_impl->renderer);
}

bool OffscreenView::SavePng(const std::string& file) const {
    if (!m_impl->surface) return false;
    return SavePngFile(m_impl->surface, file);
}

glm::u8vec4 OffscreenView::Pixel(int x, int y) const {
    SDL_Surface* s = m_impl->surface;
    if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return {0, 0, 0, 0};
    SDL_LockSurface(s);
    Uint32 v = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
    SDL_UnlockSurface(s);
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

bool SavePngFile(void* sdlSurface, const std::string& file) {
    auto* surface = static_cast<SDL_Surface*>(sdlSurface);
    std::error_code ec;
    std::filesystem::path parent = std::filesystem::path(file).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("cannot write screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot written to " + file);
    return true;
}

}  // namespace eng::frontend
