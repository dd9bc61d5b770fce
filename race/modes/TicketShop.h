// TicketShop: the endless tickets the ticket page sells, without its widgets. A ticket costs
// `price` diamonds (or a video); the player holds at most `cap` tickets. The page opens only when
// the player has none, so a bought ticket is added; one bought at the cap all the same still costs
// its diamonds and adds nothing.
#pragma once

class PlayerData;

struct TicketShop {
    int price = 0;  // a negative price counts as 0
    int cap = 0;

    int Price() const { return price > 0 ? price : 0; }
    bool CanBuy(const PlayerData& player) const;
    // Takes the price from the player's diamonds; false (nothing taken) when they are too few.
    bool Spend(PlayerData& player) const;
    // One ticket when the player holds fewer than the cap; true when one was added.
    bool AddTicket(PlayerData& player) const;
};
