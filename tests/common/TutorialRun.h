// Plays the tutorial of a fresh player from the main page through its input, as a player does:
// the lifted race button, the tutorial race page's Play button after its 5 s, the race driven at
// its turns (StageAutoDrive), the end page's collect, the lifted buy button and the drag of the
// bought car onto its twin. For the tests that need a player just past the tutorial the real way.
#pragma once

#include <string>

class GameHarness;

// True when the tutorial completed; otherwise `failure` says at which step it stopped.
bool PlayTheTutorialThrough(GameHarness& game, std::string& failure);
