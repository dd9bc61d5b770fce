#include "frontend/Render3D.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/render/SceneRenderer.h"
#include "frontend/ScenePass.h"

namespace eng::frontend {

namespace {

// Tinted copies of pictures kept across frames (128 x 128 road pictures take 64 KiB each).
constexpr size_t kMaxTintedPictures = 128;

void ReleaseTexture(SDL_Texture*& texture) {
    if (texture) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Steps of fog amount a fogged picture is drawn with (1/64 of the way from the surface's colour
// to the fog's: a step of one level or less for most colours).
constexpr int kFogLevels = 64;

// A corner of a triangle while it is cut along fog bands, in screen space, where SDL
// interpolates position, uv and fog linearly.
struct BandVertex {
    float x, y, u, v, fog;
};

BandVertex Mix(const BandVertex& a, const BandVertex& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t,
            a.fog + (b.fog - a.fog) * t};
}

// Keeps the part of the polygon `in` (n corners) where dist >= 0; returns its corner count.
template <class F>
int ClipBand(const BandVertex* in, int n, BandVertex* out, F dist) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const BandVertex& a = in[i];
        const BandVertex& b = in[(i + 1) % n];
        float da = dist(a), db = dist(b);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = Mix(a, b, da / (da - db));
    }
    return m;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

Uint8 Channel(float v) {
    return Uint8(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Whether any pixel of an ARGB8888 surface lets what is behind show through (the picture then
// needs blending).
bool HasTranslucentPixels(SDL_Surface* argb) {
    bool found = false;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && !found; ++y) {
        const Uint32* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 255) {
                found = true;
                break;
            }
    }
    SDL_UnlockSurface(argb);
    return found;
}

bool Opaque(const ScreenTriangle& t) {
    return t.v[0].color.a >= 1.0f && t.v[1].color.a >= 1.0f && t.v[2].color.a >= 1.0f;
}

SDL_Vertex ToSdl(const ScreenVertex& v) {
    SDL_Vertex s;
    s.position = SDL_FPoint{v.position.x, v.position.y};
    s.color = SDL_Color{Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
    s.tex_coord = SDL_FPoint{v.uv.x, v.uv.y};
    return s;
}

}  // namespace

Render3D::Render3D(SDL_Renderer* renderer) : m_renderer(renderer), m_tinted(kMaxTintedPictures) {}

Render3D::~Render3D() {
    m_tinted.ForEach(ReleaseTexture);
    for (auto& [file, pic] : m_textures) {
        if (pic.texture) SDL_DestroyTexture(pic.texture);
        if (pic.pixels) SDL_FreeSurface(pic.pixels);
    }
    for (auto& [id, target] : m_targets)
        if (target.texture) SDL_DestroyTexture(target.texture);
}

SDL_Texture* Render3D::TextureForFile(const std::string& file) {
    auto it = m_textures.find(file);
    if (it != m_textures.end()) return it->second.texture;
    Picture pic;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        // In the pixel order of the pictures it is drawn into, SDL's software renderer copies the
        // texture by a faster path than when it must reorder every pixel's channels.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        if (s) {
            pic.translucent = HasTranslucentPixels(s);
            pic.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            if (pic.texture)
                pic.pixels = s;
            else
                SDL_FreeSurface(s);
        }
    }
    if (!pic.texture) Log::Warn("cannot load texture " + file + ": " + IMG_GetError());
    m_textures[file] = pic;
    return pic.texture;
}

SDL_Texture* Render3D::TintedTexture(const std::string& file, SDL_Color color, int fogLevel, SDL_Color fog) {
    m_tintKey.assign(file);
    m_tintKey.append({char(color.r), char(color.g), char(color.b), char(fogLevel)});
    if (fogLevel > 0) m_tintKey.append({char(fog.r), char(fog.g), char(fog.b)});
    if (SDL_Texture** found = m_tinted.Find(m_tintKey, m_frame)) return *found;
    SDL_Texture*& tinted = m_tinted.Add(m_tintKey, m_frame, ReleaseTexture);
    auto it = m_textures.find(file);
    SDL_Surface* src = it == m_textures.end() ? nullptr : it->second.pixels;
    if (!src) return nullptr;
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, src->w, src->h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!dst) return nullptr;
    SDL_LockSurface(src);
    SDL_LockSurface(dst);
    // The same arithmetic as SDL's modulated copy: each channel times the colour's, over 255.
    // Then the fog laid over by its share, rounded.
    const Uint32 r = color.r, g = color.g, b = color.b;
    const Uint32 keep = Uint32(kFogLevels - fogLevel), n = kFogLevels;
    const Uint32 fr = fog.r * Uint32(fogLevel) + n / 2, fg = fog.g * Uint32(fogLevel) + n / 2,
                 fb = fog.b * Uint32(fogLevel) + n / 2;
    for (int y = 0; y < src->h; ++y) {
        const Uint32* in =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src->pixels) + y * src->pitch);
        Uint32* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + y * dst->pitch);
        for (int x = 0; x < src->w; ++x) {
            const Uint32 p = in[x];
            Uint32 pr = (p >> 16 & 0xffu) * r / 255, pg = (p >> 8 & 0xffu) * g / 255,
                   pb = (p & 0xffu) * b / 255;
            if (fogLevel > 0) {
                pr = (pr * keep + fr) / n;
                pg = (pg * keep + fg) / n;
                pb = (pb * keep + fb) / n;
            }
            out[x] = (p & 0xff000000u) | (pr << 16) | (pg << 8) | pb;
        }
    }
    SDL_UnlockSurface(dst);
    SDL_UnlockSurface(src);
    tinted = SDL_CreateTextureFromSurface(m_renderer, dst);
    SDL_FreeSurface(dst);
    return tinted;
}

