// The scene-wide look of one runtime: ambient light and linear fog. Game code reads and writes it
// at run time (weather fades, fog on and off); every camera's draw list takes a copy each frame.
#pragma once

#include <glm/glm.hpp>

#include "engine/render/DrawList3D.h"

namespace eng {

class Runtime;

enum class FogMode { Linear = 1 };

class RenderSettings {
public:
    RenderSettings() = default;
    explicit RenderSettings(Runtime&) {}

    // The settings of `runtime`, or of the current runtime.
    static RenderSettings& Of(Runtime& runtime);
    static RenderSettings& Current();

    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    glm::vec4 fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;
    glm::vec4 ambientLight{0.212f, 0.227f, 0.259f, 1.0f};

    FogInfo Fog() const { return FogInfo{fog, fogColor, fogStartDistance, fogEndDistance}; }
    // How much of a surface's own colour is left at `distance` from the camera: 1 before the
    // start distance (or with fog off), 0 from the end distance on.
    float FogFactor(float distance) const { return Fog().Factor(distance); }
};

}  // namespace eng
