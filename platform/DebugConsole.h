// DebugConsole: the logger's console of a debug start-up. While it lives it keeps the newest
// kKeptLines lines that reached the log (every level, game and engine log alike) and shows the
// newest kShownLines of them in small plain text along the bottom-left corner of the screen,
// over everything else and without taking taps.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class LogCapture;
class Text;
}  // namespace eng

class DebugConsole : public eng::Component {
public:
    static constexpr std::size_t kKeptLines = 100;
    static constexpr std::size_t kShownLines = 3;
    static constexpr int kFontSize = 14;

    DebugConsole();
    ~DebugConsole() override;

    // The kept lines, oldest first.
    std::vector<std::string> Lines() const;
    // The label showing the newest lines (null before the console begins running).
    eng::Text* Label() const { return m_label.Get(); }

    void OnStart() override;
    void LateUpdate() override;
    void OnDestroyed() override;

private:
    std::unique_ptr<eng::LogCapture> m_capture;
    eng::Ref<eng::GameObject> m_overlay;
    eng::Ref<eng::Text> m_label;
};
