// The click sound of page buttons.
#include "ui/UISound.h"

#include "foundation/SoundMgr.h"

void UISound::PlayClick() {
    SoundMgr::Instance().Play(SoundType::umenucl01);
}