bool Render3D::DrawFogBands(const ScreenTriangle& t, const std::string& file, SDL_Color fog) {
    const SDL_Color c = ToSdl(t.v[0]).color;
    BandVertex tri[3];
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const ScreenVertex& v = t.v[i];
        tri[i] = {v.position.x, v.position.y, v.uv.x, v.uv.y, glm::clamp(v.fog, 0.0f, 1.0f) * kFogLevels};
        lo = std::min(lo, tri[i].fog);
        hi = std::max(hi, tri[i].fog);
    }
    // Band k holds fog amounts within half a level of k.
    const int first = int(std::floor(lo + 0.5f)), last = std::min(int(std::floor(hi + 0.5f)), kFogLevels);
    for (int k = first; k <= last; ++k) {
        SDL_Texture* tex = TintedTexture(file, c, k, fog);
        if (!tex) return false;
        BandVertex a[8], piece[8];
        const float below = float(k) - 0.5f, above = float(k) + 0.5f;
        int n = ClipBand(tri, 3, a, [below](const BandVertex& v) { return v.fog - below; });
        n = ClipBand(a, n, piece, [above](const BandVertex& v) { return above - v.fog; });
        if (n < 3) continue;
        m_vertices.clear();
        for (int i = 1; i + 1 < n; ++i)
            for (const BandVertex* v : {&piece[0], &piece[i], &piece[i + 1]})
                m_vertices.push_back(SDL_Vertex{{v->x, v->y}, {255, 255, 255, 255}, {v->u, v->v}});
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        if (SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), int(m_vertices.size()), nullptr, 0) != 0)
            Log::Warn(std::string("3D drawing failed: ") + SDL_GetError());
    }
    m_vertices.clear();
    return true;
}

