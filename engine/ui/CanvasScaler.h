// Sets a root canvas's scale factor from the screen size. In scale-with-screen-size mode with
// the expand match mode the scale is the smaller of the width and height ratios, so the canvas
// (screen / scale) is never smaller than the reference resolution in either direction.
#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace eng {

enum class CanvasScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1, Shrink = 2 };

class CanvasScaler : public Component {
public:
    CanvasScaleMode ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode m) { m_scaleMode = m; }
    glm::vec2 ReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(glm::vec2 r) { m_referenceResolution = r; }
    ScreenMatchMode MatchMode() const { return m_matchMode; }
    void SetMatchMode(ScreenMatchMode m) { m_matchMode = m; }
    // 0 = match width, 1 = match height (MatchWidthOrHeight mode, blended logarithmically).
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float m) { m_match = m; }
    // The scale in constant-pixel-size mode.
    float ConstantScale() const { return m_constantScale; }
    void SetConstantScale(float s) { m_constantScale = s; }

    float ScaleFor(int screenWidth, int screenHeight) const;
    void Serialize(Archive& ar) override;

private:
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 m_referenceResolution{720.0f, 1280.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::Expand;
    float m_match = 0.0f;
    float m_constantScale = 1.0f;
};

}  // namespace eng
