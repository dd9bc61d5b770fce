// Draws the render module's per-camera draw lists into ARGB frames with the engine's span
// rasterizer: each list is projected (eng::ProjectDrawList: clipping, painter's order, light per
// face, fog per corner) and its triangles drawn in that order, fogged per corner and blended
// where their colour or picture lets what is behind show through. Pictures are loaded once and
// kept in the ARGB8888 layout of the frames.
//
// Cameras with a target texture draw into a picture of their own, handed to the UI's raw images
// as an SDL texture of the renderer given (none without one); the others draw into the frame in
// depth order, under the UI.
//
// One Render3D belongs to one SDL_Renderer (or none) and must be destroyed before it (its
// textures are the renderer's). InstallRender3D() hooks it into the frame presenter through
// ScenePass.h.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList3D.h"
#include "engine/render/Projector.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SceneRenderer.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Render3D {
public:
    // `renderer` (may be null) makes the textures of target-texture cameras.
    explicit Render3D(SDL_Renderer* renderer);
    ~Render3D();
    Render3D(const Render3D&) = delete;
    Render3D& operator=(const Render3D&) = delete;

    // Every camera of the runtime: target-texture cameras into their pictures, then the screen
    // cameras into `frame`, lowest depth first. A frame no screen camera clears is cleared black.
    void DrawWorld(Runtime& runtime, const PixelFrame& frame);
    // One camera's list into `frame`: cleared as the camera's flags say, then its triangles.
    void Draw(const DrawList3D& list, const PixelFrame& frame);
    // The picture last drawn by a camera with this target texture id, as a texture of the
    // renderer and as pixels; null when none has.
    SDL_Texture* CameraTexture(int id) const;
    const PixelFrame* CameraPixels(int id) const;

    // Screen triangles drawn by the last Draw / DrawWorld (for benchmarks and tests).
    size_t LastTriangleCount() const { return m_lastTriangles; }
    const std::vector<DrawList3D>& LastLists() const { return m_lists; }

private:
    struct Picture {
        SDL_Surface* pixels = nullptr;  // ARGB8888; null: the file failed to load
        RasterPicture raster;
        bool translucent = false;
    };
    struct Target {
        std::vector<uint32_t> pixels;
        PixelFrame frame;
        SDL_Texture* texture = nullptr;
    };
    const Picture& PictureForFile(const std::string& file);
    Target* TargetFor(int id, int width, int height);
    void DrawInto(const DrawList3D& list, const PixelFrame& frame, bool keepAlpha);

    SDL_Renderer* m_renderer;
    std::map<std::string, Picture> m_pictures;
    std::map<int, Target> m_targets;
    SceneRenderer m_scene;
    Rasterizer m_raster;
    std::vector<DrawList3D> m_lists;
    std::vector<ScreenTriangle> m_screen;
    std::vector<const Picture*> m_listPictures;
    size_t m_lastTriangles = 0;
};

// Sets the presenter's scene pass and camera-image source (ScenePass.h) to a Render3D per SDL
// renderer, made on first use. Call ReleaseRender3D before destroying a renderer it drew on.
void InstallRender3D();
void ReleaseRender3D(SDL_Renderer* renderer);

}  // namespace eng::frontend
