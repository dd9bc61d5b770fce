/*
 * Plays a 2D draw list onto an SDL renderer, command by command in list order, each under its own
 * clip. Sprites come from file pictures kept until destruction, with copies at screen size made
 * for sizes that are asked for again; text passes through a cached layout and then a cached
 * picture for each piece. The frame counter dates the cache entries, so what the current draw uses
 * stays until it ends. Key, point, vertex and row buffers are shared scratch, valid only until the
 * next method that fills them.
 */
#include "frontend/Renderer2D.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace eng::frontend {

namespace {

constexpr size_t kMaxCachedText = 2048;    // pictures and layouts kept across frames
constexpr size_t kMaxSizedPictures = 512;  // sprite pictures kept at their size on screen
// Frames a text picture or layout is kept unused (a page shown again within them draws its texts
// from the cache).
constexpr uint64_t kTextIdleFrames = 60;
// Text textures released beyond this number are destroyed instead of kept for reuse.
constexpr size_t kMaxSpareTextures = 256;
// Text textures are made a little larger than their first picture, so that the next texts fit.
constexpr int kTextTextureStepW = 32, kTextTextureStepH = 8;
constexpr float kPi = 3.14159265358979f;

// Adding a half rounds to the nearest step, so any value from about 0.998 up becomes 255. The
// tests for an opaque colour below compare this result, not the float.
Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// With y pointing down, a positive angle turns clockwise on screen: at 90 degrees a point to the
// right of the pivot lands below it. SDL_RenderCopyExF turns the same way, so filled shapes and
// textures agree.
glm::vec2 Rotate(const glm::vec2& p, const glm::vec2& pivot, float cs, float sn) {
    glm::vec2 d = p - pivot;
    return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
}

// The part of `rect` (and of the source region) that a filled image shows.
void ApplyFill(const DrawCommand2D& c, Rect2D& rect, SDL_FRect* src) {
    // A vertical fill keeps the bottom part, a horizontal one the left part. At 0.25 a rect with y
    // 10 and height 100 becomes y 85 and height 25. The source region is cut by the same share, so
    // the picture is cropped and not squeezed.
    float f = std::clamp(c.fillAmount, 0.0f, 1.0f);
    if (f >= 1.0f) return;
    if (c.fillVertical) {
        rect.y += rect.h * (1.0f - f);
        rect.h *= f;
        if (src) {
            src->y += src->h * (1.0f - f);
            src->h *= f;
        }
    } else {
        rect.w *= f;
        if (src) src->w *= f;
    }
}

glm::vec2 CentreOf(const Rect2D& r) {
    return {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

// Resetting the value matters as much as destroying the texture: the cache keeps the value's
// storage for a later entry, which must not find the old pointer in it.
template <class Picture>
void ReleasePicture(Picture& pic) {
    if (pic.texture) SDL_DestroyTexture(pic.texture);
    pic = Picture{};
}

// A layout's storage is reused as it stands.
void KeepLayout(TextBlock&) {}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer)
    : m_renderer(renderer),
      m_textPictures(kMaxCachedText),
      m_sizedPictures(kMaxSizedPictures),
      m_layouts(kMaxCachedText) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

// Has to run while the renderer still exists, since SDL destroys a renderer's textures along with
// it.
Renderer2D::~Renderer2D() {
    for (auto& [file, pic] : m_files) {
        if (pic.texture) SDL_DestroyTexture(pic.texture);
        if (pic.pixels) SDL_FreeSurface(pic.pixels);
    }
    m_textPictures.ForEach(ReleasePicture<TextPicture>);
    for (TextPicture& pic : m_spareTextures) ReleasePicture(pic);
    m_sizedPictures.ForEach(ReleasePicture<SizedPicture>);
}

void Renderer2D::Draw(const DrawList2D& list) {
    // Counted up before any drawing, so entries used by the last draw may be replaced in this one,
    // while those used from here on may not.
    ++m_frame;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand2D& c : list.commands) {
        if (c.clip && (c.clipRect.w <= 0 || c.clipRect.h <= 0)) continue;  // clipped away entirely
        if (c.rect.w <= 0 || c.rect.h <= 0) continue;
        // Text is exempt because its runs carry their own colours; DrawText tests the alpha of
        // each piece.
        if (c.color.a <= 0 && c.kind != DrawCommand2D::Kind::Text) continue;
        SetClip(c);
        switch (c.kind) {
            case DrawCommand2D::Kind::Quad:
                DrawQuad(c);
                break;
            case DrawCommand2D::Kind::Sprite:
                DrawSprite(c);
                break;
            case DrawCommand2D::Kind::Text:
                DrawText(c);
                break;
            case DrawCommand2D::Kind::CameraImage:
                // Nothing is drawn when no source is set or the source has no texture for this id.
                if (m_cameraImages)
                    if (SDL_Texture* tex = m_cameraImages(c.cameraTextureId))
                        DrawTexture(tex, c, c.rect, c.uv);
                break;
        }
    }
    // Leaves the renderer without a clip and m_clipOn in step with it, as SetClip relies on that
    // flag to skip calls.
    if (m_clipOn) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipOn = false;
    }
    Trim();
}

