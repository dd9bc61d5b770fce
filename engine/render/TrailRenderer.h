// A ribbon behind a moving object: the positions it passed in the last `time` seconds (scaled
// time), widest and most opaque at the object, narrowing and fading to the end values. The ribbon
// turns to face each camera. Points are recorded after the frame's updates; a trail that is
// (re)enabled starts empty, so a hidden trail does not draw a streak from where it was hidden.
#pragma once

#include <deque>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/DrawList3D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
public:
    float Time() const { return m_time; }
    void SetTime(float seconds) { m_time = seconds; }
    float StartWidth() const { return m_startWidth; }
    void SetStartWidth(float v) { m_startWidth = v; }
    float EndWidth() const { return m_endWidth; }
    void SetEndWidth(float v) { m_endWidth = v; }
    const glm::vec4& StartColor() const { return m_startColor; }
    void SetStartColor(const glm::vec4& c) { m_startColor = c; }
    const glm::vec4& EndColor() const { return m_endColor; }
    void SetEndColor(const glm::vec4& c) { m_endColor = c; }
    float MinVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float v) { m_minVertexDistance = v; }
    bool Emitting() const { return m_emitting; }
    void SetEmitting(bool v) { m_emitting = v; }
    Material& GetMaterial() { return m_material; }

    void Clear() { m_points.clear(); }
    int PositionCount() const { return int(m_points.size()); }

    void OnEnabled() override { Clear(); }
    void LateUpdate() override;
    void Emit(const CameraInfo& camera, DrawList3D& out) override;
    void Serialize(Archive& ar) override;

private:
    struct Point {
        glm::vec3 position;
        double time;
    };
    void DropOld(double now);

    float m_time = 0.5f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0.0f;
    glm::vec4 m_startColor{1.0f};
    glm::vec4 m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    Material m_material;
    std::deque<Point> m_points;
    // Scratch of Emit, kept so that a trail drawn every frame allocates nothing.
    std::vector<Point> m_drawn;
    std::vector<Vertex3D> m_left, m_right;
};

}  // namespace eng
