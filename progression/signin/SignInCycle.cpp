/*
 * Turns the stored day count and the signed flag into the row on offer, correcting the count
 * through its reference before using it.
 */
#include "progression/signin/SignInCycle.h"

#include <algorithm>

SignInView SignInCycle::Refresh(std::int32_t& signInDays, bool isSignIn, std::size_t rowCount) {
    SignInView view;
    view.canSignIn = !isSignIn;
    if (signInDays > 6 && view.canSignIn) signInDays = 0;
    if (isSignIn && signInDays < 1) signInDays = 1;
    signInDays = std::clamp<std::int32_t>(signInDays, 0, 7);
    if (rowCount > 0) view.curIndex = std::min<std::size_t>(std::size_t(signInDays), rowCount - 1);
    return view;
}
