// ClipboardHelper: copies text to the platform's clipboard. The clipboard bridge is made once,
// on the first copy, by the maker the game wired (AdSdks::makeClipboard), and kept; without a
// maker, or when it makes none, a copy does nothing.
#pragma once

#include <memory>
#include <string>

#include "platform/Clipboard.h"

class ClipboardHelper {
public:
    static void CopyText(const std::string& text);
    // The bridge, made on first use; null when the platform has none.
    static plat::Clipboard* GetJavaHelper();
};
