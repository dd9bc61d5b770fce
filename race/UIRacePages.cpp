// The race pages' wiring (see UIRacePages.h).
#include "race/UIRacePages.h"

#include <memory>

#include "race/RacePages.h"
#include "race/UICountDown.h"
#include "race/UIEndFight.h"
#include "race/UIEndlessEndFight.h"
#include "race/UIFight.h"
#include "race/UIGetTicket.h"
#include "race/UIGuideFight.h"
#include "race/UIGuideMatchFight.h"
#include "race/UIMacthEndFight.h"
#include "race/UIPlayEffect.h"
#include "race/UIProgress.h"
#include "race/UIResurgence.h"
#include "race/UISelectCar.h"

namespace {
// Stores a factory under the page's own name, so wiring builds no page. Each call of the factory
// makes a new page and hands its ownership to the caller. Page needs a kPageName and a constructor
// without arguments.
template <class Page>
void RegisterPage() {
    RacePages::Register(Page::kPageName, [] { return std::make_unique<Page>(); });
}
}  // namespace

// A new page that is to be opened by name through RacePages needs its own line here.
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
