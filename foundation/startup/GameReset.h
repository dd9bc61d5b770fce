// Puts every singleton of the game back to its first-use state, so that tests and benchmarks
// can boot the game again in the same process.
#pragma once

void ResetGameSingletons();
