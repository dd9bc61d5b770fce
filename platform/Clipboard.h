// Clipboard: the platform's clipboard for text.
#pragma once

#include <string>

namespace plat {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // Puts `text` on the clipboard; false when the platform refused it.
    virtual bool CopyText(const std::string& text) = 0;
};

}  // namespace plat
