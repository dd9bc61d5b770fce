#include "engine/core/Transform.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace eng {

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 359.9995f) r = 0.0f;
    return r;
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& e) {
    const glm::vec3 r = glm::radians(e);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
    // R = Ry * Rx * Rz: R[1][2] = -sin(x), R[0][2] = sin(y)cos(x), R[2][2] = cos(y)cos(x),
    // R[1][0] = cos(x)sin(z), R[1][1] = cos(x)cos(z) (row, column).
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    auto R = [&](int row, int col) { return m[col][row]; };
    float sx = glm::clamp(-R(1, 2), -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(R(0, 2), R(2, 2));
        z = std::atan2(R(1, 0), R(1, 1));
    } else {
        z = 0.0f;
        y = std::atan2(-R(2, 0), R(0, 0));
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    float len = glm::length(forward);
    if (len < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = forward / len;
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::length(r) < 1e-6f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);  // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

Transform* Transform::Parent() const {
    GameObject* p = m_owner ? m_owner->Parent() : nullptr;
    return p ? &p->GetTransform() : nullptr;
}

glm::mat4 Transform::LocalToWorld() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), m_localPosition) * glm::mat4_cast(m_localRotation) *
                      glm::scale(glm::mat4(1.0f), m_localScale);
    if (Transform* p = Parent()) return p->LocalToWorld() * local;
    return local;
}

glm::vec3 Transform::Position() const {
    if (Transform* p = Parent()) return p->TransformPoint(m_localPosition);
    return m_localPosition;
}

void Transform::SetPosition(const glm::vec3& pos) {
    if (Transform* p = Parent())
        m_localPosition = p->InverseTransformPoint(pos);
    else
        m_localPosition = pos;
}

glm::quat Transform::Rotation() const {
    if (Transform* p = Parent()) return p->Rotation() * m_localRotation;
    return m_localRotation;
}

void Transform::SetRotation(const glm::quat& q) {
    if (Transform* p = Parent())
        m_localRotation = glm::normalize(glm::inverse(p->Rotation()) * q);
    else
        m_localRotation = glm::normalize(q);
}

glm::vec3 Transform::LossyScale() const {
    if (Transform* p = Parent()) return p->LossyScale() * m_localScale;
    return m_localScale;
}

void Transform::Translate(const glm::vec3& delta, bool worldSpace) {
    if (worldSpace)
        SetPosition(Position() + delta);
    else
        SetPosition(Position() + Rotation() * delta);
}

void Transform::Rotate(const glm::vec3& e, bool worldSpace) {
    glm::quat q = QuatFromEuler(e);
    if (worldSpace)
        SetRotation(q * Rotation());
    else
        m_localRotation = glm::normalize(m_localRotation * q);
}

void Transform::LookAt(const glm::vec3& target, const glm::vec3& up) {
    SetRotation(LookRotation(target - Position(), up));
}

}  // namespace eng
