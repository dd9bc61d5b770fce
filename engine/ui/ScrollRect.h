// A scroll view: dragging moves its content inside the viewport, vertically and/or
// horizontally; on release the content keeps moving with inertia and springs back inside the
// bounds (elastic) or stops at them (clamped). onValueChanged is invoked with the normalised
// position after every frame in which the content moved, by a drag, inertia or code; it is a
// plain member, so a list can replace it with a fresh event.
#pragma once

#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace eng {

enum class ScrollMovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public PointerHandler {
public:
    UiEvent<glm::vec2> onValueChanged;
    // A drag of the content started or ended.
    UiEvent<PointerEventData&> onBeginDrag;
    UiEvent<PointerEventData&> onEndDrag;

    RectTransform* Content() const { return m_content.Get(); }
    void SetContent(RectTransform* c) { m_content = c; }
    // The clipping viewport; its own rect when not set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* v) { m_viewport = v; }
    bool Horizontal() const { return m_horizontal; }
    void SetHorizontal(bool v) { m_horizontal = v; }
    bool Vertical() const { return m_vertical; }
    void SetVertical(bool v) { m_vertical = v; }
    ScrollMovementType MovementType() const { return m_movementType; }
    void SetMovementType(ScrollMovementType t) { m_movementType = t; }
    float Elasticity() const { return m_elasticity; }
    void SetElasticity(float e) { m_elasticity = e; }
    bool Inertia() const { return m_inertia; }
    void SetInertia(bool v) { m_inertia = v; }
    // Fraction of the velocity kept per second.
    float DecelerationRate() const { return m_decelerationRate; }
    void SetDecelerationRate(float r) { m_decelerationRate = r; }
    float ScrollSensitivity() const { return m_scrollSensitivity; }
    void SetScrollSensitivity(float s) { m_scrollSensitivity = s; }

    glm::vec2 Velocity() const { return m_velocity; }
    void SetVelocity(glm::vec2 v) { m_velocity = v; }
    void StopMovement() { m_velocity = glm::vec2(0.0f); }
    bool IsDragging() const { return m_dragging; }

    // 0 = left / bottom, 1 = right / top; content the size of the viewport (or smaller) reads 0.
    glm::vec2 NormalizedPosition();
    void SetNormalizedPosition(glm::vec2 p);
    float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float v);

    uint32_t HandledEvents() const override { return kPointerDragAll; }
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;
    void Serialize(Archive& ar) override;

private:
    struct Bounds {
        glm::vec2 min{0.0f}, max{0.0f};
        glm::vec2 Size() const { return max - min; }
    };
    Bounds ViewBounds() const;
    Bounds ContentBounds() const;
    // How far the content must move to be back inside the bounds.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 p);
    bool PointerToViewportLocal(glm::vec2 screen, glm::vec2& local) const;
    void UpdatePrevData();

    Ref<RectTransform> m_content;
    Ref<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    ScrollMovementType m_movementType = ScrollMovementType::Elastic;
    float m_elasticity = 0.1f;
    bool m_inertia = true;
    float m_decelerationRate = 0.135f;
    float m_scrollSensitivity = 1.0f;

    glm::vec2 m_velocity{0.0f};
    bool m_dragging = false;
    glm::vec2 m_pointerStartLocal{0.0f};
    glm::vec2 m_contentStartPosition{0.0f};
    glm::vec2 m_prevPosition{0.0f};
    Bounds m_prevContentBounds, m_prevViewBounds;
    bool m_hasPrev = false;
};

}  // namespace eng
