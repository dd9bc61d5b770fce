// Lays out the text of a draw command inside its rect: splits runs into pieces of one face and
// colour, breaks lines at spaces, newlines and between CJK characters when wrapping is on, and
// places the lines by the command's alignment. Positions are relative to the rect's top left.
#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/DrawList2D.h"
#include "frontend/FontSet.h"

namespace eng::frontend {

struct TextPiece {
    int face = 0;
    std::string text;
    glm::vec4 color{1, 1, 1, 1};
    float x = 0, y = 0;  // top left of the piece's picture
};

struct TextBlock {
    int pixelSize = 0;
    bool bold = false;
    std::vector<TextPiece> pieces;
    int lineCount = 0;
    float width = 0, height = 0;  // extent of the laid-out lines
};

TextBlock LayoutText(FontSet& fonts, const DrawCommand2D& command);

}  // namespace eng::frontend
