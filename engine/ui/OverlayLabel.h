// A text label drawn over everything else, placed in screen pixels (x right, y down from the top
// left): the debug read-outs (frame rate, recent log lines) use it. It sits on a canvas of its own
// in screen-space-overlay mode with no raycaster, so it never takes a tap.
#pragma once

#include <glm/glm.hpp>
#include <string>

namespace eng {

class GameObject;
class Text;

// Creates the canvas under `parent` (named `name`, on `layer`) and its one label, whose rect's
// top-left corner is `topLeft` and whose size is `size`, both in screen pixels. The canvas is
// sorted above the page layers. Returns the label.
Text* CreateOverlayLabel(GameObject* parent, const std::string& name, int layer, glm::vec2 topLeft,
                         glm::vec2 size, int fontSize);

}  // namespace eng
