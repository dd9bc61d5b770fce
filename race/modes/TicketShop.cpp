// The ticket page's rules (see TicketShop.h).
#include "race/modes/TicketShop.h"

#include "data/PlayerData.h"

bool TicketShop::CanBuy(const PlayerData& player) const {
    return player.HasDiamond(Price());
}

bool TicketShop::Spend(PlayerData& player) const {
    // Tested before taking, so a refused purchase leaves the diamonds untouched.
    if (!CanBuy(player)) return false;
    player.ConsumeDiamond(Price());
    return true;
}

bool TicketShop::AddTicket(PlayerData& player) const {
    // With a cap of 5, a count of 4 becomes 5 and the next call adds nothing.
    if (player.iCurEndlessNum >= cap) return false;
    ++player.iCurEndlessNum;
    return true;
}
