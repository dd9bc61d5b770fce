// The race pages' wiring (see UIRacePages.h).
#include "race/pages/UIRacePages.h"

#include <memory>

#include "race/pages/UICountDown.h"
#include "race/pages/UIEndFight.h"
#include "race/pages/UIEndlessEndFight.h"
#include "race/pages/UIFight.h"
#include "race/pages/UIGetTicket.h"
#include "race/pages/UIGuideFight.h"
#include "race/pages/UIGuideMatchFight.h"
#include "race/pages/UIMacthEndFight.h"
#include "race/pages/UIPlayEffect.h"
#include "race/pages/UIProgress.h"
#include "race/pages/UIResurgence.h"
#include "race/pages/UISelectCar.h"
#include "race/world/RacePages.h"

namespace {
// Ties each page's name to a factory that builds it on request, so code that opens pages by name
// needs no knowledge of their classes.
template <class Page>
void RegisterPage() {
    // A page type must therefore offer kPageName and a constructor without arguments.
    RacePages::Register(Page::kPageName, [] { return std::make_unique<Page>(); });
}
}  // namespace

// Has to run before a page is looked up by name. A new race page needs its own line here as well
// as its include.
void WireRacePages() {
    RegisterPage<UICountDown>();
    RegisterPage<UIFight>();
    RegisterPage<UIGuideFight>();
    RegisterPage<UIGuideMatchFight>();
    RegisterPage<UIProgress>();
    RegisterPage<UIPlayEffect>();
    RegisterPage<UIResurgence>();
    RegisterPage<UIEndFight>();
    RegisterPage<UIMacthEndFight>();
    RegisterPage<UIEndlessEndFight>();
    RegisterPage<UISelectCar>();
    RegisterPage<UIGetTicket>();
}
