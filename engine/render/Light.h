// A light: directional (shines along its object's forward axis) or point (from its position,
// fading to nothing at its range), with a colour and an intensity. Surfaces are lit per vertex.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList3D.h"

namespace eng {

class Light : public Component {
public:
    LightType Type() const { return m_type; }
    void SetType(LightType t) { m_type = t; }
    const glm::vec4& Color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }
    float Intensity() const { return m_intensity; }
    void SetIntensity(float v) { m_intensity = v; }
    float Range() const { return m_range; }
    void SetRange(float v) { m_range = v; }

    LightInfo Info() const;

    void Serialize(Archive& ar) override;

private:
    LightType m_type = LightType::Directional;
    glm::vec4 m_color{1.0f};
    float m_intensity = 1.0f;
    float m_range = 10.0f;
};

}  // namespace eng
