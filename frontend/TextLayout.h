// Lays out the text of a draw command inside its rect: splits runs into pieces of one face and
// colour, breaks lines at spaces, newlines and between CJK characters when wrapping is on, and
// places the lines by the command's alignment. Positions are relative to the rect's top left.
// A command with a smallest font size (best fit) that does not fit its rect at its own size is
// laid out at the largest size down to that smallest one at which it fits.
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

// The working storage of a layout, kept by a caller that lays out text often so that a layout
// reuses it instead of allocating.
struct TextLayoutScratch {
    // A stretch of one face and colour inside a token; its bytes are chars[begin, begin + size).
    struct Span {
        int face = 0;
        glm::vec4 color{1, 1, 1, 1};
        size_t begin = 0, size = 0;
        float width = 0;
    };
    // The unit of line breaking: a word, one CJK character, a run of spaces, or a newline; its
    // spans are spans[firstSpan, endSpan).
    struct Token {
        enum class Kind { Word, Space, Newline } kind = Kind::Word;
        size_t firstSpan = 0, endSpan = 0;
        float width = 0;
        bool breakAfter = false;  // a CJK character: a line may end right after it
    };
    std::string chars;  // the spans' bytes, back to back
    std::vector<Span> spans;
    std::vector<Token> tokens;
    std::vector<size_t> lineTokens;  // token indices, line after line
    std::vector<size_t> lineStarts;  // where each line begins in lineTokens
};

TextBlock LayoutText(FontSet& fonts, const DrawCommand2D& command);
// The same into `out`, reusing its pieces' storage and the scratch's.
void LayoutText(FontSet& fonts, const DrawCommand2D& command, TextLayoutScratch& scratch, TextBlock& out);

// The screen rect the pictures of a laid-out text cover as the renderer draws them: each piece
// at the command rect's top left plus its offset, rounded, at the size its face renders it.
// Rotation is not applied. Empty (w = h = 0) when nothing would be drawn.
Rect2D DrawnTextBounds(FontSet& fonts, const DrawCommand2D& command, const TextBlock& block);
Rect2D DrawnTextBounds(FontSet& fonts, const DrawCommand2D& command);

}  // namespace eng::frontend
