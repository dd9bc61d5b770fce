/*
 * Books the reported counts on the player in one pass and tells the caller through the return
 * value whether a diamond flight is due.
 */
#include "progression/web/ContestClose.h"

#include "data/PlayerData.h"

int ContestClose::Apply(PlayerData& player, int& joinState, int join, int chip, int diamond) {
    if (diamond > 0) player.AddDiamond(diamond);
    if (chip > 0) player.ConsumeAdCoin(chip);  // floored at 0
    if (join > 0) {
        player.join_count = join;
        joinState = 1;
    } else if (chip > 0 || diamond > 0) {
        joinState = 1;
    }
    return diamond > 0 ? diamond : 0;
}
