// A ribbon behind a moving object: the positions it passed in the last `time` seconds (scaled
// time), widest and most opaque at the object, narrowing and fading to the end values. The ribbon
// turns to face each camera. Points are recorded after the frame's updates; a trail that is
// (re)enabled starts empty, so a hidden trail does not draw a streak from where it was hidden.
#pragma once

#include <cstddef>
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
    // The points, oldest first: a vector with a moving front, so that dropping old points and
    // adding new ones reuses its room (a deque took a new block every few dozen points).
    class PointQueue {
    public:
        bool empty() const { return m_head == m_items.size(); }
        std::size_t size() const { return m_items.size() - m_head; }
        const Point& front() const { return m_items[m_head]; }
        const Point& back() const { return m_items.back(); }
        std::vector<Point>::const_iterator begin() const {
            return m_items.begin() + static_cast<std::ptrdiff_t>(m_head);
        }
        std::vector<Point>::const_iterator end() const { return m_items.end(); }
        void push_back(const Point& p) {
            if (m_head > 0 && m_items.size() == m_items.capacity()) {
                m_items.erase(m_items.begin(), begin());
                m_head = 0;
            }
            m_items.push_back(p);
        }
        void pop_front() {
            if (++m_head == m_items.size()) clear();
        }
        void clear() {
            m_items.clear();
            m_head = 0;
        }

    private:
        std::vector<Point> m_items;
        std::size_t m_head = 0;
    };

    float m_time = 0.5f;
    float m_startWidth = 0.2f;
    float m_endWidth = 0.0f;
    glm::vec4 m_startColor{1.0f};
    glm::vec4 m_endColor{1.0f, 1.0f, 1.0f, 0.0f};
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    Material m_material;
    PointQueue m_points;
    // Scratch of Emit, kept so that a trail drawn every frame allocates nothing.
    std::vector<Point> m_drawn;
    std::vector<Vertex3D> m_left, m_right;
};

}  // namespace eng
