// The geometry under the physics: upright boxes (their vertical axis is world Y, turned only
// about Y), their separating-axis overlap test, closest points and ray tests. Static colliders
// are axis-aligned boxes; a body's box turns with the yaw of its object. Written by hand: the
// race world is only boxes, and no library in reach gives this exact upright-box behaviour.
#pragma once

#include <array>
#include <glm/glm.hpp>

namespace eng {

struct BoxShape {
    glm::vec3 center{0.0f};
    glm::vec3 half{0.0f};   // half extents along the box's x axis, world Y and its z axis
    glm::vec2 axisX{1, 0};  // world (x, z) direction of the box's x axis
    glm::vec2 axisZ{0, 1};  // world (x, z) direction of the box's z axis

    // Half extents of the axis-aligned box around it.
    glm::vec3 AabbHalf() const;
    glm::vec3 AabbMin() const { return center - AabbHalf(); }
    glm::vec3 AabbMax() const { return center + AabbHalf(); }
    // An axis-aligned box.
    static BoxShape Aligned(const glm::vec3& center, const glm::vec3& half);
    // A box of `half` extents around `center`, turned so that its z axis runs along the (x, z)
    // direction `forwardXZ` (need not be unit length; zero gives +Z).
    static BoxShape Yawed(const glm::vec3& center, const glm::vec3& half, glm::vec2 forwardXZ);
    // A point given in the box's own frame (relative to its centre), in world space.
    glm::vec3 ToWorld(const glm::vec3& local) const;
    glm::vec3 ToLocal(const glm::vec3& world) const;
};

// Overlap of two boxes on each candidate separating axis: world Y, then a's x and z, then b's
// x and z. A positive overlap means the projections overlap by that much; a negative one is
// the gap. Normals point from b toward a (the way a has to move to get out of b).
struct BoxOverlap {
    static constexpr int kAxes = 5;
    std::array<float, kAxes> overlap{};
    std::array<glm::vec3, kAxes> normal{};

    // The smallest overlap over all axes: > 0 the boxes intersect, >= -gap they are within gap.
    float Min() const;
    int MinAxis() const;
};

BoxOverlap Overlap(const BoxShape& a, const BoxShape& b);

// The point of the box nearest to `p` (p itself when inside).
glm::vec3 ClosestPoint(const BoxShape& box, const glm::vec3& p);

// Ray against box: `dir` unit length. On a hit within [0, maxDistance], sets the distance and
// the surface normal; a ray starting inside the box hits at distance 0 with normal -dir.
bool RayBox(const BoxShape& box, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
            float* distance, glm::vec3* normal);

}  // namespace eng
