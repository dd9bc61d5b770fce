/*
 * Copies a light's settings and its object's current transform into a plain LightInfo, and passes
 * the settings through an Archive for loading and saving.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"

namespace eng {

LightInfo Light::Info() const {
    LightInfo l;
    l.type = m_type;
    l.direction = GetTransform().Forward();
    l.position = GetTransform().Position();
    // Drops the alpha.
    l.color = glm::vec3(m_color);
    l.intensity = m_intensity;
    l.range = m_range;
    return l;
}

void Light::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("lightType", m_type);
    ar("color", m_color);
    ar("intensity", m_intensity);
    ar("range", m_range);
}

}  // namespace eng
