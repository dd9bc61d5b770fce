// SignInState: whether the player has signed in today, as the game server's login reply says
// and as a successful sign-in sets it. Starts false at every start; not saved.
#pragma once

class SignInState {
public:
    static SignInState& Instance();
    static void ResetForTests();

    bool IsSignIn = false;
};
