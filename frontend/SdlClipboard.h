// SdlClipboard: the system clipboard of the windowed program, through SDL.
#pragma once

#include "platform/Clipboard.h"

namespace eng::frontend {

class SdlClipboard : public plat::Clipboard {
public:
    // False (and logged) when SDL's video part is not running or refuses the text.
    bool CopyText(const std::string& text) override;
};

}  // namespace eng::frontend
