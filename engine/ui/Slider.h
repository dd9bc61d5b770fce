// A value between a minimum and a maximum, shown by a fill rect (and a handle) and set by
// pressing or dragging along its rect.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace eng {

// Names the way the value grows; the first two run along x, the last two along y.
enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable {
public:
    // Receives the value after clamping and rounding, and only when that differs from the old one;
    // setting a range limit can trigger it too.
    UiEvent<float> onValueChanged;

    float Value() const { return m_value; }
    void SetValue(float v);
    // For showing a value from code without running the listeners, for instance from inside one of
    // them.
    void SetValueWithoutNotify(float v);
    float MinValue() const { return m_minValue; }
    void SetMinValue(float v);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float v);
    bool WholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool v);
    float NormalizedValue() const;
    // Takes 0..1 from minimum to maximum, clamps input outside that, and notifies like SetValue.
    void SetNormalizedValue(float n);
    SliderDirection Direction() const { return m_direction; }
    void SetDirection(SliderDirection d) { m_direction = d; }
    RectTransform* FillRect() const { return m_fillRect.Get(); }
    void SetFillRect(RectTransform* r) {
        m_fillRect = r;
        // Gives the new rect the current value at once instead of at the next change.
        UpdateVisuals();
    }
    RectTransform* HandleRect() const { return m_handleRect.Get(); }
    void SetHandleRect(RectTransform* r) {
        m_handleRect = r;
        UpdateVisuals();
    }

    uint32_t HandledEvents() const override;
    void OnPointerDown(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnCreated() override;
    void Serialize(Archive& ar) override;

private:
    void Set(float v, bool notify);
    float Clamp(float v) const;
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& e);

    float m_minValue = 0;
    float m_maxValue = 1;
    float m_value = 0;
    bool m_wholeNumbers = false;
    SliderDirection m_direction = SliderDirection::LeftToRight;
    // Both rects are optional; UpdateVisuals skips one that is null, and their anchors along the
    // slider's axis are overwritten.
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
};

}  // namespace eng
