// TextLayoutCheck: reads the texts of a frame's draw list, measured by the front-end's text layout
// as the renderer draws them, and says what is wrong with them: a text that runs out of its own
// box or its parent's, two texts of one layer that overlap, a picture drawn later on the same
// layer that covers a text. Used by the layout screenshot tests of the pages.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/UiSystem.h"
#include "frontend/TextLayout.h"

class GameHarness;
namespace eng {
class GameObject;
class Graphic;
}  // namespace eng

namespace TextLayoutCheck {

constexpr float kSlack = 1.0f;  // pixels a text may pass a box edge by (rounding)

// The object's path below its root ("Content/Group_V/OKBtn/Text").
std::string PathOf(const eng::GameObject* go);
bool Inside(const eng::Rect2D& inner, const eng::Rect2D& outer);
bool Overlap(const eng::Rect2D& a, const eng::Rect2D& b);
std::string Describe(const eng::Rect2D& r);
// The lines, each on its own indented line (for a failure message).
std::string Joined(const std::vector<std::string>& lines);

// The frame as it stands: its draw list, the graphic of each command, and the renderer's fonts.
struct DrawnFrame {
    eng::DrawList2D list;
    std::vector<const eng::Graphic*> sources;
    eng::frontend::FontSet& fonts;

    explicit DrawnFrame(GameHarness& game);
};

// What is wrong with the texts of the frame as it stands, one line per fault. Pictures of objects
// named `passOver` (a dragged icon) may cover texts.
std::vector<std::string> TextFaults(GameHarness& game, const std::string& passOver = "DragIcon");

}  // namespace TextLayoutCheck
