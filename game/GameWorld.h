// The 3D side of the game scene and the layers the game names at boot. The world is the scene
// objects the race looks up: "Camera" (its variants as children; "MainCamera" is tagged
// "MainCamera" and draws everything but the UI camera's layers), "Light" (one directional light
// variant per look of the weather table) and "MapRoot" (the parent of the road pieces). It is
// drawn under the UI; the main page's background covers it in the garage.
#pragma once

namespace eng {
class Runtime;
}

namespace GameWorld {
// The garage's preview car and car-model figure, drawn by the UI camera (layers 5, 11 and 12).
inline constexpr int kUICar = 11;
inline constexpr const char* kUICarName = "UICar";
inline constexpr const char* kCameraTemplate = "Prefab/Other/Camera";
inline constexpr const char* kLightTemplate = "Prefab/Other/Light";
inline constexpr const char* kCarModelCamera = "Prefab/Other/UICarModelCamera";
inline constexpr const char* kCarModelLight = "Prefab/Other/UICarCamera";
inline constexpr const char* kCarModelPanelCamera = "Prefab/Other/UICarModelPanelCamera";
inline constexpr const char* kCarModelPanelLight = "Prefab/Other/UICarModelLight";

// Names the game's layers and sets the race's layer pairs in the runtime's physics.
void RegisterLayers(eng::Runtime& runtime);
// Creates "Camera", "Light", "MapRoot" and the car-model figures' cameras and lights as scene
// roots (a missing template is logged).
void Build();
}  // namespace GameWorld
