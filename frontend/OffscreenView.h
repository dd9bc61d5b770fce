// A runtime's frames in memory: an ARGB frame the 3D pass draws into and SDL's software renderer
// draws the UI onto (Presenter.h). Screenshots (PNG through SDL_image), screenshot tests and
// drawing benchmarks use it, and the window shows its frame, so both have the same pixels. The
// header carries no SDL types so headless code (the test harness) can hold one.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Rasterizer.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Presenter;

class OffscreenView {
public:
    OffscreenView(int width, int height);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    // False when the surface or the renderer could not be made (the reason was logged).
    bool Ok() const;
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // Draws the runtime's current frame (world, then UI) into the surface.
    void Render(Runtime& runtime);
    // Writes the surface as a PNG, creating missing folders; false (logged) on failure.
    bool SavePng(const std::string& file) const;
    // The colour of a pixel, 0..255 per channel; transparent black outside the surface.
    glm::u8vec4 Pixel(int x, int y) const;

    Presenter& GetPresenter();
    // The frame's pixels (nothing when not Ok()).
    PixelFrame Frame() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    int m_width;
    int m_height;
};

// Writes an RGBA picture surface as PNG (shared by the window's screenshots).
bool SavePngFile(void* sdlSurface, const std::string& file);

}  // namespace eng::frontend
