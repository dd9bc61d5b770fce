// RankRules: what the rank page draws from a cached board, without widgets: the score text of
// an entry, the pictures of a place, the row the list scrolls to and the countdown text.
#pragma once

#include <string>

#include "data/PlayerRecords.h"

namespace RankRules {

// Endless: whole metres followed by "m" (the fraction dropped); stages: the key "Level".
std::string ScoreText(RankType type, double score);
// The place icon for places 1 to 3, else empty.
std::string IconSprite(int place);
// The entry background: the ranked one up to place 10, the plain one beyond.
std::string BackgroundSprite(int place);
// The row a list scrolls to for the player's entry at `index`: index - 7 from index 9 on, else 0.
int ScrollRow(int index);
// The index of the first entry whose `sort` is the board's `mySort`, or -1.
int MyIndex(const RankServerData& data);
// "{0:D2}:{1:D2}" of the whole seconds (minutes not capped at 59) in the key "RefreshTime".
std::string Countdown(float seconds);

}  // namespace RankRules
