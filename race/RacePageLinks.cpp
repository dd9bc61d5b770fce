#include "race/RacePageLinks.h"

#include "race/RacePages.h"

void RacePageLinks::Show(const VoidHook& hook, const std::string& name) {
    if (hook)
        hook();
    else
        RacePages::Show(name);
}

void RacePageLinks::Close(const VoidHook& hook, const std::string& name) {
    if (hook)
        hook();
    else
        RacePages::Close(name);
}
