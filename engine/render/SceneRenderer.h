// Builds what every camera of a runtime sees: one draw list per active camera, in drawing order
// (depth, then scene order), each with the renderers on layers in the camera's culling mask, the
// active lights, the ambient colour and the fog of the runtime's RenderSettings.
#pragma once

#include <vector>

#include "engine/render/DrawList3D.h"

namespace eng {

class Runtime;
class Camera;

class SceneRenderer {
public:
    // Fills `out` (resized to the number of cameras; lists are reused to keep their storage).
    // Cameras without a target texture draw pictures of screenWidth x screenHeight pixels.
    static void BuildDrawLists(Runtime& runtime, int screenWidth, int screenHeight,
                               std::vector<DrawList3D>& out);
    // One camera's list.
    static void BuildDrawList(Runtime& runtime, const Camera& camera, int width, int height, DrawList3D& out);
};

}  // namespace eng
