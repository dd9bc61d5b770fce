// The frame-rate meter (see FPS.h).
#include "foundation/FPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/OverlayLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/GameTool.h"

namespace {

constexpr int kUILayer = 5;

std::string TwoDecimals(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

// The platform's long time form: hours, minutes and seconds of the local clock.
std::string LongTime() {
    const eng::DateTime now = GameTool::Now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.Hour(), now.Minute(), now.Second());
    return buf;
}

}  // namespace

std::string FPS::ColorTagFor(float rate) {
    if (rate < 30) return "<color=red>";
    if (rate < 50) return "<color=yellow>";
    return "<color=#00ff00>";
}

std::string FPS::Compose(const std::string& tag, const std::string& time, float rate) {
    const double ms = 1000.0 / std::max(double(rate), 0.00001);
    // One part a line (the label is narrow): the time, the rate, the frame time.
    return tag + time + "\n" + TwoDecimals(rate) + " fps</color>\n" + tag + "M S:" + TwoDecimals(ms) +
           "</color>";
}

void FPS::OnStart() {
    f_LastInterval = eng::Time::RealElapsed();
    i_Frames = 0;
    eng::Runtime* rt = eng::Runtime::Current();
    const float width = rt ? float(rt->ScreenWidth()) : 0.0f;
    eng::Text* label = eng::CreateOverlayLabel(&GetGameObject(), "FPS", kUILayer, {width * 0.5f, kTop},
                                               {kLabelSize, kLabelSize}, kFontSize);
    m_label = label;
    m_overlay = label->GetGameObject().Parent();
    Draw();
}

void FPS::Update() {
    ++i_Frames;
    const double now = eng::Time::RealElapsed();
    const double elapsed = now - f_LastInterval;
    if (elapsed > f_UpdateInterval) {
        fps = float(i_Frames / elapsed);
        time_ = LongTime();
        htmlColorTag = ColorTagFor(fps);
        m_FPS = Compose(htmlColorTag, time_, fps);
        i_Frames = 0;
        f_LastInterval = now;
        Draw();
    }
}

void FPS::Draw() {
    if (!m_label) return;
    m_label->SetText("FPS: " + m_FPS);
    // Half the screen's width as it is now (a window may have been resized).
    if (eng::Runtime* rt = eng::Runtime::Current())
        if (auto* rect = eng::RectTransform::Of(&m_label->GetGameObject()))
            rect->SetAnchoredPosition({float(rt->ScreenWidth()) * 0.5f, -kTop});
}

void FPS::OnDestroyed() {
    if (m_overlay) eng::GameObject::Destroy(m_overlay.Get());
}
