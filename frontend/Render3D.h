// Draws the render module's per-camera draw lists with SDL's geometry calls: each list is
// projected (eng::ProjectDrawList: clipping, painter's order, light per face, fog per corner) and
// its triangles drawn in order, batched by texture. Pictures are kept in the ARGB8888 layout of
// the surfaces and camera textures they are drawn into. An opaque textured triangle of one colour
// is drawn from a copy of its picture already multiplied by that colour, with white corners:
// SDL's software renderer then copies texels straight, several times faster than it modulates
// each one, and the pixels come out the same. Such a triangle under fog is cut along bands of
// its fog amount (1/64 apart, as SDL interpolates it across the picture) and each band drawn from
// the picture tinted and fogged at that band's amount, in place of laying a blended fog triangle
// over it. Cameras with a target texture draw into an SDL
// render-target texture that raw images show; the others draw onto the renderer's current
// target in depth order, under the UI. Works on the window's renderer and on the software
// renderer of an offscreen surface alike.
//
// One Render3D belongs to one SDL_Renderer and must be destroyed before it (its textures are
// the renderer's). InstallRender3D() hooks it into the frame presenter through ScenePass.h.
#pragma once

#include <SDL2/SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/render/DrawList3D.h"
#include "engine/render/Projector.h"
#include "engine/render/SceneRenderer.h"
#include "frontend/LruCache.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

class Render3D {
public:
    explicit Render3D(SDL_Renderer* renderer);
    ~Render3D();
    Render3D(const Render3D&) = delete;
    Render3D& operator=(const Render3D&) = delete;

    // Every camera of the runtime: target-texture cameras into their textures, then the screen
    // cameras onto the current target of `width` x `height` pixels, lowest depth first.
    void DrawWorld(Runtime& runtime, int width, int height);
    // One camera's list onto the renderer's current target: cleared as the camera's flags say,
    // then its triangles.
    void Draw(const DrawList3D& list);
    // The picture last drawn by a camera with this target texture id; null when none has.
    SDL_Texture* CameraTexture(int id) const;

    // Screen triangles drawn by the last Draw / DrawWorld (for benchmarks and tests).
    size_t LastTriangleCount() const { return m_lastTriangles; }
    const std::vector<DrawList3D>& LastLists() const { return m_lists; }

private:
    SDL_Texture* TextureForFile(const std::string& file);
    // The picture of `file` multiplied by `color` (opaque), then mixed with `fog` by `fogLevel` /
    // kFogLevels; null when the file did not load.
    SDL_Texture* TintedTexture(const std::string& file, SDL_Color color, int fogLevel = 0,
                               SDL_Color fog = {});
    // Draws the opaque one-colour textured triangle `t` cut along its fog bands.
    bool DrawFogBands(const ScreenTriangle& t, const std::string& file, SDL_Color fog);
    SDL_Texture* TargetFor(int id, int width, int height);
    void DrawInto(const DrawList3D& list);

    SDL_Renderer* m_renderer;
    struct Picture {
        SDL_Texture* texture = nullptr;  // null: the file failed to load
        SDL_Surface* pixels = nullptr;   // ARGB8888 copy, the source of its tinted copies
        bool translucent = false;
    };
    std::map<std::string, Picture> m_textures;
    struct Target {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    std::map<int, Target> m_targets;
    SceneRenderer m_scene;
    std::vector<DrawList3D> m_lists;
    std::vector<ScreenTriangle> m_screen;
    std::vector<SDL_Vertex> m_vertices;
    LruCache<SDL_Texture*> m_tinted;
    std::string m_tintKey;
    uint64_t m_frame = 0;
    std::vector<SDL_Texture*> m_listTextures;
    std::vector<bool> m_listTranslucent;
    size_t m_lastTriangles = 0;
};

// Sets the presenter's scene pass and camera-image source (ScenePass.h) to a Render3D per SDL
// renderer, made on first use. Call ReleaseRender3D before destroying a renderer it drew on.
void InstallRender3D();
void ReleaseRender3D(SDL_Renderer* renderer);

}  // namespace eng::frontend
