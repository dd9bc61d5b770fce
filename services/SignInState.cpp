#include "services/SignInState.h"

#include <memory>

namespace {
std::unique_ptr<SignInState>& Slot() {
    static std::unique_ptr<SignInState> instance;
    return instance;
}
}  // namespace

SignInState& SignInState::Instance() {
    if (!Slot()) Slot() = std::make_unique<SignInState>();
    return *Slot();
}

void SignInState::ResetForTests() {
    Slot().reset();
}
