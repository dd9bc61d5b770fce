/*
 * Records where an object has been and draws the path as a strip of quads. LateUpdate drops
 * expired points and adds new ones; Emit copies the points, adds the object's present position as
 * the head, works out a left and a right vertex per point and joins neighbours with two triangles.
 * Emit leaves m_points unchanged, so several cameras can draw the same trail in one frame.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

void TrailRenderer::DropOld(double now) {
    while (!m_points.empty() && now - m_points.front().time > double(m_time)) m_points.pop_front();
}

void TrailRenderer::LateUpdate() {
    double now = eng::Time::Elapsed();
    DropOld(now);
    // Old points are dropped before this check, so a trail that stops emitting shrinks away
    // instead of freezing.
    if (!m_emitting) return;
    glm::vec3 p = GetTransform().Position();
    if (m_points.empty() || glm::distance(m_points.back().position, p) >= m_minVertexDistance)
        m_points.push_back({p, now});
}

void TrailRenderer::Emit(const CameraInfo& camera, DrawList3D& out) {
    if (m_points.empty() || m_time <= 0.0f) return;
    double now = eng::Time::Elapsed();
    // Oldest first, then the object itself as the head.
    std::vector<Point>& pts = m_drawn;
    // Room for the points and the head, grown by doubling: a trail that lengthens point by point
    // would otherwise take a new block every frame.
    const size_t need = m_points.size() + 1;
    if (pts.capacity() < need) pts.reserve(std::max(need, 2 * pts.capacity()));
    pts.assign(m_points.begin(), m_points.end());
    if (m_emitting) {
        glm::vec3 head = GetTransform().Position();
        // A head on top of the last point would make a segment of no length, and so one without a
        // direction.
        if (glm::distance(pts.back().position, head) > 1e-5f) pts.push_back({head, now});
    }
    if (pts.size() < 2) return;
    int texture = out.TextureIndex(m_material.MainTextureFile());
    std::vector<Vertex3D>& left = m_left;
    std::vector<Vertex3D>& right = m_right;
    left.resize(pts.size());
    right.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        // With the default settings a point 0.25 s old has age 0.5, which gives width 0.1, alpha
        // 0.5 and u 0.5.
        float age = glm::clamp(float(now - pts[i].time) / m_time, 0.0f, 1.0f);
        float width = glm::mix(m_startWidth, m_endWidth, age);
        glm::vec4 color = glm::mix(m_startColor, m_endColor, age) * m_material.color;
        glm::vec3 dir = i + 1 < pts.size() ? pts[i + 1].position - pts[i].position
                                           : pts[i].position - pts[i - 1].position;
        glm::vec3 toCam = camera.position - pts[i].position;
        // The cross product is at right angles to both the ribbon and the line to the camera, so
        // the width faces the viewer. It vanishes where the trail points straight at the camera,
        // hence the fixed axis below.
        glm::vec3 side = glm::cross(dir, toCam);
        float len = glm::length(side);
        side = len > 1e-9f ? side / len : glm::vec3(1, 0, 0);
        glm::vec3 normal = glm::length(toCam) > 1e-9f ? glm::normalize(toCam) : glm::vec3(0, 1, 0);
        float u = 1.0f - age;
        left[i] = {pts[i].position - side * (width * 0.5f), normal, color, {u, 0.0f}};
        right[i] = {pts[i].position + side * (width * 0.5f), normal, color, {u, 1.0f}};
    }
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        PushTriangle(out, left[i], left[i + 1], right[i + 1], texture, false, true);
        PushTriangle(out, left[i], right[i + 1], right[i], texture, false, true);
    }
}

void TrailRenderer::Serialize(Archive& ar) {
    Renderer::Serialize(ar);
    ar("time", m_time);
    ar("startWidth", m_startWidth);
    ar("endWidth", m_endWidth);
    ar("startColor", m_startColor);
    ar("endColor", m_endColor);
    ar("minVertexDistance", m_minVertexDistance);
    ar("emitting", m_emitting);
    ar.Nested("material", m_material);
}

}  // namespace eng
