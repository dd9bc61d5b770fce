// Base of everything a canvas draws (image, raw image, text): colour, raycast-target flag, and
// the draw order ("depth") within its canvas that the layout pass assigns. Graphics register
// with their canvas while enabled, in the order they were enabled.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/DrawList2D.h"
#include "engine/ui/RectTransform.h"

namespace eng {

class Canvas;

// What a graphic needs to emit its draw commands.
struct GraphicDrawContext {
    Rect2D rect;            // screen rect before rotation (centre = rect centre)
    float rotationDeg = 0;  // clockwise on screen
    float pixelScale = 1;   // screen pixels per local unit (vertical)
    bool clip = false;
    Rect2D clipRect;
};

class Graphic : public Component {
public:
    const glm::vec4& Color() const { return m_color; }
    void SetColor(const glm::vec4& c) { m_color = c; }
    float Alpha() const { return m_color.a; }
    void SetAlpha(float a) { m_color.a = a; }
    // A second colour multiplied into the drawn colour, owned by the widget that shows its state
    // through this graphic (a pressed button darkens it); white when none does.
    const glm::vec4& StateTint() const { return m_stateTint; }
    void SetStateTint(const glm::vec4& c) { m_stateTint = c; }
    bool RaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool v) { m_raycastTarget = v; }

    // Draw order within the canvas (0 = first drawn); -1 when not drawn in the last pass.
    int Depth() const { return m_depth; }
    Canvas* GetCanvas() const { return m_canvas; }
    RectTransform* GetRectTransform() const { return RectTransform::Of(Owner()); }
    // Entirely outside the masks above it (not drawn, not hit).
    bool IsCulled() const { return m_culled; }
    // The graphic's own hit test at a screen point: inside every mask above it. Subclasses may
    // narrow it further.
    virtual bool Raycast(glm::vec2 screenPos) const;
    // Whether the screen point lies inside the graphic's rect as last laid out (scale and
    // rotation respected).
    bool ContainsScreenPoint(glm::vec2 screenPos) const;
    // Screen rect and rotation as last laid out.
    const GraphicDrawContext& LaidOut() const { return m_ctx; }

    // Appends the graphic's draw commands.
    virtual void Populate(const GraphicDrawContext& ctx, DrawList2D& out) const = 0;

    void OnEnabled() override;
    void OnDisabled() override;
    void Serialize(Archive& ar) override;

protected:
    static glm::vec4 Tint(const glm::vec4& a, const glm::vec4& b) { return a * b; }
    void FillCommon(const GraphicDrawContext& ctx, DrawCommand2D& cmd) const;

    glm::vec4 m_color{1.0f};
    glm::vec4 m_stateTint{1.0f};
    bool m_raycastTarget = true;

private:
    friend class Canvas;
    friend class UiSystem;
    friend struct UiLayoutPass;
    Canvas* m_canvas = nullptr;
    int m_depth = -1;
    bool m_culled = false;
    bool m_clipped = false;
    Rect2D m_clipRect;  // screen pixels, y down
    bool m_drawn = false;
    glm::mat4 m_screenFromLocal{1.0f};
    UiRect m_localRect;
    GraphicDrawContext m_ctx;
};

}  // namespace eng
