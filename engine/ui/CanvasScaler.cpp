/*
 * Works out the screen pixels per canvas unit, falling back to 1 when a size or the constant scale
 * is not positive.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace eng {

float CanvasScaler::ScaleFor(int screenWidth, int screenHeight) const {
    if (m_scaleMode == CanvasScaleMode::ConstantPixelSize)
        return m_constantScale > 0 ? m_constantScale : 1.0f;
    if (screenWidth <= 0 || screenHeight <= 0 || m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0)
        return 1.0f;
    float rx = float(screenWidth) / m_referenceResolution.x;
    float ry = float(screenHeight) / m_referenceResolution.y;
    switch (m_matchMode) {
        case ScreenMatchMode::Expand:
            // On a 1080x2400 screen with a 720x1280 reference the ratios are 1.5 and 1.875; taking
            // 1.5 makes the canvas 720x1600.
            return std::min(rx, ry);
        case ScreenMatchMode::Shrink:
            return std::max(rx, ry);
        case ScreenMatchMode::MatchWidthOrHeight: {
            float m = std::clamp(m_match, 0.0f, 1.0f);
            // Blending logarithms makes opposite ratios cancel: 2 and 0.5 at m = 0.5 give 1, where
            // a plain average gives 1.25.
            return std::pow(2.0f, std::log2(rx) * (1 - m) + std::log2(ry) * m);
        }
    }
    return 1.0f;
}

void CanvasScaler::Serialize(Archive& ar) {
    Component::Serialize(ar);
    ar("uiScaleMode", m_scaleMode);
    ar("referenceResolution", m_referenceResolution);
    ar("screenMatchMode", m_matchMode);
    ar("matchWidthOrHeight", m_match);
    ar("scaleFactor", m_constantScale);
}

}  // namespace eng
