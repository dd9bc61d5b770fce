// UIRacePages: puts the race's pages where the race flow and the race cars look for them: the
// race flow's page hooks (countdown, race page, stage hint) and the pages the cars open by
// name (progress, finish effect, revive offer, stage end). Called once when the game is wired.
#pragma once

void WireRacePages();
