// A canvas: the root of a tree of widgets that is drawn and hit-tested as one layer, ordered
// against other canvases by its sorting order (overlay canvases above camera canvases). A root
// canvas covers the screen; its size in canvas units is the screen size divided by the scale
// factor of its CanvasScaler. Canvas units map to screen pixels with the canvas's centre at the
// screen's centre and y up, so the canvas object's origin is the middle of the screen.
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Graphic;
class UiSystem;
class CanvasScaler;

enum class CanvasRenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1 };

class Canvas : public Component {
public:
    CanvasRenderMode RenderMode() const { return m_renderMode; }
    void SetRenderMode(CanvasRenderMode m) { m_renderMode = m; }
    int SortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) { m_sortingOrder = order; }
    int SortingLayer() const { return m_sortingLayer; }
    void SetSortingLayer(int layer) { m_sortingLayer = layer; }
    // A canvas under another one draws with its parent unless it overrides the sorting.
    bool OverrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool v) { m_overrideSorting = v; }
    bool PixelPerfect() const { return m_pixelPerfect; }
    void SetPixelPerfect(bool v) { m_pixelPerfect = v; }
    // The camera object for screen-space-camera mode (the camera component lives in render).
    GameObject* WorldCamera() const { return m_camera.Get(); }
    void SetWorldCamera(GameObject* camera) { m_camera = camera; }
    float PlaneDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d) { m_planeDistance = d; }

    // Draws and takes input as its own layer (a root canvas, or one that overrides sorting).
    bool IsSortGroup() const;
    // The canvas whose layer this one belongs to.
    Canvas* SortGroupCanvas();
    bool IsRootCanvas() const;

    // Canvas units to screen pixels.
    float ScaleFactor() const;
    // Size in canvas units (root canvases: the screen divided by the scale factor).
    glm::vec2 Size() const;
    glm::vec2 ScreenSize() const;

    // World position to screen pixels (y down) and back (on the canvas plane, z = 0 local).
    glm::vec2 WorldToScreen(const glm::vec3& world) const;
    glm::vec3 ScreenToWorld(glm::vec2 screen) const;
    // The world point under `screen` on the plane of `rect`; false when the plane is edge-on.
    bool ScreenToWorldInRect(const RectTransform& rect, glm::vec2 screen, glm::vec3& world) const;
    // The four screen corners of a rect (bottom left, top left, top right, bottom right).
    void ScreenCorners(const RectTransform& rect, glm::vec2 out[4]) const;
    // Whether the screen point lies inside the rect (scale and rotation respected).
    bool RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen) const;

    // Graphics of this layer in the order they registered (enabled order); rebuilt lists keep
    // that order. Depths are assigned by the layout pass in drawing order.
    const std::vector<Graphic*>& Graphics() const { return m_graphics; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Serialize(Archive& ar) override;

private:
    friend class Graphic;
    friend class UiSystem;
    friend struct UiLayoutPass;
    void AddGraphic(Graphic* g);
    void RemoveGraphic(Graphic* g);
    glm::mat4 ScreenFromWorld() const;

    CanvasRenderMode m_renderMode = CanvasRenderMode::ScreenSpaceCamera;
    int m_sortingOrder = 0;
    int m_sortingLayer = 0;
    bool m_overrideSorting = false;
    bool m_pixelPerfect = false;
    float m_planeDistance = 100.0f;
    Ref<GameObject> m_camera;

    std::vector<Graphic*> m_graphics;
    int m_registration = 0;  // order among canvases with equal sorting order
};

// Screen-point helpers for code that has a widget but not its canvas (drag icons following a
// finger, flights towards a counter). Each finds the canvas above the widget; false (or the
// origin) when there is none.
bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec3& world);
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, glm::vec2 screen, glm::vec2& local);
bool RectangleContainsScreenPoint(const RectTransform& rect, glm::vec2 screen);
// The screen position (pixels, y down) of a world point on the canvas of `widget`.
glm::vec2 WorldToScreenPoint(const GameObject& widget, const glm::vec3& world);

}  // namespace eng
