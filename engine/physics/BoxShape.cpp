/*
 * Builds upright boxes and answers overlap, closest-point and ray questions about them. Points and
 * directions are carried into the box's own frame by dot products with axisX and axisZ, where the
 * box is just the range -half to half on each axis, and results are carried back. This works only
 * while both axes are unit length and perpendicular.
 */
#include "engine/physics/BoxShape.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eng {

// Sums how far each turned half extent reaches along a world axis. Half x 1 and half z 2 at 45
// degrees reach about 0.707 + 1.414 = 2.12 along both x and z.
glm::vec3 BoxShape::AabbHalf() const {
    return {std::fabs(axisX.x) * half.x + std::fabs(axisZ.x) * half.z, half.y,
            std::fabs(axisX.y) * half.x + std::fabs(axisZ.y) * half.z};
}

BoxShape BoxShape::Aligned(const glm::vec3& center, const glm::vec3& half) {
    BoxShape s;
    s.center = center;
    s.half = half;
    return s;
}

BoxShape BoxShape::Yawed(const glm::vec3& center, const glm::vec3& half, glm::vec2 forwardXZ) {
    BoxShape s;
    s.center = center;
    s.half = half;
    float len = glm::length(forwardXZ);
    // A zero or tiny direction would make the division blow up, so it falls back to +Z.
    s.axisZ = len > 1e-6f ? forwardXZ / len : glm::vec2(0, 1);
    // Left-handed, Y up: the right of a box facing +Z is +X; facing +X it is -Z.
    s.axisX = {s.axisZ.y, -s.axisZ.x};
    return s;
}

glm::vec3 BoxShape::ToWorld(const glm::vec3& l) const {
    return center + glm::vec3(axisX.x * l.x + axisZ.x * l.z, l.y, axisX.y * l.x + axisZ.y * l.z);
}

glm::vec3 BoxShape::ToLocal(const glm::vec3& w) const {
    glm::vec3 d = w - center;
    glm::vec2 dxz(d.x, d.z);
    return {glm::dot(dxz, axisX), d.y, glm::dot(dxz, axisZ)};
}

float BoxOverlap::Min() const {
    return overlap[size_t(MinAxis())];
}

int BoxOverlap::MinAxis() const {
    int best = 0;
    for (int i = 1; i < kAxes; ++i)
        if (overlap[size_t(i)] < overlap[size_t(best)]) best = i;
    return best;
}

BoxOverlap Overlap(const BoxShape& a, const BoxShape& b) {
    BoxOverlap r;
    const glm::vec3 d = b.center - a.center;
    r.overlap[0] = a.half.y + b.half.y - std::fabs(d.y);
    // With b above, d.y is positive and a must go down to get out; at equal heights a goes up.
    r.normal[0] = {0, d.y > 0 ? -1.0f : 1.0f, 0};
    const glm::vec2 axes[4] = {a.axisX, a.axisZ, b.axisX, b.axisZ};
    const glm::vec2 dxz(d.x, d.z);
    for (int i = 0; i < 4; ++i) {
        const glm::vec2 L = axes[i];
        // Each box's reach along L; the boxes overlap on L by the two reaches minus the centre
        // distance. Reaches 1 and 2 at distance 2.5 overlap by 0.5.
        float ra = a.half.x * std::fabs(glm::dot(a.axisX, L)) + a.half.z * std::fabs(glm::dot(a.axisZ, L));
        float rb = b.half.x * std::fabs(glm::dot(b.axisX, L)) + b.half.z * std::fabs(glm::dot(b.axisZ, L));
        float dist = glm::dot(dxz, L);
        r.overlap[size_t(i + 1)] = ra + rb - std::fabs(dist);
        glm::vec2 n = dist > 0 ? -L : L;
        r.normal[size_t(i + 1)] = {n.x, 0, n.y};
    }
    return r;
}

glm::vec3 ClosestPoint(const BoxShape& box, const glm::vec3& p) {
    glm::vec3 l = glm::clamp(box.ToLocal(p), -box.half, box.half);
    return box.ToWorld(l);
}

bool RayBox(const BoxShape& box, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
            float* distance, glm::vec3* normal) {
    const glm::vec3 o = box.ToLocal(origin);
    const glm::vec2 dxz(dir.x, dir.z);
    const glm::vec3 d(glm::dot(dxz, box.axisX), dir.y, glm::dot(dxz, box.axisZ));
    float tMin = 0.0f;
    float tMax = maxDistance;
    int hitAxis = -1;
    float hitSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to these two faces cannot cross them: it misses if it starts outside
        // them, otherwise this axis sets no limit.
        if (std::fabs(d[i]) < 1e-12f) {
            if (o[i] < -box.half[i] || o[i] > box.half[i]) return false;
            continue;
        }
        float inv = 1.0f / d[i];
        float t0 = (-box.half[i] - o[i]) * inv;
        float t1 = (box.half[i] - o[i]) * inv;
        float sign = -1.0f;  // entering through the low face
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        // A start inside gives no t0 above 0, so hitAxis stays -1. From x = -3 along +x into a box
        // of half 1 at the origin, t0 is 2 and t1 is 4, and the normal is -x.
        if (t0 > tMin) {
            tMin = t0;
            hitAxis = i;
            hitSign = sign;
        }
        tMax = std::min(tMax, t1);
        if (tMin > tMax) return false;
    }
    if (distance) *distance = tMin;
    if (normal) {
        if (hitAxis < 0) {
            *normal = -dir;  // started inside
        } else {
            glm::vec3 ln(0.0f);
            ln[hitAxis] = hitSign;
            *normal = glm::vec3(box.axisX.x * ln.x + box.axisZ.x * ln.z, ln.y,
                                box.axisX.y * ln.x + box.axisZ.y * ln.z);
        }
    }
    return true;
}

}  // namespace eng
