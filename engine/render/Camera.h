// A camera: perspective or orthographic projection, clip planes, clear flags and background
// colour, depth order, the layers it sees, and an optional target texture that raw images show
// (0 renders to the screen). Screen points are pixels from the top left, y down, like the UI's
// draw list; viewport points are the same in 0..1. The z of a projected point is its depth along
// the camera's forward axis in world units. There is no sky box: Skybox and SolidColor both clear
// to the background colour; Depth and Nothing draw over what is there (without a depth buffer).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList3D.h"

namespace eng {

class Runtime;

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0, 0, 1};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    static constexpr int kDefaultTargetSize = 512;

    // The first active, enabled camera on an object tagged "MainCamera" (null when none).
    static Camera* Main();
    static Camera* Main(Runtime& runtime);
    // Every active, enabled camera of the runtime in drawing order (depth, then scene order).
    static std::vector<Camera*> AllCameras(Runtime& runtime);
    // The same into `out` (cleared first), keeping its storage.
    static void AllCameras(Runtime& runtime, std::vector<Camera*>& out);

    bool Orthographic() const { return m_orthographic; }
    void SetOrthographic(bool v) { m_orthographic = v; }
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_orthographicSize = halfHeight; }
    float NearClipPlane() const { return m_nearClip; }
    void SetNearClipPlane(float v) { m_nearClip = v; }
    float FarClipPlane() const { return m_farClip; }
    void SetFarClipPlane(float v) { m_farClip = v; }
    CameraClearFlags ClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags f) { m_clearFlags = f; }
    const glm::vec4& BackgroundColor() const { return m_backgroundColor; }
    void SetBackgroundColor(const glm::vec4& c) { m_backgroundColor = c; }
    float Depth() const { return m_depth; }
    void SetDepth(float d) { m_depth = d; }
    int CullingMask() const { return m_cullingMask; }
    void SetCullingMask(int mask) { m_cullingMask = mask; }
    bool SeesLayer(int layer) const {
        return layer >= 0 && layer < 32 && (uint32_t(m_cullingMask) >> layer) & 1u;
    }

    // The texture id a raw image shows this camera's picture by; 0 renders to the screen.
    int TargetTexture() const { return m_targetTexture; }
    void SetTargetTexture(int id, int width = kDefaultTargetSize, int height = kDefaultTargetSize);
    int TargetWidth() const { return m_targetWidth; }
    int TargetHeight() const { return m_targetHeight; }

    // Picture size in pixels: the target texture's, or the runtime's screen.
    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const;

    glm::mat4 ViewMatrix() const;
    glm::mat4 ProjectionMatrix(float aspect) const;
    // Camera description for a draw list of a `width` x `height` picture.
    CameraInfo Info(int width, int height) const;
    // The same into `out`, reusing the storage of its name.
    void FillInfo(int width, int height, CameraInfo& out) const;

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    Ray ViewportPointToRay(const glm::vec2& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    void Serialize(Archive& ar) override;

private:
    bool m_orthographic = false;
    float m_fieldOfView = 60.0f;
    float m_orthographicSize = 5.0f;
    float m_nearClip = 0.3f;
    float m_farClip = 1000.0f;
    CameraClearFlags m_clearFlags = CameraClearFlags::Skybox;
    glm::vec4 m_backgroundColor{0.192f, 0.302f, 0.475f, 1.0f};
    float m_depth = -1.0f;
    int m_cullingMask = -1;
    int m_targetTexture = 0;
    int m_targetWidth = kDefaultTargetSize;
    int m_targetHeight = kDefaultTargetSize;
};

// Camera-space point -> viewport (0..1, y down; z = depth) for a camera description.
glm::vec3 ProjectToViewport(const CameraInfo& camera, const glm::vec3& cameraSpace);

}  // namespace eng
