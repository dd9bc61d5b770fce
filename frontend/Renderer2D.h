// Draws a DrawList2D on an SDL renderer (window or software surface): filled quads, sprites
// from PNG files (one texture per file, kept), nine-slice sprites, placeholder sprites as rounded
// boxes with a label, filled images, rotation about the rect centre, clip rects, and text through
// FontSet with one cached picture per piece of text, tinted at draw time. Text pictures and
// layouts unused for a while are dropped; their storage and textures serve the next new texts,
// so a page whose texts change (a counter, a timer) draws without allocating.
//
// A picture drawn at another size than its own is scaled (smoothly, and sliced by its border)
// into a cached picture of the size on screen once the size has held for two frames, so that a
// steady page copies pixels one to one; sizes that change every frame (a tween) are scaled on the
// fly. Fully opaque pictures are copied without blending.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "frontend/FontSet.h"
#include "frontend/LruCache.h"
#include "frontend/TextLayout.h"

namespace eng::frontend {

class Renderer2D {
public:
    explicit Renderer2D(SDL_Renderer* renderer);
    ~Renderer2D();
    Renderer2D(const Renderer2D&) = delete;
    Renderer2D& operator=(const Renderer2D&) = delete;

    // Draws the list on top of what the renderer holds.
    void Draw(const DrawList2D& list);

    // Where the picture of a camera's target texture comes from (the 3D renderer); without
    // one, or when it returns null, camera images are not drawn.
    using CameraImageSource = std::function<SDL_Texture*(int cameraTextureId)>;
    void SetCameraImageSource(CameraImageSource source) { m_cameraImages = std::move(source); }

    // The texture of a PNG file, loaded on first use; null (logged once) when it cannot be read.
    SDL_Texture* TextureForFile(const std::string& file);
    FontSet& Fonts() { return m_fonts; }
    size_t CachedTextCount() const { return m_textPictures.size(); }
    // Sprite pictures kept at a size on screen (or waiting for their size to hold).
    size_t CachedSizedPictureCount() const { return m_sizedPictures.size(); }

private:
    // The picture in the top left of its texture, which may be larger (it is reused).
    struct TextPicture {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        int textureW = 0, textureH = 0;
    };
    // A PNG file: its texture, its pixels (for scaled copies), whether every pixel is opaque, and
    // the last few sizes it was asked for that are not kept yet (by key hash, with the frame).
    struct FilePicture {
        SDL_Texture* texture = nullptr;
        SDL_Surface* pixels = nullptr;
        bool opaque = false;
        struct Asked {
            size_t key = 0;
            uint64_t frame = 0;
        };
        std::array<Asked, 4> asked{};
    };
    // A file's picture scaled (and sliced) to one size on screen.
    struct SizedPicture {
        SDL_Texture* texture = nullptr;
    };

    void SetClip(const DrawCommand2D& c);
    void DrawQuad(const DrawCommand2D& c);
    void DrawSprite(const DrawCommand2D& c);
    void DrawPlaceholder(const DrawCommand2D& c, const Rect2D& rect, const glm::vec2& pivot);
    void DrawTexture(SDL_Texture* tex, const DrawCommand2D& c, const Rect2D& at, const Rect2D& uv,
                     bool opaque = false);
    void DrawSliced(SDL_Texture* tex, int tw, int th, const DrawCommand2D& c);
    FilePicture* PictureForFile(const std::string& file);
    SDL_Texture* SizedTexture(FilePicture& pic, const DrawCommand2D& c, int w, int h);
    void DrawText(const DrawCommand2D& c);
    void DrawLabel(const DrawCommand2D& c, const Rect2D& box, const glm::vec4& fill);
    void FillRects(const SDL_FRect* rects, int count, const glm::vec4& color);
    void FillPolygon(const std::vector<SDL_FPoint>& outline, const glm::vec2& centre, const glm::vec4& color,
                     const glm::vec2& pivot, float rotationDeg);
    const TextBlock& Layout(const DrawCommand2D& c);
    TextPicture* Picture(int face, int px, bool bold, const std::string& text);
    // A texture for a text picture of w x h: a kept one that fits, or a new one.
    void TakeTexture(TextPicture& pic, int w, int h);
    void ReleaseText(TextPicture& pic);
    void Trim();

    SDL_Renderer* m_renderer;
    FontSet m_fonts;
    CameraImageSource m_cameraImages;
    std::unordered_map<std::string, FilePicture> m_files;
    std::unordered_set<std::string> m_badFiles;
    LruCache<TextPicture> m_textPictures;
    std::vector<TextPicture> m_spareTextures;  // of dropped text pictures
    std::vector<uint32_t> m_textPixels;        // a text picture being made
    LruCache<SizedPicture> m_sizedPictures;
    LruCache<TextBlock> m_layouts;
    TextLayoutScratch m_layoutScratch;
    uint64_t m_frame = 0;
    // Scratch kept across draws so that a frame like the last allocates nothing.
    std::string m_key;  // of the layout and picture caches
    std::vector<SDL_FRect> m_rows;
    std::vector<SDL_FPoint> m_points;
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    DrawCommand2D m_label;
    bool m_clipOn = false;
    SDL_Rect m_clip{0, 0, 0, 0};
};

}  // namespace eng::frontend
