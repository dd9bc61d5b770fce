#include "engine/render/ViewCulling.h"

#include <cmath>

namespace eng {

namespace {

// Whether the box (centre `c`, half extents `e`) lies wholly where the affine function
// dot(plane, (p, 1)) is negative.
bool Beyond(const glm::vec4& plane, const glm::vec3& c, const glm::vec3& e) {
    float centre = plane.x * c.x + plane.y * c.y + plane.z * c.z + plane.w;
    float reach = std::abs(plane.x) * e.x + std::abs(plane.y) * e.y + std::abs(plane.z) * e.z;
    return centre + reach < 0.0f;
}

glm::vec4 Row(const glm::mat4& m, int r) {
    return {m[0][r], m[1][r], m[2][r], m[3][r]};
}

}  // namespace

Bounds3D BoundsOf(const std::vector<glm::vec3>& points) {
    if (points.empty()) return {};
    Bounds3D b{points[0], points[0]};
    for (const glm::vec3& p : points) {
        b.min = glm::min(b.min, p);
        b.max = glm::max(b.max, p);
    }
    return b;
}

bool OutsideView(const CameraInfo& camera, const glm::mat4& toWorld, const Bounds3D& local) {
    const glm::vec3 c = (local.min + local.max) * 0.5f, e = (local.max - local.min) * 0.5f;
    const glm::mat4 toView = camera.view * toWorld;
    const glm::mat4 toClip = camera.projection * toView;
    const glm::vec4 x = Row(toClip, 0), y = Row(toClip, 1), w = Row(toClip, 3), z = Row(toView, 2);
    // Inside the picture: -w <= x <= w and -w <= y <= w; between the planes: near <= z <= far.
    return Beyond(w - x, c, e) || Beyond(w + x, c, e) || Beyond(w - y, c, e) || Beyond(w + y, c, e) ||
           Beyond(z - glm::vec4(0, 0, 0, camera.nearClip), c, e) ||
           Beyond(glm::vec4(0, 0, 0, camera.farClip) - z, c, e);
}

}  // namespace eng