void Renderer2D::SetClip(const DrawCommand2D& c) {
    if (!c.clip) {
        if (m_clipOn) SDL_RenderSetClipRect(m_renderer, nullptr);
        m_clipOn = false;
        return;
    }
    // The clip grows outward to whole pixels, so a partly covered edge pixel is still drawn: x
    // 10.4 with width 20.2 ends at 30.6 and becomes 10 to 31, 21 pixels wide.
    int x0 = int(std::floor(c.clipRect.x)), y0 = int(std::floor(c.clipRect.y));
    int x1 = int(std::ceil(c.clipRect.x + c.clipRect.w)), y1 = int(std::ceil(c.clipRect.y + c.clipRect.h));
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    // Neighbouring commands often share a clip, and setting the same one again would change
    // nothing.
    if (m_clipOn && r.x == m_clip.x && r.y == m_clip.y && r.w == m_clip.w && r.h == m_clip.h) return;
    SDL_RenderSetClipRect(m_renderer, &r);
    m_clip = r;
    m_clipOn = true;
}

// Fills the outline as a fan of triangles around `centre`, so each corner must be in straight view
// of it, as in the convex shapes used here. `pivot` is separate because a partly filled box turns
// about the middle of its full rect.
void Renderer2D::FillPolygon(const std::vector<SDL_FPoint>& outline, const glm::vec2& centre,
                             const glm::vec4& color, const glm::vec2& pivot, float rotationDeg) {
    if (outline.size() < 3) return;
    float rad = rotationDeg * kPi / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    SDL_Color col{Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
    std::vector<SDL_Vertex>& v = m_vertices;
    v.clear();
    auto push = [&](glm::vec2 p) {
        if (rotationDeg != 0) p = Rotate(p, pivot, cs, sn);
        v.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{0, 0}});
    };
    // The centre has to go in first: the indices below take vertex 0 as the fan's middle and 1 + i
    // as corner i.
    push(centre);
    for (const SDL_FPoint& p : outline) push({p.x, p.y});
    std::vector<int>& idx = m_indices;
    idx.clear();
    const int n = int(outline.size());
    for (int i = 0; i < n; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        // The modulo closes the shape: with four corners the last triangle is 0, 4, 1.
        idx.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer2D::DrawQuad(const DrawCommand2D& c) {
    Rect2D r = c.rect;
    ApplyFill(c, r, nullptr);
    if (r.w <= 0 || r.h <= 0) return;
    // Upright quads go out as rects, which the software renderer fills faster than triangles.
    if (c.rotationDeg == 0) {
        const SDL_FRect rect{r.x, r.y, r.w, r.h};
        FillRects(&rect, 1, c.color);
        return;
    }
    m_points.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    FillPolygon(m_points, CentreOf(r), c.color, CentreOf(c.rect), c.rotationDeg);
}

SDL_Texture* Renderer2D::TextureForFile(const std::string& file) {
    FilePicture* pic = PictureForFile(file);
    return pic ? pic->texture : nullptr;
}

// Keeps both forms of a file: the texture for drawing and the surface as the source of scaled
// copies. A file that fails goes into m_badFiles, so it is read and logged once and gives null
// from then on.
Renderer2D::FilePicture* Renderer2D::PictureForFile(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = m_files.find(file);
    if (it != m_files.end()) return &it->second;
    if (m_badFiles.count(file)) return nullptr;
    FilePicture pic;
    if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
        pic.pixels = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    if (pic.pixels) pic.texture = SDL_CreateTextureFromSurface(m_renderer, pic.pixels);
    if (!pic.texture) {
        Log::Error("cannot load picture " + file + ": " + IMG_GetError());
        if (pic.pixels) SDL_FreeSurface(pic.pixels);
        m_badFiles.insert(file);
        return nullptr;
    }
    SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceBlendMode(pic.pixels, SDL_BLENDMODE_NONE);  // scaled copies take its alpha as it is
    // One pixel with alpha below 255 settles the question and ends both loops. The result lets
    // DrawTexture copy the picture without blending.
    pic.opaque = true;
    SDL_LockSurface(pic.pixels);
    for (int y = 0; y < pic.pixels->h && pic.opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic.pixels->pixels) +
                                                          y * pic.pixels->pitch);
        for (int x = 0; x < pic.pixels->w; ++x)
            if ((row[x] >> 24) != 0xff) {
                pic.opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(pic.pixels);
    return &m_files.emplace(file, pic).first->second;
}

namespace {

// The nine pieces of a sliced picture: source edges in picture pixels and target edges in the
// target rect (both x: left, inner left, inner right, right; y: top down). The corners keep
// `scale` screen pixels per picture pixel unless the rect is too small for two of them.
struct Slices {
    int sx[4], sy[4];
    float dx[4], dy[4];
};

// The border is read as x left, y bottom, z right, w top. Source edges come out as whole picture
// pixels, target edges as floats that the callers round when they need to.
Slices SliceEdges(const SDL_Rect& src, const glm::vec4& border, float scale, const Rect2D& d) {
    // The left border is served first and the right one gets what remains: in a source 10 wide,
    // borders 8 and 5 become 8 and 2. Top and bottom are treated the same way.
    const float l = std::clamp(border.x, 0.0f, float(src.w)),
                r = std::clamp(border.z, 0.0f, float(src.w) - l);
    const float t = std::clamp(border.w, 0.0f, float(src.h)),
                b = std::clamp(border.y, 0.0f, float(src.h) - t);
    float sl = l * scale, sr = r * scale, st = t * scale, sb = b * scale;
    // Corners too wide for the target shrink in proportion: two of 16 in a width of 24 give k =
    // 0.75 and 12 each. The middle is then empty, and the callers skip empty pieces.
    if (sl + sr > d.w && sl + sr > 0) {
        const float k = d.w / (sl + sr);
        sl *= k;
        sr *= k;
    }
    if (st + sb > d.h && st + sb > 0) {
        const float k = d.h / (st + sb);
        st *= k;
        sb *= k;
    }
    Slices s{};
    const int il = int(std::lround(l)), ir = int(std::lround(r)), it = int(std::lround(t)),
              ib = int(std::lround(b));
    const int sx[4] = {src.x, src.x + il, src.x + src.w - ir, src.x + src.w};
    const int sy[4] = {src.y, src.y + it, src.y + src.h - ib, src.y + src.h};
    const float dx[4] = {d.x, d.x + sl, d.x + d.w - sr, d.x + d.w};
    const float dy[4] = {d.y, d.y + st, d.y + d.h - sb, d.y + d.h};
    for (int i = 0; i < 4; ++i) {
        s.sx[i] = sx[i];
        s.sy[i] = sy[i];
        s.dx[i] = dx[i];
        s.dy[i] = dy[i];
    }
    return s;
}

// Width and height are at least one pixel, so a very thin region still has something to copy.
SDL_Rect SourceRect(const Rect2D& uv, int tw, int th) {
    const int x = int(std::lround(uv.x * float(tw))), y = int(std::lround(uv.y * float(th)));
    return {x, y, std::max(1, int(std::lround(uv.w * float(tw)))),
            std::max(1, int(std::lround(uv.h * float(th))))};
}

bool WholePicture(const Rect2D& uv) {
    return uv.x == 0 && uv.y == 0 && uv.w == 1 && uv.h == 1;
}

}  // namespace

void Renderer2D::DrawSprite(const DrawCommand2D& c) {
    FilePicture* pic = PictureForFile(c.spriteFile);
    // The placeholder follows the fill like a picture would, but turns about the centre of the
    // whole rect.
    if (!pic) {
        Rect2D box = c.rect;
        ApplyFill(c, box, nullptr);
        DrawPlaceholder(c, box, CentreOf(c.rect));
        return;
    }
    const int w = int(std::lround(c.rect.w)), h = int(std::lround(c.rect.h));
    const bool sliced = c.border != glm::vec4(0);
    if (w <= 0 || h <= 0) return;
    // Shown at its own size, the picture needs no scaled copy and its texture is drawn directly.
    if (!sliced && w == pic->pixels->w && h == pic->pixels->h && WholePicture(c.uv)) {
        DrawTexture(pic->texture, c, c.rect, c.uv, pic->opaque);
        return;
    }
    // The copy has the region, borders and scaling worked in, so it is drawn whole and, being set
    // on whole pixels at its own size, without further scaling. Null means there is no copy, and
    // the file's texture is scaled while drawing instead.
    if (SDL_Texture* sized = SizedTexture(*pic, c, w, h)) {
        const Rect2D at{std::round(c.rect.x), std::round(c.rect.y), float(w), float(h)};
        DrawTexture(sized, c, at, Rect2D{0, 0, 1, 1}, pic->opaque);
    } else if (sliced) {
        DrawSliced(pic->texture, pic->pixels->w, pic->pixels->h, c);
    } else {
        DrawTexture(pic->texture, c, c.rect, c.uv, pic->opaque);
    }
}

// Gives the sprite's picture already scaled to w x h, or null when the caller should scale the
// file's texture itself.
SDL_Texture* Renderer2D::SizedTexture(FilePicture& pic, const DrawCommand2D& c, int w, int h) {
    std::string& key = m_key;
    char size[160];
    // The key holds what changes the copy's pixels: file, size, borders, border scale and region.
    // Colour is left out because it is applied at drawing, so one copy serves every tint.
    std::snprintf(size, sizeof size, "|%dx%d|%g,%g,%g,%g|%g|%g,%g,%g,%g", w, h, c.border.x, c.border.y,
                  c.border.z, c.border.w, c.borderScale, c.uv.x, c.uv.y, c.uv.w, c.uv.h);
    key.assign(c.spriteFile);
    key += size;
    if (SizedPicture* kept = m_sizedPictures.Find(key, m_frame)) return kept->texture;
    // A size is kept once it is asked for again in a later frame; until then (and for sizes that
    // change every frame) it is only remembered by the file, which allocates nothing.
    const size_t hash = std::hash<std::string_view>{}(key);
    // Looks for this key's slot; failing that, `slot` ends on the one asked for longest ago, with
    // unused ones (frame 0) first, and that one is overwritten.
    FilePicture::Asked* slot = &pic.asked[0];
    for (FilePicture::Asked& a : pic.asked) {
        if (a.key == hash && a.frame != 0) {
            slot = &a;
            break;
        }
        if (a.frame < slot->frame) slot = &a;
    }
    // First asked for in frame 7, the size is noted and null returned; a second request in frame 7
    // changes nothing; a request in frame 8 or later goes on to make the copy, if the slot has not
    // been taken over meanwhile.
    if (slot->key != hash || slot->frame == 0 || slot->frame == m_frame) {
        *slot = {hash, m_frame};
        return nullptr;
    }
    *slot = {};
    // The entry is added before the copy exists. If making it fails, the entry stays with a null
    // texture, so later requests return null at once and the sprite is drawn from the file's
    // texture.
    SizedPicture* sp = &m_sizedPictures.Add(key, m_frame, ReleasePicture<SizedPicture>);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    const SDL_Rect src = SourceRect(c.uv, pic.pixels->w, pic.pixels->h);
    // Without borders the inner edges fall on the outer ones, the eight outer pieces are empty and
    // skipped, and the same loop scales the region as one piece.
    const Slices s = SliceEdges(src, c.border != glm::vec4(0) ? c.border : glm::vec4(0), c.borderScale,
                                Rect2D{0, 0, float(w), float(h)});
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            SDL_Rect from{s.sx[i], s.sy[j], s.sx[i + 1] - s.sx[i], s.sy[j + 1] - s.sy[j]};
            // Edges are rounded, not widths, so neighbours share them: 0, 10.4, 53.6, 64 become 0,
            // 10, 54, 64 with no gap or overlap.
            const int x0 = int(std::lround(s.dx[i])), x1 = int(std::lround(s.dx[i + 1]));
            const int y0 = int(std::lround(s.dy[j])), y1 = int(std::lround(s.dy[j + 1]));
            SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
            if (from.w <= 0 || from.h <= 0 || to.w <= 0 || to.h <= 0) continue;
            // When the linear stretch refuses the rects or surfaces, SDL's plain scaled blit fills
            // the piece instead.
            if (SDL_SoftStretchLinear(pic.pixels, &from, out, &to) != 0)
                SDL_BlitScaled(pic.pixels, &from, out, &to);
        }
    }
    sp->texture = SDL_CreateTextureFromSurface(m_renderer, out);
    SDL_FreeSurface(out);
    if (sp->texture) SDL_SetTextureBlendMode(sp->texture, SDL_BLENDMODE_BLEND);
    return sp->texture;
}

