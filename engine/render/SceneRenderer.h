// Builds what every camera of a runtime sees: one draw list per active camera, in drawing order
// (depth, then scene order), each with the renderers on layers in the camera's culling mask, the
// active lights, the ambient colour and the fog of the runtime's RenderSettings.
#pragma once

#include <vector>

#include "engine/render/DrawList3D.h"

namespace eng {

class Runtime;
class Camera;
class Renderer;

class SceneRenderer {
public:
    // Fills `out` (resized to the number of cameras; lists are reused to keep their storage).
    // Cameras without a target texture draw pictures of screenWidth x screenHeight pixels.
    static void BuildDrawLists(Runtime& runtime, int screenWidth, int screenHeight,
                               std::vector<DrawList3D>& out);
    // One camera's list.
    static void BuildDrawList(Runtime& runtime, const Camera& camera, int width, int height, DrawList3D& out);

    // As BuildDrawLists, keeping the scene's renderer, light and camera lists from call to call
    // (a back end that draws every frame holds one SceneRenderer).
    void Build(Runtime& runtime, int screenWidth, int screenHeight, std::vector<DrawList3D>& out);

private:
    void CollectScene(Runtime& runtime);
    void Fill(Runtime& runtime, const Camera& camera, int width, int height, DrawList3D& out) const;

    std::vector<Renderer*> m_renderers;
    std::vector<LightInfo> m_lights;
    std::vector<Camera*> m_cameras;
};

}  // namespace eng
