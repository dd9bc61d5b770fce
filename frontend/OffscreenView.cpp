/*
 * Holds one picture's memory, the SDL surface over it, the software renderer that draws into the
 * surface and the presenter that fills it. The constructor makes them in that order and stops at
 * the first failure, so a presenter exists only when all the rest does, which is what Ok() tests.
 * Rendering needs the whole chain, while saving and reading a pixel need the surface alone.
 * Presenting at the end of Render finishes the queued drawing, so the pixels can be read once it
 * returns.
 */
#include "frontend/OffscreenView.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <new>

#include "engine/log/Log.h"
#include "frontend/Presenter.h"

namespace eng::frontend {

namespace {

// SDL fills (the clear of every frame) run several times faster over rows that start on 64-byte
// boundaries; a 540-pixel row is 2160 bytes, so rows are padded to the next multiple of 64.
constexpr size_t kRowAlignment = 64;

// Memory from the aligned operator new has to go back through the delete that is given the same
// alignment.
struct AlignedFree {
    void operator()(void* p) const { ::operator delete(p, std::align_val_t(kRowAlignment)); }
};

using Pixels = std::unique_ptr<void, AlignedFree>;

// An ARGB surface over `pixels`, made here with padded rows; null (SDL's error set) on failure.
SDL_Surface* MakeSurface(int width, int height, Pixels& pixels) {
    // 540 pixels are 2160 bytes and become 2176, so a row has room for 544 pixels. A negative
    // width counts as 0, which keeps the unsigned product from wrapping before the check below.
    const size_t pitch = (size_t(std::max(width, 0)) * 4 + kRowAlignment - 1) / kRowAlignment * kRowAlignment;
    if (width <= 0 || height <= 0 || pitch > size_t(std::numeric_limits<int>::max())) {
        SDL_SetError("picture size %d x %d out of range", width, height);
        return nullptr;
    }
    // With nothrow a failed allocation gives null, which is reported through SDL's error like the
    // other failures here.
    pixels.reset(::operator new(pitch* size_t(height), std::align_val_t(kRowAlignment), std::nothrow));
    if (!pixels) {
        SDL_SetError("no memory for %d x %d pixels", width, height);
        return nullptr;
    }
    std::memset(pixels.get(), 0, pitch * size_t(height));
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels.get(), width, height, 32, int(pitch),
                                              SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

struct OffscreenView::Impl {
    Pixels pixels;  // the surface's memory (SDL does not own it)
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Presenter> presenter;
    // The presenter's destructor still uses the renderer, and the renderer draws into the surface,
    // hence this order. The pixel memory is a member and is freed after this body.
    ~Impl() {
        presenter.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

OffscreenView::OffscreenView(int width, int height)
    : m_impl(std::make_unique<Impl>()), m_width(width), m_height(height) {
    m_impl->surface = MakeSurface(width, height, m_impl->pixels);
    if (!m_impl->surface) {
        Log::Error(std::string("cannot make an offscreen surface: ") + SDL_GetError());
        return;
    }
    m_impl->renderer = SDL_CreateSoftwareRenderer(m_impl->surface);
    if (!m_impl->renderer) {
        Log::Error(std::string("cannot make the software renderer: ") + SDL_GetError());
        return;
    }
    // Frame() is empty until surface and renderer are both set, so the presenter comes last.
    m_impl->presenter = std::make_unique<Presenter>(m_impl->renderer, Frame());
}

OffscreenView::~OffscreenView() = default;

bool OffscreenView::Ok() const {
    return m_impl->presenter != nullptr;
}

// Call only while Ok() is true; otherwise there is no presenter to refer to.
Presenter& OffscreenView::GetPresenter() {
    return *m_impl->presenter;
}

PixelFrame OffscreenView::Frame() const {
    SDL_Surface* s = m_impl->surface;
    if (!s || !m_impl->renderer) return {};
    // The stride is in pixels, not bytes, and counts the padding: 544 for a width of 540.
    return PixelFrame{static_cast<uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
}

void OffscreenView::Render(Runtime& runtime) {
    if (!Ok()) return;
    m_impl->presenter->DrawFrame(runtime);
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
    // An error here is not reported by itself; the write below then fails and is logged.
    if (!parent.empty()) std::filesystem::create_directories(parent, ec);
    if (IMG_SavePNG(surface, file.c_str()) != 0) {
        Log::Error("cannot write screenshot " + file + ": " + IMG_GetError());
        return false;
    }
    Log::Info("screenshot written to " + file);
    return true;
}

}  // namespace eng::frontend
