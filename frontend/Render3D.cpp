/*
 * Turns the draw lists of a runtime's cameras into pixels. DrawWorld builds the lists, draws those
 * with a target texture into pictures of their own and then the rest into the frame, while
 * DrawInto clears, projects and rasterizes a single list. All lists share one rasterizer and the
 * same scratch vectors, so each DrawInto sets its target anew. Loaded files and camera targets
 * stay with their Render3D, and the installed hooks keep one Render3D per SDL renderer until it is
 * released.
 */
#include "frontend/Render3D.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "frontend/ScenePass.h"

namespace eng::frontend {

namespace {

// Adding a half rounds to the nearest step: 0.5 gives 127.5 + 0.5, so 128.
uint32_t Channel(float v) {
    return uint32_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

uint32_t Argb(const glm::vec4& c, uint32_t alpha) {
    return alpha << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

// Whether any pixel of an ARGB8888 surface lets what is behind show through (the picture then
// needs blending).
bool HasTranslucentPixels(SDL_Surface* argb) {
    for (int y = 0; y < argb->h; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 255) return true;
    }
    return false;
}

bool Opaque(const ScreenTriangle& t) {
    return t.v[0].color.a >= 1.0f && t.v[1].color.a >= 1.0f && t.v[2].color.a >= 1.0f;
}

// Without `fogged` the fog is set to 0, because the corner colours then carry it already and would
// be fogged twice.
RasterVertex ToRaster(const ScreenVertex& v, bool fogged) {
    RasterVertex r;
    r.x = v.position.x;
    r.y = v.position.y;
    r.r = v.color.r;
    r.g = v.color.g;
    r.b = v.color.b;
    r.a = v.color.a;
    r.u = v.uv.x;
    r.v = v.uv.y;
    r.fog = fogged ? v.fog : 0.0f;
    return r;
}

}  // namespace

Render3D::Render3D(SDL_Renderer* renderer) : m_renderer(renderer) {}

Render3D::~Render3D() {
    for (auto& [file, pic] : m_pictures)
        if (pic.pixels) SDL_FreeSurface(pic.pixels);
    for (auto& [id, target] : m_targets)
        if (target.texture) SDL_DestroyTexture(target.texture);
}

// A file that fails to load is kept too, with null pixels, so it is tried and logged once. Map
// entries stay where they are, which lets DrawInto hold pointers to several pictures while it
// loads more.
const Render3D::Picture& Render3D::PictureForFile(const std::string& file) {
    auto it = m_pictures.find(file);
    if (it != m_pictures.end()) return it->second;
    Picture pic;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        // The raster picture keeps a bare pointer to the pixels across frames, so a surface that
        // must be locked for access cannot be used.
        if (s && !SDL_MUSTLOCK(s)) {
            pic.pixels = s;
            pic.translucent = HasTranslucentPixels(s);
            pic.raster = RasterPicture{static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4};
        } else if (s) {
            SDL_FreeSurface(s);
        }
    }
    if (!pic.pixels) Log::Warn("cannot load texture " + file + ": " + IMG_GetError());
    return m_pictures.emplace(file, pic).first->second;
}

Render3D::Target* Render3D::TargetFor(int id, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    Target& t = m_targets[id];
    // After a size change the old texture no longer fits, and assigning may move the pixels, so
    // the frame has to be pointed at them again.
    if (t.frame.width != width || t.frame.height != height) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
        t.pixels.assign(size_t(width) * size_t(height), 0);
        t.frame = PixelFrame{t.pixels.data(), width, height, width};
    }
    // A texture that could not be made is tried again at the next call. Without a renderer the
    // target has pixels only.
    if (!t.texture && m_renderer) {
        t.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                      width, height);
        if (!t.texture)
            Log::Warn("cannot make camera texture " + std::to_string(id) + ": " + SDL_GetError());
        else
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    }
    return &t;
}

SDL_Texture* Render3D::CameraTexture(int id) const {
    auto it = m_targets.find(id);
    return it == m_targets.end() ? nullptr : it->second.texture;
}

const PixelFrame* Render3D::CameraPixels(int id) const {
    auto it = m_targets.find(id);
    return it == m_targets.end() ? nullptr : &it->second.frame;
}

