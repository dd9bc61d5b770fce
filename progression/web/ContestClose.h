// ContestClose: what closing the partner's contest page does with the counts its last "get-gem"
// reported: the diamonds won are added, the chips spent are taken from the chip balance (never
// below 0), and the player's join count and join state follow: joins > 0 set the join count and
// mark the player as taken part; no joins but chips or diamonds mark the player too; all zero
// (a page that never reported, or failed to load) changes nothing.
#pragma once

class PlayerData;

class ContestClose {
public:
    // Applies the counts to `player` and `joinState`; returns the diamonds added (0: none, so no
    // flight).
    static int Apply(PlayerData& player, int& joinState, int join, int chip, int diamond);
};
