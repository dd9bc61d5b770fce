/*
 * Joins a graphic to its canvas while enabled and supplies the hit tests and draw command fields
 * that graphics share.
 */
#include "engine/ui/Graphic.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

bool Graphic::Raycast(glm::vec2 screenPos) const {
    // Without a mask every point passes, even one outside the graphic's rect; ContainsScreenPoint
    // tests the rect.
    if (!m_clipped) return true;
    return screenPos.x >= m_clipRect.x && screenPos.y >= m_clipRect.y &&
           screenPos.x <= m_clipRect.x + m_clipRect.w && screenPos.y <= m_clipRect.y + m_clipRect.h;
}

bool Graphic::ContainsScreenPoint(glm::vec2 p) const {
    // Uses the matrix and rect stored by the last layout, so later moves do not show until the
    // next one.
    glm::mat2 a{glm::vec2(m_screenFromLocal[0]), glm::vec2(m_screenFromLocal[1])};
    if (std::abs(glm::determinant(a)) < 1e-12f) return false;
    glm::vec2 local = glm::inverse(a) * (p - glm::vec2(m_screenFromLocal[3]));
    return m_localRect.Contains(local);
}

void Graphic::FillCommon(const GraphicDrawContext& ctx, DrawCommand2D& cmd) const {
    cmd.rect = ctx.rect;
    cmd.rotationDeg = ctx.rotationDeg;
    cmd.clip = ctx.clip;
    cmd.clipRect = ctx.clipRect;
    cmd.color = m_color * m_stateTint;
}

void Graphic::OnEnabled() {
    GetGameObject().GetOrAddComponent<RectTransform>();
    // The nearest canvas must be active, but the graphic joins the list of the sort group that
    // canvas belongs to, which may be further up.
    if (auto* c = GetGameObject().GetComponentInParent<Canvas>(); c && c->IsActiveAndEnabled())
        c->SortGroupCanvas()->AddGraphic(this);
}

void Graphic::OnDisabled() {
    if (m_canvas) m_canvas->RemoveGraphic(this);
    m_depth = -1;
}

void Graphic::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("color", m_color);
    ar("raycastTarget", m_raycastTarget);
}

}  // namespace eng