void Render3D::DrawWorld(Runtime& runtime, const PixelFrame& frame) {
    m_scene.Build(runtime, frame.width, frame.height, m_lists);
    size_t total = 0;
    bool cleared = false;
    for (const DrawList3D& list : m_lists) {
        if (!list.camera.targetTexture) {
            // Only the first screen camera matters here: if it does not clear the colour itself,
            // the frame is made black before it draws. Later cameras draw over what is there.
            if (!cleared && list.camera.clearFlags != CameraClearFlags::Skybox &&
                list.camera.clearFlags != CameraClearFlags::SolidColor) {
                m_raster.SetTarget(frame);
                m_raster.Clear(0xff000000u);
            }
            cleared = true;
            continue;
        }
        Target* target = TargetFor(list.camera.targetTexture, list.camera.width, list.camera.height);
        if (!target) continue;
        DrawInto(list, target->frame, true);
        total += m_lastTriangles;
        if (target->texture &&
            SDL_UpdateTexture(target->texture, nullptr, target->pixels.data(), target->frame.stride * 4) != 0)
            Log::Warn(std::string("cannot update a camera texture: ") + SDL_GetError());
    }
    // No screen camera at all: the frame would otherwise keep the last picture.
    if (!cleared) {
        m_raster.SetTarget(frame);
        m_raster.Clear(0xff000000u);
    }
    for (const DrawList3D& list : m_lists) {
        if (list.camera.targetTexture) continue;
        DrawInto(list, frame, false);
        total += m_lastTriangles;
    }
    // DrawInto overwrites the count for each list, so the sum is stored at the end.
    m_lastTriangles = total;
}

void Render3D::Draw(const DrawList3D& list, const PixelFrame& frame) {
    DrawInto(list, frame, false);
}

void Render3D::DrawInto(const DrawList3D& list, const PixelFrame& frame, bool keepAlpha) {
    m_raster.SetTarget(frame);
    const glm::vec4& bg = list.camera.background;
    if (list.camera.clearFlags == CameraClearFlags::Skybox ||
        list.camera.clearFlags == CameraClearFlags::SolidColor)
        // A picture for a raw image keeps the background's alpha; the screen is opaque.
        m_raster.Clear(Argb(bg, keepAlpha ? Channel(bg.a) : 255u));
    const glm::vec4& fog = list.fog.color;
    m_raster.SetFogColor(fog.r, fog.g, fog.b);
    ProjectDrawList(list, m_screen);
    m_lastTriangles = m_screen.size();
    // Each file is looked up once per list, and the triangles then reach their picture by index.
    m_listPictures.resize(list.textures.size());
    for (size_t i = 0; i < list.textures.size(); ++i) m_listPictures[i] = &PictureForFile(list.textures[i]);
    for (const ScreenTriangle& t : m_screen) {
        const Picture* pic = t.texture >= 0 ? m_listPictures[size_t(t.texture)] : nullptr;
        const bool textured = t.texture >= 0;  // fogged here; a colour alone comes fogged
        // With a picture that failed to load, the triangle is drawn in its colours alone but is
        // still fogged here.
        const RasterPicture* raster = pic && pic->pixels ? &pic->raster : nullptr;
        const bool blend = !Opaque(t) || (raster && pic->translucent);
        m_raster.DrawTriangle(ToRaster(t.v[0], textured), ToRaster(t.v[1], textured),
                              ToRaster(t.v[2], textured), raster, blend);
    }
}

namespace {

// Never destroyed: at process exit the renderers may already be gone, and with them the
// textures a Render3D would free.
std::map<SDL_Renderer*, std::unique_ptr<Render3D>>& Installed() {
    static auto* m = new std::map<SDL_Renderer*, std::unique_ptr<Render3D>>();
    return *m;
}

Render3D& For(SDL_Renderer* renderer) {
    auto& slot = Installed()[renderer];
    if (!slot) slot = std::make_unique<Render3D>(renderer);
    return *slot;
}

}  // namespace

void InstallRender3D() {
    SetScenePass([](SDL_Renderer* r, const PixelFrame& frame, Runtime& rt) { For(r).DrawWorld(rt, frame); });
    // Looks without creating: a renderer that has not drawn a world yet has no camera pictures, so
    // null is the answer.
    SetCameraTextureSource([](SDL_Renderer* r, Runtime&, int id) -> SDL_Texture* {
        auto it = Installed().find(r);
        return it == Installed().end() ? nullptr : it->second->CameraTexture(id);
    });
}

// Erasing destroys the Render3D and with it its textures; a renderer without one is left as it is.
void ReleaseRender3D(SDL_Renderer* renderer) {
    Installed().erase(renderer);
}

}  // namespace eng::frontend
