#include "frontend/Renderer2D.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log/Log.h"

namespace eng::frontend {

namespace {

constexpr size_t kMaxCachedText = 2048;  // pictures and layouts kept across frames
constexpr float kPi = 3.14159265358979f;

Uint8 Channel(float v) {
    return Uint8(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

glm::vec2 Rotate(const glm::vec2& p, const glm::vec2& pivot, float cs, float sn) {
    glm::vec2 d = p - pivot;
    return {pivot.x + d.x * cs - d.y * sn, pivot.y + d.x * sn + d.y * cs};
}

// The part of `rect` (and of the source region) that a filled image shows.
void ApplyFill(const DrawCommand2D& c, Rect2D& rect, SDL_FRect* src) {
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

template <class Picture>
void ReleasePicture(Picture& pic) {
    if (pic.texture) SDL_DestroyTexture(pic.texture);
    pic = Picture{};
}

// A layout's storage is reused as it stands.
void KeepLayout(TextBlock&) {}

}  // namespace

Renderer2D::Renderer2D(SDL_Renderer* renderer)
    : m_renderer(renderer), m_textPictures(kMaxCachedText), m_layouts(kMaxCachedText) {
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

Renderer2D::~Renderer2D() {
    for (auto& [file, tex] : m_files) SDL_DestroyTexture(tex);
    m_textPictures.ForEach(ReleasePicture<TextPicture>);
}

void Renderer2D::Draw(const DrawList2D& list) {
    ++m_frame;
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    for (const DrawCommand2D& c : list.commands) {
        if (c.clip && (c.clipRect.w <= 0 || c.clipRect.h <= 0)) continue;  // clipped away entirely
        if (c.rect.w <= 0 || c.rect.h <= 0) continue;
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
                if (m_cameraImages)
                    if (SDL_Texture* tex = m_cameraImages(c.cameraTextureId)) DrawTexture(tex, c);
                break;
        }
    }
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
    int x0 = int(std::floor(c.clipRect.x)), y0 = int(std::floor(c.clipRect.y));
    int x1 = int(std::ceil(c.clipRect.x + c.clipRect.w)), y1 = int(std::ceil(c.clipRect.y + c.clipRect.h));
    SDL_Rect r{x0, y0, std::max(1, x1 - x0), std::max(1, y1 - y0)};
    if (m_clipOn && r.x == m_clip.x && r.y == m_clip.y && r.w == m_clip.w && r.h == m_clip.h) return;
    SDL_RenderSetClipRect(m_renderer, &r);
    m_clip = r;
    m_clipOn = true;
}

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
    push(centre);
    for (const SDL_FPoint& p : outline) push({p.x, p.y});
    std::vector<int>& idx = m_indices;
    idx.clear();
    const int n = int(outline.size());
    for (int i = 0; i < n; ++i) {
        idx.push_back(0);
        idx.push_back(1 + i);
        idx.push_back(1 + (i + 1) % n);
    }
    SDL_RenderGeometry(m_renderer, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void Renderer2D::DrawQuad(const DrawCommand2D& c) {
    Rect2D r = c.rect;
    ApplyFill(c, r, nullptr);
    if (r.w <= 0 || r.h <= 0) return;
    if (c.rotationDeg == 0) {
        const SDL_FRect rect{r.x, r.y, r.w, r.h};
        FillRects(&rect, 1, c.color);
        return;
    }
    m_points.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
    FillPolygon(m_points, CentreOf(r), c.color, CentreOf(c.rect), c.rotationDeg);
}

SDL_Texture* Renderer2D::TextureForFile(const std::string& file) {
    if (file.empty()) return nullptr;
    auto it = m_files.find(file);
    if (it != m_files.end()) return it->second;
    if (m_badFiles.count(file)) return nullptr;
    SDL_Texture* tex = IMG_LoadTexture(m_renderer, file.c_str());
    if (!tex) {
        Log::Error("cannot load picture " + file + ": " + IMG_GetError());
        m_badFiles.insert(file);
        return nullptr;
    }
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    m_files.emplace(file, tex);
    return tex;
}

void Renderer2D::DrawSprite(const DrawCommand2D& c) {
    if (SDL_Texture* tex = TextureForFile(c.spriteFile)) {
        DrawTexture(tex, c);
        return;
    }
    Rect2D box = c.rect;
    ApplyFill(c, box, nullptr);
    DrawPlaceholder(c, box, CentreOf(c.rect));
}

void Renderer2D::DrawTexture(SDL_Texture* tex, const DrawCommand2D& c) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0 || tw <= 0 || th <= 0) return;
    SDL_FRect src{c.uv.x * float(tw), c.uv.y * float(th), c.uv.w * float(tw), c.uv.h * float(th)};
    Rect2D dst = c.rect;
    ApplyFill(c, dst, &src);
    if (dst.w <= 0 || dst.h <= 0) return;
    SDL_Rect isrc{int(std::lround(src.x)), int(std::lround(src.y)), std::max(1, int(std::lround(src.w))),
                  std::max(1, int(std::lround(src.h)))};
    SDL_SetTextureColorMod(tex, Channel(c.color.r), Channel(c.color.g), Channel(c.color.b));
    SDL_SetTextureAlphaMod(tex, Channel(c.color.a));
    SDL_FRect fdst{dst.x, dst.y, dst.w, dst.h};
    if (c.rotationDeg == 0) {
        SDL_RenderCopyF(m_renderer, tex, &isrc, &fdst);
    } else {
        glm::vec2 pivot = CentreOf(c.rect);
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
    if (opaque) SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
}

void Renderer2D::DrawPlaceholder(const DrawCommand2D& c, const Rect2D& r, const glm::vec2& pivot) {
    if (r.w <= 0 || r.h <= 0) return;
    glm::vec4 fill = c.placeholderColor * c.color;
    float rad = std::clamp(c.cornerRadius, 0.0f, std::min(r.w, r.h) * 0.5f);
    if (c.rotationDeg == 0) {
        // Upright boxes are filled as whole-pixel rows: the body in one rect, each row of the
        // rounded ends in one span (the software renderer fills rects far faster than triangles).
        std::vector<SDL_FRect>& rows = m_rows;
        rows.clear();
        const int x0 = int(std::lround(r.x)), x1 = int(std::lround(r.x + r.w));
        const int y0 = int(std::lround(r.y)), y1 = int(std::lround(r.y + r.h));
        const int band = std::min(int(std::ceil(rad)), (y1 - y0) / 2);
        auto span = [&](int y) {
            // Distance into the corner band, measured at the row's centre.
            float dy = rad - std::min(float(y - y0) + 0.5f, float(y1 - y) - 0.5f);
            float inset = dy > 0 ? rad - std::sqrt(std::max(0.0f, rad * rad - dy * dy)) : 0.0f;
            int in = int(std::lround(inset));
            if (x1 - x0 > 2 * in)
                rows.push_back(SDL_FRect{float(x0 + in), float(y), float(x1 - x0 - 2 * in), 1.0f});
        };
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
            const int seg = std::clamp(int(rad / 3.0f), 3, 12);
            const glm::vec2 centres[4] = {{r.x + r.w - rad, r.y + rad},
                                          {r.x + r.w - rad, r.y + r.h - rad},
                                          {r.x + rad, r.y + r.h - rad},
                                          {r.x + rad, r.y + rad}};
            for (int k = 0; k < 4; ++k) {
                float start = -90.0f + 90.0f * float(k);  // top right corner first, clockwise on screen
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
    float lum = 0.299f * fill.r + 0.587f * fill.g + 0.114f * fill.b;
    glm::vec4 ink = lum > 0.6f ? glm::vec4(0.1f, 0.1f, 0.1f, 1) : glm::vec4(1, 1, 1, 1);
    ink.a = fill.a;
    t.runs.resize(1);
    t.runs[0].text.assign(c.label);
    t.runs[0].color = ink;
    t.fontSize = std::clamp(box.h * 0.4f, 8.0f, 28.0f);
    const TextBlock& probe = Layout(t);
    if (probe.width > box.w * 0.9f && probe.width > 0)
        t.fontSize = std::max(8.0f, t.fontSize * box.w * 0.9f / probe.width);
    // The label turns with its box; a partly filled box keeps its label level.
    if (box.w != c.rect.w || box.h != c.rect.h) t.rotationDeg = 0;
    DrawText(t);
}

const TextBlock& Renderer2D::Layout(const DrawCommand2D& c) {
    std::string& key = m_key;
    key.clear();
    char head[96];
    std::snprintf(head, sizeof head, "%.2f|%.2f|%d|%d|%d|%.2f|%.2f|", c.fontSize, c.minFontSize, int(c.bold),
                  int(c.wrap), int(c.align), c.rect.w, c.rect.h);
    key += head;
    for (const auto& run : c.runs) {
        char col[48];
        std::snprintf(col, sizeof col, "%02x%02x%02x%02x:", Channel(run.color.r), Channel(run.color.g),
                      Channel(run.color.b), Channel(run.color.a));
        key += col;
        std::snprintf(col, sizeof col, "%zu:", run.text.size());
        key += col;
        key += run.text;
    }
    if (const TextBlock* block = m_layouts.Find(key, m_frame)) return *block;
    TextBlock& block = m_layouts.Add(key, m_frame, KeepLayout);
    LayoutText(m_fonts, c, m_layoutScratch, block);
    return block;
}

Renderer2D::TextPicture* Renderer2D::Picture(int face, int px, bool bold, const std::string& text) {
    std::string& key = m_key;
    char head[48];
    std::snprintf(head, sizeof head, "%d|%d|%c|", face, px, bold ? '1' : '0');
    key.assign(head);
    key += text;
    if (TextPicture* pic = m_textPictures.Find(key, m_frame)) return pic;
    TextPicture& pic = m_textPictures.Add(key, m_frame, ReleasePicture<TextPicture>);
    if (TTF_Font* font = m_fonts.Get(face, px, bold)) {
        if (SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255})) {
            pic.texture = SDL_CreateTextureFromSurface(m_renderer, s);
            pic.w = s->w;
            pic.h = s->h;
            SDL_FreeSurface(s);
            if (pic.texture) SDL_SetTextureBlendMode(pic.texture, SDL_BLENDMODE_BLEND);
        }
    }
    return &pic;
}

void Renderer2D::DrawText(const DrawCommand2D& c) {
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
        SDL_FRect dst{std::round(c.rect.x + p.x), std::round(c.rect.y + p.y), float(pic->w), float(pic->h)};
        if (c.rotationDeg == 0) {
            SDL_RenderCopyF(m_renderer, pic->texture, nullptr, &dst);
        } else {
            SDL_FPoint centre{pivot.x - dst.x, pivot.y - dst.y};
            SDL_RenderCopyExF(m_renderer, pic->texture, nullptr, &dst, c.rotationDeg, &centre, SDL_FLIP_NONE);
        }
    }
}

void Renderer2D::Trim() {
    m_textPictures.Trim(m_frame, ReleasePicture<TextPicture>);
    m_layouts.Trim(m_frame, KeepLayout);
}

}  // namespace eng::frontend
