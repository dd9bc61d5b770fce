// TokenRecycle: the token recycle without its widgets. Tokens (a legacy currency only an old save
// holds) turn into coins at "daibi_recycle" coins each; recycling pays them all once and leaves
// no tokens. The figures are read when the page shows, so a second show after a recycle shows
// (and pays) nothing.
#pragma once

#include "foundation/Decimal.h"

class TokenRecycle {
public:
    // Reads the tokens and their coins now.
    void Show();
    // The recycle: the coins paid (0 when there was nothing, or once paid this show).
    Decimal Recycle();
    bool Done() const { return m_done; }

    Decimal tokens;
    Decimal coins;

private:
    bool m_done = false;
};