void Renderer2D::DrawSliced(SDL_Texture* tex, int tw, int th, const DrawCommand2D& c) {
    const Slices s = SliceEdges(SourceRect(c.uv, tw, th), c.border, c.borderScale, c.rect);
    float dx[4], dy[4];
    for (int i = 0; i < 4; ++i) {
        // Upright pieces meet on whole pixels, so that neighbours neither overlap nor leave a seam.
        dx[i] = c.rotationDeg == 0 ? std::round(s.dx[i]) : s.dx[i];
        dy[i] = c.rotationDeg == 0 ? std::round(s.dy[i]) : s.dy[i];
    }
    // Colour and alpha modulation stay on the texture after a draw, so they are set before each
    // use instead of being put back.
    SDL_SetTextureColorMod(tex, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.color.a));
    const glm::vec2 pivot = CentreOf(c.rect);
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            const SDL_Rect src{s.sx[i], s.sy[j], s.sx[i + 1] - s.sx[i], s.sy[j + 1] - s.sy[j]};
            const SDL_FRect dst{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) continue;
            if (c.rotationDeg == 0) {
                SDL_RenderCopyF(m_renderer, tex, &src, &dst);
            } else {
                // SDL takes the centre relative to the piece's own corner. For a pivot at (100,
                // 50) and a piece at (80, 40) it is (20, 10), so all pieces turn about the same
                // point and stay together.
                const SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
                SDL_RenderCopyExF(m_renderer, tex, &src, &dst, c.rotationDeg, &centre, SDL_FLIP_NONE);
            }
        }
    }
}

