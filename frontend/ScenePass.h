// The hook through which the 3D renderer draws the world into a frame before the UI, and
// supplies the pictures of camera target textures that raw images show. Both are
// process-wide and optional: without them a frame is black under the UI.
#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "engine/render/Rasterizer.h"

namespace eng {
class Runtime;
}

namespace eng::frontend {

// Draws the runtime's cameras into `frame`, the picture `renderer` draws the UI onto afterwards
// (the renderer's textures serve the camera images).
using ScenePass = std::function<void(SDL_Renderer* renderer, const PixelFrame& frame, Runtime& runtime)>;
// The picture of a camera target texture for this renderer, or null when there is none.
using CameraTextureSource =
    std::function<SDL_Texture*(SDL_Renderer* renderer, Runtime& runtime, int cameraTextureId)>;

void SetScenePass(ScenePass pass);
const ScenePass& GetScenePass();
void SetCameraTextureSource(CameraTextureSource source);
const CameraTextureSource& GetCameraTextureSource();

}  // namespace eng::frontend
