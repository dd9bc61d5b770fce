/*
 * Keeps the sign-in flag in the game context and resets it through Singleton.
 */
#include "services/SignInState.h"

#include <memory>

#include "foundation/Singleton.h"

SignInState& SignInState::Instance() {
    return Context::Of<SignInState>();
}

void SignInState::ResetForTests() {
    Singleton<SignInState>::Reset();
}