void Renderer2D::DrawTexture(SDL_Texture* tex, const DrawCommand2D& c, const Rect2D& at, const Rect2D& uv,
                             bool opaque) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    SDL_FRect src{uv.x * float(tw), uv.y * float(th), uv.w * float(tw), uv.h * float(th)};
    Rect2D dst = at;
    // Cuts target and source together, so the visible part keeps its scale.
    ApplyFill(c, dst, &src);
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect isrc{int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
                  std::max(1, int(std::lround(src.h)))};
    SDL_SetTextureColorMod(tex, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.color.a));
    SDL_FRect fdst{dst.x, dst.y, dst.w, dst.h};
    if (c.rotationDeg == 0) {
        // An opaque picture at full alpha covers what is below: a plain copy, no blending.
        const bool copy = opaque && Channel(c.color.a) == 255;
        // The mode is put back right after the copy because the same texture may be drawn next
        // with a lower alpha.
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m_renderer, tex, &isrc, &fdst);
        if (copy) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    } else {
        // Taken from the rect before the fill cut it, so the picture does not shift as its fill
        // amount changes.
        glm::vec2 pivot = CentreOf(at);
        SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
        SDL_RenderCopyExF(m_renderer, tex, &isrc, &fdst, c.rotationDeg, &centre, SDL_FLIP_NONE);
    }
}

