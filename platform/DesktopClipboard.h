// DesktopClipboard: the clipboard of a run without a window (headless), which has no system
// clipboard to reach: it keeps the last text copied and writes each copy to the events log
// (channel "clipboard", name "copy"). The windowed program uses the SDL clipboard instead.
#pragma once

#include <memory>

#include "platform/Clipboard.h"
#include "platform/EventLog.h"

namespace plat {

class DesktopClipboard : public Clipboard {
public:
    explicit DesktopClipboard(std::shared_ptr<EventLog> log) : m_log(std::move(log)) {}
    bool CopyText(const std::string& text) override;
    const std::string& Text() const { return m_text; }

private:
    std::shared_ptr<EventLog> m_log;  // shared: the bridge may outlive whoever made it
    std::string m_text;
};

}  // namespace plat
