// LevelRewards: what reaching a player level pays, read from the level table ("UserLevelData";
// a level no row has reads the table's first row): the garage slots it adds over the level
// before, its coins and its diamonds. The slots are not paid by the level-up page: the garage
// rebuilds itself for the new slot count.
#pragma once

#include "foundation/Decimal.h"

struct LevelReward {
    int level = 0;
    int slots = 0;  // added garage slots; 0 or less shows no slots cell
    Decimal money;
    int diamond = 0;

    // Coins or diamonds to pay: the video double is offered then.
    bool Pays() const { return money > Decimal(0) || diamond > 0; }
};

class LevelRewards {
public:
    static LevelReward For(int level);
};