void Renderer2D::FillRects(const SDL_FRect* rects, int count, const glm::vec4& color) {
    // Opaque fills skip blending: on the software renderer that is a plain memory fill.
    const bool opaque = Channel(color.a) == 255;
    if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRectsF(m_renderer, rects, count);
    // Draw sets blending once at its start, so the mode must be back for the next translucent
    // fill.
    if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void Renderer2D::DrawPlaceholder(const DrawCommand2D& c, const Rect2D& r, const glm::vec2& pivot) {
    if (r.w <= 0 || r.h <= 0) return;
    glm::vec4 fill = c.placeholderColor * c.color;
    // At most half the shorter side, so that the rounded corners never overlap.
    float rad = std::clamp(c.cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (c.rotationDeg == 0) {
        // Upright boxes are filled as whole-pixel rows: the body in one rect, each row of the
        // rounded ends in one span (the software renderer fills rects far faster than triangles).
        std::vector<SDL_FRect>& rows = m_rows;
        rows.clear();
        const int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.w));
        const int y0 = int(std::lround(r.y)), y1 = int(std::lround(r.y + r.h));
        // Rows in each rounded end. Nine rows with radius 4.5 would ask for 5, but half the height
        // allows 4, which leaves one row for the body.
        const int band = std::min(int(std::ceil(rad)), (y1 - y0) / 2);
        auto span = [&](int y) {
            // Distance into the corner band, measured at the row's centre.
            float dy = rad - std::min(float(y - y0) + 0.5f, float(y1 - y) - 0.5f);
            // How far the circle lies inside the box on this row. With radius 8 the first row has
            // dy 7.5 and inset 8 - sqrt(64 - 56.25) = 5.2, so 5 pixels go from each side; five
            // rows down dy is 3.5 and the inset 1.
            float inset = dy > 0 ? rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy)) : 0.0f;
            int in = int(std::lround(inset));
            if (x1 - x0 > 2 * in)
                rows.push_back(SDL_FRect{float(x0 + in), float(y), float(x1 - x0 - 2 * in), 1.0f});
        };
        // Top band, body and bottom band share no row: a translucent fill blended twice over a row
        // would show as a stripe.
        for (int y = y0; y < y0 + band; ++y) span(y);
        if (y1 - band > y0 + band)
            rows.push_back(SDL_FRect{float(x0), float(y0 + band), float(x1 - x0), float(y1 - y0 - 2 * band)});
        for (int y = std::max(y1 - band, y0 + band); y < y1; ++y) span(y);
        FillRects(rows.data(), int(rows.size()), fill);
    } else {
        std::vector<SDL_FPoint>& pts = m_points;
        pts.clear();
        if (rad < 0.5f) {
            pts.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
        } else {
            // Larger corners get more segments, within 3 to 12: a radius of 20 gives 6, so 7
            // points per corner and 28 in all.
            const int seg = std::clamp(int(rad / 3.0f), 3, 12);
            const glm::vec2 centres[4] = {{r.x + r.w - rad, r.y + rad},
                                          {r.x + r.w - rad, r.y + r.h - rad},
                                          {r.x + rad, r.y + r.h - rad},
                                          {r.x + rad, r.y + rad}};
            for (int k = 0; k < 4; ++k) {
                float start = -90.0f + 90.0f * float(k);  // top right corner first, clockwise on screen
                // Both ends of the arc are included; the straight sides come from joining one
                // corner's last point to the next one's first.
                for (int i = 0; i <= seg; ++i) {
                    float a = (start + 90.0f * float(i) / float(seg)) * kPi / 180.0f;
                    pts.push_back({centres[k].x + rad * std::cos(a), centres[k].y + rad * std::sin(a)});
                }
            }
        }
        FillPolygon(pts, CentreOf(r), fill, pivot, c.rotationDeg);
    }
    if (!c.label.empty()) DrawLabel(c, r, fill);
}

