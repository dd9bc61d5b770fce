// Whole-object culling before a renderer lists its triangles: a box in an object's space, placed
// in the world by the object's matrix, tested against the six planes of a camera's view volume
// (the four sides of the picture, the near and far planes). A box is outside only when it lies
// wholly beyond one plane, the same test the projection makes per triangle, so culling never
// removes a triangle that would have been drawn.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/render/DrawList3D.h"

namespace eng {

struct Bounds3D {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

// The smallest box around `points` (all zero when there are none).
Bounds3D BoundsOf(const std::vector<glm::vec3>& points);

// True when the box `local` under `toWorld` lies wholly outside what `camera` sees.
bool OutsideView(const CameraInfo& camera, const glm::mat4& toWorld, const Bounds3D& local);

}  // namespace eng