SDL_Texture* Render3D::TargetFor(int id, int width, int height) {
    Target& t = m_targets[id];
    if (t.texture && (t.width != width || t.height != height)) {
        SDL_DestroyTexture(t.texture);
        t.texture = nullptr;
    }
    if (!t.texture) {
        t.texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
        if (!t.texture) {
            Log::Warn("cannot make camera texture " + std::to_string(id) + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        t.width = width;
        t.height = height;
    }
    return t.texture;
}

SDL_Texture* Render3D::CameraTexture(int id) const {
    auto it = m_targets.find(id);
    return it == m_targets.end() ? nullptr : it->second.texture;
}

void Render3D::DrawWorld(Runtime& runtime, int width, int height) {
    ++m_frame;
    m_scene.Build(runtime, width, height, m_lists);
    size_t total = 0;
    SDL_Texture* screen = SDL_GetRenderTarget(m_renderer);
    for (const DrawList3D& list : m_lists) {
        if (!list.camera.targetTexture) continue;
        SDL_Texture* target = TargetFor(list.camera.targetTexture, list.camera.width, list.camera.height);
        if (!target || SDL_SetRenderTarget(m_renderer, target) != 0) continue;
        DrawInto(list);
        total += m_lastTriangles;
    }
    SDL_SetRenderTarget(m_renderer, screen);
    for (const DrawList3D& list : m_lists) {
        if (list.camera.targetTexture) continue;
        DrawInto(list);
        total += m_lastTriangles;
    }
    m_lastTriangles = total;
    m_tinted.Trim(m_frame, ReleaseTexture);
}

void Render3D::Draw(const DrawList3D& list) {
    ++m_frame;
    DrawInto(list);
    m_tinted.Trim(m_frame, ReleaseTexture);
}

void Render3D::DrawInto(const DrawList3D& list) {
    SDL_RenderSetClipRect(m_renderer, nullptr);
    const glm::vec4& bg = list.camera.background;
    if (list.camera.clearFlags == CameraClearFlags::Skybox ||
        list.camera.clearFlags == CameraClearFlags::SolidColor) {
        // A picture for a raw image keeps the background's alpha; the screen is opaque.
        SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(m_renderer, Channel(bg.r), Channel(bg.g), Channel(bg.b),
                               list.camera.targetTexture ? Channel(bg.a) : 255);
        SDL_Rect all{0, 0, list.camera.width, list.camera.height};
        SDL_RenderFillRect(m_renderer, &all);
    }
    ProjectDrawList(list, m_screen);
    m_lastTriangles = m_screen.size();
    m_listTextures.assign(list.textures.size(), nullptr);
    m_listTranslucent.assign(list.textures.size(), false);
    for (size_t i = 0; i < list.textures.size(); ++i) {
        m_listTextures[i] = TextureForFile(list.textures[i]);
        m_listTranslucent[i] = m_textures[list.textures[i]].translucent;
    }
    // Consecutive triangles with the same picture and the same need for blending go in one
    // call; the order stays as sorted. Opaque triangles are drawn without blending, which the
    // software renderer does much faster. A fogged textured triangle is drawn alone, followed at
    // once by its fog laid over it, so that no nearer triangle gets the fog of a farther one.
    const glm::vec4& fog = list.fog.color;
    auto draw = [&](SDL_Texture* tex, bool blend) {
        if (m_vertices.empty()) return;
        SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
        if (tex)
            SDL_SetTextureBlendMode(tex, mode);
        else
            SDL_SetRenderDrawBlendMode(m_renderer, mode);
        if (SDL_RenderGeometry(m_renderer, tex, m_vertices.data(), int(m_vertices.size()), nullptr, 0) != 0)
            Log::Warn(std::string("3D drawing failed: ") + SDL_GetError());
        m_vertices.clear();
    };
    auto needsBlend = [&](const ScreenTriangle& t) {
        return !Opaque(t) || (t.texture >= 0 && m_listTranslucent[size_t(t.texture)]);
    };
    // The picture a triangle is drawn with and whether its corners are drawn white: an opaque
    // triangle of one colour on an opaque picture takes the picture tinted by that colour.
    auto pictureFor = [&](const ScreenTriangle& t, bool blend, bool& white) -> SDL_Texture* {
        white = false;
        if (t.texture < 0) return nullptr;
        SDL_Texture* tex = m_listTextures[size_t(t.texture)];
        if (!tex || blend) return tex;
        const SDL_Color c = ToSdl(t.v[0]).color;
        if (!SameColor(c, ToSdl(t.v[1]).color) || !SameColor(c, ToSdl(t.v[2]).color)) return tex;
        white = true;  // the corners are one colour: drawn white from a picture of that colour
        if (c.r == 255 && c.g == 255 && c.b == 255) return tex;
        SDL_Texture* tinted = TintedTexture(list.textures[size_t(t.texture)], c);
        if (!tinted) white = false;
        return tinted ? tinted : tex;
    };
    auto push = [&](const ScreenTriangle& t, bool white) {
        for (const ScreenVertex& v : t.v) {
            m_vertices.push_back(ToSdl(v));
            if (white) m_vertices.back().color = SDL_Color{255, 255, 255, 255};
        }
    };
    size_t i = 0;
    while (i < m_screen.size()) {
        const ScreenTriangle& first = m_screen[i];
        bool blend = needsBlend(first);
        bool white = false;
        SDL_Texture* tex = pictureFor(first, blend, white);
        m_vertices.clear();
        if (first.fogOverlay) {
            // Past the fog's end an opaque triangle is the fog colour alone: the picture is not drawn.
            bool hidden =
                !blend && first.v[0].fog >= 1.0f && first.v[1].fog >= 1.0f && first.v[2].fog >= 1.0f;
            if (!hidden && white &&
                DrawFogBands(first, list.textures[size_t(first.texture)],
                             SDL_Color{Channel(fog.r), Channel(fog.g), Channel(fog.b), 255})) {
                ++i;
                continue;
            }
            if (!hidden) {
                push(first, white);
                draw(tex, blend);
            }
            for (const ScreenVertex& v : first.v) {
                SDL_Vertex o = ToSdl(v);
                o.color =
                    SDL_Color{Channel(fog.r), Channel(fog.g), Channel(fog.b), Channel(v.fog * v.color.a)};
                m_vertices.push_back(o);
            }
            draw(nullptr, !hidden);
            ++i;
            continue;
        }
        size_t j = i;
        for (; j < m_screen.size() && !m_screen[j].fogOverlay; ++j) {
            const ScreenTriangle& t = m_screen[j];
            if (j > i) {
                if (t.texture != first.texture || needsBlend(t) != blend) break;
                bool w = false;
                if (pictureFor(t, blend, w) != tex || w != white) break;
            }
            push(t, white);
        }
        draw(tex, blend);
        i = j;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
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
    SetScenePass([](SDL_Renderer* r, Runtime& rt, int w, int h) { For(r).DrawWorld(rt, w, h); });
    SetCameraTextureSource([](SDL_Renderer* r, Runtime&, int id) -> SDL_Texture* {
        auto it = Installed().find(r);
        return it == Installed().end() ? nullptr : it->second->CameraTexture(id);
    });
}

void ReleaseRender3D(SDL_Renderer* renderer) {
    Installed().erase(renderer);
}

}  // namespace eng::frontend