void Renderer2D::DrawLabel(const DrawCommand2D& c, const Rect2D& box, const glm::vec4& fill) {
    // A box under 8 pixels either way gets no label, 8 being also the smallest font size used
    // below.
    if (box.h < 8 || box.w < 8) return;
    DrawCommand2D& t = m_label;  // one command reused for every label, keeping its strings
    t.kind = DrawCommand2D::Kind::Text;
    t.rect = box;
    t.rotationDeg = c.rotationDeg;
    t.clip = c.clip;
    t.clipRect = c.clipRect;
    t.align = TextAlign::MiddleCenter;
    t.wrap = false;
    t.bold = true;
    // Weighted brightness of the fill picks the ink: yellow (1, 1, 0) gives 0.886 and dark ink,
    // blue (0, 0, 1) gives 0.114 and white. The ink takes the fill's alpha, so both fade together.
    float lum = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    glm::vec4 ink = lum > 0.6f ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : glm::vec4(1, 1, 1, 1);
    ink.a = fill.a;
    t.runs.resize(1);
    t.runs[0].text.assign(c.label);
    t.runs[0].color = ink;
    t.fontSize = std::clamp(box.h * 0.4f, 8.0f, 28.0f);
    // Laid out once to learn its width, since wrapping is off. In a box 100 x 50 the size starts
    // at 20; a label 180 wide is over the 90 allowed and drops to 20 * 90 / 180 = 10. Below 8 it
    // shrinks no further, so a long label may still be wider than that.
    const TextBlock& probe = Layout(t);
    if (probe.width > box.w * 0.9f && probe.width > 0)
        t.fontSize = std::max(8.0f, t.fontSize * box.w * 0.9f / probe.width);
    // The label turns with its box; a partly filled box keeps its label level.
    if (box.w != c.rect.w || box.h != c.rect.h) t.rotationDeg = 0;
    DrawText(t);
}

