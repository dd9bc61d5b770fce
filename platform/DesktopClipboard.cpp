/*
 * Keeps the copied text even when its event cannot be written.
 */
#include "platform/DesktopClipboard.h"

#include <nlohmann/json.hpp>

namespace plat {

bool DesktopClipboard::CopyText(const std::string& text) {
    m_text = text;
    return m_log->Write("clipboard", "copy", {{"text", text}});
}

}  // namespace plat
