// UIRacePages: registers the race's pages where the race flow and the race cars look for them by
// name (countdown, race page, stage hint, progress, finish effect, revive offer, stage, match and
// endless end) and the car choice and ticket pages the main page opens.
// Called once when the game is wired.
#pragma once

void WireRacePages();