// The block returned lives in the cache's list and was used in this frame, so the reference holds
// for the rest of the draw, even while other layouts are added.
const TextBlock& Renderer2D::Layout(const DrawCommand2D& c) {
    std::string& key = m_key;
    key.clear();
    char head[96];
    // The rect's size is in the key but not its place, so text that only moves keeps its layout.
    // Sizes are written to two decimals: 14.001 and 14.004 share an entry.
    std::snprintf(head, sizeof head, "%.2f|%.2f|%d|%d|%d|%.2f|%.2f|", c.fontSize, c.minFontSize, int(c.bold),
                  int(c.wrap), int(c.align), c.rect.w, c.rect.h);
    key += head;
    for (const auto& run : c.runs) {
        char col[48];
        std::snprintf(col, sizeof col, "%02x%02x%02x%02x:", Channel(run.color.r), Channel(run.color.g),
                      Channel(run.color.b), Channel(run.color.a));
        key += col;
        // The length in front of the text marks where a run ends, so text that happens to look
        // like a colour prefix cannot make two different lists of runs share a key.
        std::snprintf(col, sizeof col, "%zu:", run.text.size());
        key += col;
        key += run.text;
    }
    if (const TextBlock* block = m_layouts.Find(key, m_frame)) return *block;
    // In a full cache this block still holds another text's layout until LayoutText fills it.
    TextBlock& block = m_layouts.Add(key, m_frame, KeepLayout);
    LayoutText(m_fonts, c, m_layoutScratch, block);
    return block;
}

// The picture is made in white and tinted at drawing, so colour is not in the key and one picture
// serves all colours. The result is never null, but its texture is when there is nothing to show.
Renderer2D::TextPicture* Renderer2D::Picture(int face, int px, bool bold, const std::string& text) {
    std::string& key = m_key;
    char head[48];
    std::snprintf(head, sizeof head, "%d|%d|%c|", face, px, bold ? '1' : '0');
    key.assign(head);
    key += text;
    if (TextPicture* pic = m_textPictures.Find(key, m_frame)) return pic;
    // The entry stays even when no picture comes out of it, so a text without visible glyphs is
    // not shaped again at each draw. Replacing an old entry hands its texture to the spares, where
    // TakeTexture can pick it up at once.
    TextPicture& pic = m_textPictures.Add(key, m_frame, [this](TextPicture& p) { ReleaseText(p); });
    int w = 0, h = 0;
    if (LineShaper* shaper = m_fonts.Shaper(face, px, bold);
        shaper && shaper->Render(text, m_textPixels, w, h)) {
        TakeTexture(pic, w, h);
        // The texture may be larger than the picture and hold remains of an earlier text, so only
        // this area is written, and DrawText copies only w x h.
        const SDL_Rect area{0, 0, w, h};
        if (pic.texture && SDL_UpdateTexture(pic.texture, &area, m_textPixels.data(), w * 4) == 0) {
            pic.w = w;
            pic.h = h;
        } else {
            ReleaseText(pic);
        }
    }
    return &pic;
}

