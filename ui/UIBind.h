// UIBind: installs the page manager's template loader on first use (every page calls Bind when it
// is created, so the loader is in place before the first page is shown).
#pragma once
#include "engine/core/Component.h"

class UIBind : public eng::Component {
public:
    // Whether the loader is installed in the current game context.
    static bool& isBind();
    static void Bind();
};
