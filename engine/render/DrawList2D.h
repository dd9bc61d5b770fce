// What the UI asks a back end to draw, in order: filled or textured quads, placeholder sprites,
// text runs and camera pictures, each with an optional clip rectangle. Coordinates are screen
// pixels, origin at the top left, y down. The back end (the SDL front-end) draws the list as it
// stands; the UI module fills it from the canvases in sorting order.
//
// A list is refilled every frame. Clearing it keeps its commands as slots (with their strings'
// and runs' storage), so a frame that draws what the last one drew allocates nothing.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace eng {

struct Rect2D {
    float x = 0, y = 0, w = 0, h = 0;
};

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct DrawCommand2D {
    enum class Kind : uint8_t { Quad, Sprite, Text, CameraImage } kind = Kind::Quad;
    Rect2D rect;                  // screen rect before rotation
    float rotationDeg = 0;        // around the rect centre, clockwise on screen
    glm::vec4 color{1, 1, 1, 1};  // tint (sprites) or fill (quads); text draws in its runs' colours
    bool clip = false;
    Rect2D clipRect;

    // Sprite: a PNG file, or a placeholder (file empty) drawn as a rounded box with a label.
    std::string spritePath;
    std::string spriteFile;
    glm::vec4 placeholderColor{1, 1, 1, 1};
    float cornerRadius = 0;
    std::string label;
    // Filled image (progress bars): the visible fraction from the left (horizontal) or bottom.
    float fillAmount = 1.0f;
    bool fillVertical = false;
    // Region of the texture in 0..1 (uv x, y, w, h).
    Rect2D uv{0, 0, 1, 1};
    // Sliced sprite: the picture's nine-slice border (left, bottom, right, top, in its pixels;
    // all zero: stretched whole) and the screen pixels per picture pixel its corners keep.
    glm::vec4 border{0};
    float borderScale = 1;

    // Text: UTF-8 with colour tags already resolved into runs by the UI, each run in its final
    // colour (the text's colour already applied).
    struct Run {
        std::string text;
        glm::vec4 color{1, 1, 1, 1};
    };
    std::vector<Run> runs;
    float fontSize = 24;    // pixels
    float minFontSize = 0;  // best fit: above 0, the text shrinks down to this size to fit its rect
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    // CameraImage: the picture a camera renders into its target texture.
    int cameraTextureId = 0;
};

// The commands of a list in drawing order. Reads like a vector of the commands in use; clear()
// keeps the slots, and Add() hands out the next one reset to a default command.
class DrawCommandList {
public:
    using value_type = DrawCommand2D;
    using iterator = DrawCommand2D*;
    using const_iterator = const DrawCommand2D*;

    size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    DrawCommand2D* data() { return m_slots.data(); }
    const DrawCommand2D* data() const { return m_slots.data(); }
    DrawCommand2D& operator[](size_t i) { return m_slots[i]; }
    const DrawCommand2D& operator[](size_t i) const { return m_slots[i]; }
    DrawCommand2D& back() { return m_slots[m_count - 1]; }
    const DrawCommand2D& back() const { return m_slots[m_count - 1]; }
    iterator begin() { return m_slots.data(); }
    iterator end() { return m_slots.data() + m_count; }
    const_iterator begin() const { return m_slots.data(); }
    const_iterator end() const { return m_slots.data() + m_count; }

    // Forgets the commands; their slots stay for the next fill.
    void clear() { m_count = 0; }
    // The next slot as a default command of `kind`, keeping the storage of its strings. A text
    // slot also keeps its runs' storage: the caller sets the runs (assigning them reuses their
    // strings). Any other kind comes with no runs.
    DrawCommand2D& Add(DrawCommand2D::Kind kind) {
        if (m_count == m_slots.size()) {
            m_slots.emplace_back();
            m_spareRuns.emplace_back();
        }
        const size_t i = m_count++;
        Reset(m_slots[i], m_spareRuns[i], kind);
        return m_slots[i];
    }
    // Copies keep the slot's storage where it is large enough.
    void push_back(const DrawCommand2D& c) {
        if (&c >= m_slots.data() && &c < m_slots.data() + m_slots.size()) {  // one of ours: may move
            DrawCommand2D copy = c;
            Add(copy.kind) = std::move(copy);
        } else {
            Add(c.kind) = c;
        }
    }
    void push_back(DrawCommand2D&& c) {
        if (&c >= m_slots.data() && &c < m_slots.data() + m_slots.size()) {
            DrawCommand2D moved = std::move(c);
            Add(moved.kind) = std::move(moved);
        } else {
            Add(c.kind) = std::move(c);
        }
    }

private:
    // A slot that holds no text keeps its runs' storage aside in `spare`, for the next time it
    // holds text.
    static void Reset(DrawCommand2D& c, std::vector<DrawCommand2D::Run>& spare, DrawCommand2D::Kind kind) {
        std::vector<DrawCommand2D::Run> runs = std::move(c.runs);
        if (runs.capacity() == 0) runs = std::move(spare);
        std::string path = std::move(c.spritePath), file = std::move(c.spriteFile),
                    label = std::move(c.label);
        c = DrawCommand2D{};  // every field its default; nothing is allocated
        c.kind = kind;
        path.clear();
        file.clear();
        label.clear();
        c.spritePath = std::move(path);
        c.spriteFile = std::move(file);
        c.label = std::move(label);
        if (kind == DrawCommand2D::Kind::Text)
            c.runs = std::move(runs);
        else
            spare = std::move(runs);
    }

    std::vector<DrawCommand2D> m_slots;
    std::vector<std::vector<DrawCommand2D::Run>> m_spareRuns;  // per slot
    size_t m_count = 0;
};

struct DrawList2D {
    int width = 0, height = 0;  // screen pixels
    DrawCommandList commands;
    void Clear() { commands.clear(); }
};

}  // namespace eng
