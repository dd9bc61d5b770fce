/*
 * Finds the cameras of a scene by walking its object tree and converts points between world,
 * viewport and screen space. Projection goes through a CameraInfo snapshot holding the view and
 * projection matrices, while the way back is worked out directly from the lens settings and the
 * transform. Both directions must use the same conventions, or a point will not survive a round
 * trip. Picture size comes from the target texture when one is set, otherwise from the current
 * runtime's screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace eng {

namespace {

// Visits a parent before its children, so `out` ends up in scene order. An inactive object cuts
// off its whole subtree.
void CollectCameras(const GameObject& go, std::vector<Camera*>& out) {
    if (!go.ActiveInHierarchy()) return;
    for (auto& c : go.Components())
        if (auto* cam = dynamic_cast<Camera*>(c.get());
            cam && cam->IsActiveAndEnabled() && !cam->IsDestroyRequested())
            out.push_back(cam);
    for (auto& ch : go.Children()) CollectCameras(*ch, out);
}

// Depth-first search in which the first match wins, whatever its depth value. A tagged object
// without a usable camera does not end the search; its children and later siblings are still
// tried.
Camera* FindMain(const GameObject& go) {
    if (!go.ActiveInHierarchy()) return nullptr;
    if (go.CompareTag("MainCamera"))
        for (auto& c : go.Components())
            if (auto* cam = dynamic_cast<Camera*>(c.get());
                cam && cam->IsActiveAndEnabled() && !cam->IsDestroyRequested())
                return cam;
    for (auto& ch : go.Children())
        if (Camera* cam = FindMain(*ch)) return cam;
    return nullptr;
}

}  // namespace

Camera* Camera::Main() {
    Runtime* rt = Runtime::Current();
    return rt ? Main(*rt) : nullptr;
}

Camera* Camera::Main(Runtime& runtime) {
    for (auto& r : runtime.Roots())
        if (Camera* cam = FindMain(*r)) return cam;
    return nullptr;
}

std::vector<Camera*> Camera::AllCameras(Runtime& runtime) {
    std::vector<Camera*> out;
    AllCameras(runtime, out);
    return out;
}

void Camera::AllCameras(Runtime& runtime, std::vector<Camera*>& out) {
    out.clear();
    // Scene order has to go in first: the strict comparison below leaves equal depths as they are,
    // so depths 1, 0, 1 become 0, then the two 1s in their original order.
    for (auto& r : runtime.Roots()) CollectCameras(*r, out);
    // Insertion sort: stable like std::stable_sort, without its temporary buffer.
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && out[j]->Depth() < out[j - 1]->Depth(); --j) std::swap(out[j], out[j - 1]);
}

void Camera::SetTargetTexture(int id, int width, int height) {
    m_targetTexture = id;
    m_targetWidth = std::max(1, width);
    m_targetHeight = std::max(1, height);
}

int Camera::PixelWidth() const {
    if (m_targetTexture) return m_targetWidth;
    Runtime* rt = Runtime::Current();
    return rt ? rt->ScreenWidth() : 720;
}

int Camera::PixelHeight() const {
    if (m_targetTexture) return m_targetHeight;
    Runtime* rt = Runtime::Current();
    return rt ? rt->ScreenHeight() : 1280;
}

float Camera::Aspect() const {
    int h = PixelHeight();
    return h > 0 ? float(PixelWidth()) / float(h) : 1.0f;
}

glm::mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Only position and rotation enter the matrix, so scaling the object does not stretch the
    // picture. ViewportToWorldPoint undoes exactly these two.
    glm::mat4 world = glm::translate(glm::mat4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (m_orthographic) {
        // The size is half the height: 5 with an aspect of 2 shows 20 by 10 units.
        float h = m_orthographicSize, w = h * aspect;
        return glm::orthoLH_NO(-w, w, -h, h, m_nearClip, m_farClip);
    }
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), aspect, m_nearClip, m_farClip);
}

CameraInfo Camera::Info(int width, int height) const {
    CameraInfo c;
    FillInfo(width, height, c);
    return c;
}

// `c` may still hold another frame's values, so every field of CameraInfo is written here; a newly
// added field must be too.
void Camera::FillInfo(int width, int height, CameraInfo& c) const {
    float aspect = height > 0 ? float(width) / float(height) : 1.0f;
    c.view = ViewMatrix();
    c.projection = ProjectionMatrix(aspect);
    c.position = GetTransform().Position();
    c.forward = GetTransform().Forward();
    c.orthographic = m_orthographic;
    c.fieldOfView = m_fieldOfView;
    c.orthographicSize = m_orthographicSize;
    c.nearClip = m_nearClip;
    c.farClip = m_farClip;
    c.width = width;
    c.height = height;
    c.clearFlags = m_clearFlags;
    c.background = m_backgroundColor;
    c.depth = m_depth;
    c.targetTexture = m_targetTexture;
    if (Owner())
        c.name.assign(Owner()->Name());
    else
        c.name.clear();
}

glm::vec3 ProjectToViewport(const CameraInfo& camera, const glm::vec3& p) {
    glm::vec4 clip = camera.projection * glm::vec4(p, 1.0f);
    // Keeps the division defined at zero depth. A negative w stays negative, so points behind a
    // perspective camera come out mirrored; callers can tell by the negative z.
    float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    return {(clip.x / w + 1.0f) * 0.5f, (1.0f - clip.y / w) * 0.5f, p.z};
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    CameraInfo c = Info(PixelWidth(), PixelHeight());
    return ProjectToViewport(c, glm::vec3(c.view * glm::vec4(world, 1.0f)));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    glm::vec3 v = WorldToViewportPoint(world);
    return {v.x * PixelWidth(), v.y * PixelHeight(), v.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // Camera-space point at depth z through the viewport point.
    float ndcX = viewport.x * 2.0f - 1.0f, ndcY = 1.0f - viewport.y * 2.0f;
    float z = viewport.z;
    glm::vec3 cam;
    if (m_orthographic) {
        cam = {ndcX * m_orthographicSize * Aspect(), ndcY * m_orthographicSize, z};
    } else {
        // Half the picture height at depth 1. With a 60 degree view it is about 0.577, so the top
        // edge at depth 10 lies about 5.77 units above the centre.
        float t = std::tan(glm::radians(m_fieldOfView) * 0.5f);
        cam = {ndcX * t * Aspect() * z, ndcY * t * z, z};
    }
    return GetTransform().Position() + GetTransform().Rotation() * cam;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    return {screen.x / float(std::max(1, PixelWidth())), screen.y / float(std::max(1, PixelHeight())),
            screen.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    // Two points one unit of depth apart give the direction for both projections: parallel rays
    // when orthographic, spreading ones in perspective. The ray starts on the near plane, not at
    // the camera.
    glm::vec3 a = ViewportToWorldPoint({viewport, m_nearClip});
    glm::vec3 b = ViewportToWorldPoint({viewport, m_nearClip + 1.0f});
    return Ray{a, glm::normalize(b - a)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    glm::vec3 v = ScreenToViewportPoint({screen, 0.0f});
    return ViewportPointToRay({v.x, v.y});
}

void Camera::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("orthographic", m_orthographic);
    ar("fieldOfView", m_fieldOfView);
    ar("orthographicSize", m_orthographicSize);
    ar("nearClipPlane", m_nearClip);
    ar("farClipPlane", m_farClip);
    ar("clearFlags", m_clearFlags);
    ar("backgroundColor", m_backgroundColor);
    ar("depth", m_depth);
    ar("cullingMask", m_cullingMask);
    ar("targetTexture", m_targetTexture);
    ar("targetWidth", m_targetWidth);
    ar("targetHeight", m_targetHeight);
}

}  // namespace eng
