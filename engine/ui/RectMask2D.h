// Clips the drawing and hit testing of everything under its object to its rect (scroll view
// viewports). Mask does the same; with showMaskGraphic off the graphic on its own object is
// not drawn (it still clips).
#pragma once

#include "engine/core/Component.h"

namespace eng {

class RectMask2D : public Component {};

class Mask : public Component {
public:
    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool v) { m_showMaskGraphic = v; }
    void Serialize(Archive& ar) override {
        Component::Serialize(ar);
        ar("showMaskGraphic", m_showMaskGraphic);
    }

private:
    bool m_showMaskGraphic = true;
};

}  // namespace eng
