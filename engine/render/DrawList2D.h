// What the UI asks a back end to draw, in order: filled or textured quads, placeholder sprites,
// text runs and camera pictures, each with an optional clip rectangle. Coordinates are screen
// pixels, origin at the top left, y down. The back end (the SDL front-end) draws the list as it
// stands; the UI module fills it from the canvases in sorting order.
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

    // Text: UTF-8 with colour tags already resolved into runs by the UI, each run in its final
    // colour (the text's colour already applied).
    struct Run {
        std::string text;
        glm::vec4 color{1, 1, 1, 1};
    };
    std::vector<Run> runs;
    float fontSize = 24;  // pixels
    TextAlign align = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    // CameraImage: the picture a camera renders into its target texture.
    int cameraTextureId = 0;
};

struct DrawList2D {
    int width = 0, height = 0;  // screen pixels
    std::vector<DrawCommand2D> commands;
    void Clear() { commands.clear(); }
};

}  // namespace eng
