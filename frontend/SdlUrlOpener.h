// SdlUrlOpener: the desktop window's URL opener. It hands a checked https address to SDL, which
// starts the desktop's opener program with the address as its one argument (no shell reads it).
#pragma once

#include "platform/UrlOpener.h"

namespace eng::frontend {

class SdlUrlOpener : public plat::UrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace eng::frontend
