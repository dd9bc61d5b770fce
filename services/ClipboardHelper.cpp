/*
 * Creates the platform's clipboard on first request, keeps it in the game context and forwards
 * text to it.
 */
#include "services/ClipboardHelper.h"

#include "foundation/Context.h"
#include "services/AdSdks.h"

namespace {

struct ClipboardState {
    bool made = false;
    std::shared_ptr<plat::Clipboard> _ClipboardInst;
};

}  // namespace

plat::Clipboard* ClipboardHelper::GetJavaHelper() {
    ClipboardState& s = Context::Of<ClipboardState>();
    if (!s.made) {
        // Set before the maker is looked up, so a maker must be wired before the first call; a
        // null result is kept too.
        s.made = true;
        if (const auto& make = AdSdks::Get().makeClipboard) s._ClipboardInst = make();
    }
    return s._ClipboardInst.get();
}

void ClipboardHelper::CopyText(const std::string& text) {
    if (plat::Clipboard* clipboard = GetJavaHelper()) clipboard->CopyText(text);
}
