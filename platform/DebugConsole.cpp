// The logger's debug console (see DebugConsole.h).
#include "platform/DebugConsole.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/ui/OverlayLabel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Shows the newest log lines on screen: a LogCapture collects them, OnStart makes the label, and
// LateUpdate rewrites and places it each frame. The capture begins in the constructor, so lines
// logged before OnStart are kept too. OnDestroyed drops both the capture and the overlay.
constexpr int kUILayer = 5;
constexpr float kMargin = 6.0f;
constexpr float kLineHeight = DebugConsole::kFontSize + 4.0f;

}  // namespace

DebugConsole::DebugConsole() : m_capture(std::make_unique<eng::LogCapture>(kKeptLines)) {}

DebugConsole::~DebugConsole() = default;

std::vector<std::string> DebugConsole::Lines() const {
    return m_capture ? m_capture->Lines() : std::vector<std::string>{};
}

void DebugConsole::OnStart() {
    eng::Text* label = eng::CreateOverlayLabel(&GetGameObject(), "DebugConsole", kUILayer, {kMargin, 0},
                                               {0, kLineHeight * float(kShownLines)}, kFontSize);
    // Log lines are shown as written: no tags, one line each.
    label->SetRichText(false);
    label->SetWrap(false);
    label->SetAlignment(eng::TextAlign::LowerLeft);
    label->SetColor({1, 1, 1, 0.85f});
    m_label = label;
    // The label's parent is kept so that OnDestroyed can remove the overlay together with the
    // label.
    m_overlay = label->GetGameObject().Parent();
}

void DebugConsole::LateUpdate() {
    if (!m_label || !m_capture) return;
    std::string text;
    for (const std::string& line : m_capture->Last(kShownLines)) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    m_label->SetText(std::move(text));
    // Along the bottom of the screen as it is now.
    if (eng::Runtime* rt = eng::Runtime::Current())
        if (auto* rect = eng::RectTransform::Of(&m_label->GetGameObject())) {
            const float height = kLineHeight * float(kShownLines);
            // The offset counts down from the top, hence the minus. Three lines of 18 make a
            // height of 54, so a screen 1280 high gives -(1280 - 54 - 6) = -1220, which leaves the
            // margin of 6 below.
            rect->SetAnchoredPosition({kMargin, -(float(rt->ScreenHeight()) - height - kMargin)});
            rect->SetSizeDelta({float(rt->ScreenWidth()) - 2 * kMargin, height});
        }
}

void DebugConsole::OnDestroyed() {
    // From here on Lines returns an empty list and LateUpdate does nothing.
    m_capture.reset();
    if (m_overlay) eng::GameObject::Destroy(m_overlay.Get());
}
