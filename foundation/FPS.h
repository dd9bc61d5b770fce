// FPS: the frame-rate meter of a debug start-up. It counts frames over windows of 0.5 s of real
// (unscaled) time from the engine's frame clock, so a paused or slowed game still shows the rate
// the frames are drawn at, and writes the rate, the frame time and the local time of the
// measurement on a label near the top of the screen, over everything else, coloured by the rate
// (red below 30, yellow below 50, green otherwise).
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Text;
}

class FPS : public eng::Component {
public:
    static constexpr float kUpdateInterval = 0.5f;
    static constexpr int kFontSize = 40;
    static constexpr float kTop = 100.0f;
    static constexpr float kLabelSize = 250.0f;

    float f_UpdateInterval = kUpdateInterval;
    double f_LastInterval = 0;  // real seconds since start-up at the window's start
    int i_Frames = 0;
    float fps = 0;
    std::string time_;
    std::string htmlColorTag;
    std::string m_FPS;

    // The colour tag of a rate.
    static std::string ColorTagFor(float rate);
    // The text of one measurement: the colour tag, the time, the rate with two decimals, and the
    // frame time in milliseconds with two decimals.
    static std::string Compose(const std::string& tag, const std::string& time, float rate);

    // The label drawing "FPS: " + m_FPS (null before the meter begins running).
    eng::Text* Label() const { return m_label.Get(); }

    void OnStart() override;
    void Update() override;
    void OnDestroyed() override;

private:
    void Draw();

    eng::Ref<eng::GameObject> m_overlay;
    eng::Ref<eng::Text> m_label;
};