void Renderer2D::TakeTexture(TextPicture& pic, int w, int h) {
    // The smallest kept texture that holds the picture, unless it is far larger.
    size_t best = m_spareTextures.size();
    long bestArea = 0;
    for (size_t i = 0; i < m_spareTextures.size(); ++i) {
        const TextPicture& t = m_spareTextures[i];
        // For a picture of 50 x 20 the limit is 4 * 82 * 28 = 9184 pixels: a spare of 256 x 32
        // (8192) may serve, one of 256 x 64 (16384) is left for larger texts.
        const long area = long(t.textureW) * t.textureH;
        if (t.textureW < w || t.textureH < h ||
            area > 4 * long(w + kTextTextureStepW) * (h + kTextTextureStepH))
            continue;
        if (best == m_spareTextures.size() || area < bestArea) best = i, bestArea = area;
    }
    if (best < m_spareTextures.size()) {
        pic = m_spareTextures[best];
        // The order of the spares has no meaning, so the last one fills the gap and nothing has to
        // be shifted.
        m_spareTextures[best] = m_spareTextures.back();
        m_spareTextures.pop_back();
        return;
    }
    // Rounded up to the next step: 50 x 20 gives a texture of 64 x 24.
    pic.textureW = (w + kTextTextureStepW - 1) / kTextTextureStepW * kTextTextureStepW;
    pic.textureH = (h + kTextTextureStepH - 1) / kTextTextureStepH * kTextTextureStepH;
    pic.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    pic.textureW, pic.textureH);
    if (pic.texture) SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
}

// Passes the texture on to the spares while there is room and destroys it otherwise; either way
// the picture ends up empty.
void Renderer2D::ReleaseText(TextPicture& pic) {
    if (pic.texture && m_spareTextures.size() < kMaxSpareTextures) {
        // Room for the full number is reserved once, so later releases do not allocate.
        if (m_spareTextures.capacity() == 0) m_spareTextures.reserve(kMaxSpareTextures);
        m_spareTextures.push_back(pic);
        // The spare list owns the texture now; left here as well, it would be destroyed twice.
        pic = TextPicture{};
        return;
    }
    ReleasePicture(pic);
}

void Renderer2D::DrawText(const DrawCommand2D& c) {
    // Without fonts no text is drawn, which includes the labels of placeholders.
    if (!m_fonts.Ok() || c.runs.empty()) return;
    const TextBlock& block = Layout(c);
    glm::vec2 pivot = CentreOf(c.rect);
    for (const TextPiece& p : block.pieces) {
        TextPicture* pic = Picture(p.face, block.pixelSize, block.bold, p.text);
        if (!pic->texture) continue;
        const glm::vec4& col = p.color;  // runs carry their final colours
        if (col.a <= 0) continue;
        SDL_SetTextureColorMod(pic->texture, Channel(col.r), Channel(col.g), Channel(col.b));
        SDL_SetTextureAlphaMod(pic->texture, Channel(col.a));
        const SDL_Rect src{0, 0, pic->w, pic->h};
        // Pieces are set on whole pixels at their own size, so upright glyphs are copied without
        // being resampled.
        SDL_FRect dst{std::round(c.rect.x + p.x), std::round(c.rect.y + p.y), float(pic->w), float(pic->h)};
        if (c.rotationDeg == 0) {
            SDL_RenderCopyF(m_renderer, pic->texture, &src, &dst);
        } else {
            SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
            SDL_RenderCopyExF(m_renderer, pic->texture, &src, &dst, c.rotationDeg, &centre, SDL_FLIP_NONE);
        }
    }
}

// Runs after the last command, when no picture or layout is in use any more. Texts and layouts
// last used in frame 100 are kept through frame 160 and dropped in 161; sized pictures go only
// when there are more than the cache keeps. Text textures move to the spares, while those of sized
// pictures are destroyed.
void Renderer2D::Trim() {
    m_textPictures.Trim(
        m_frame, [this](TextPicture& p) { ReleaseText(p); }, kTextIdleFrames);
    m_sizedPictures.Trim(m_frame, ReleasePicture<SizedPicture>);
    m_layouts.Trim(m_frame, KeepLayout, kTextIdleFrames);
}

}  // namespace eng::frontend
