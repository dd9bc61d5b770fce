// SignInCycle: the rules of the seven-day sign-in without its page. The state refresh moves the
// player's day count (`signInDays`, 0..7) by the server's flag alone: a new cycle starts on the
// first unsigned day after the seventh sign, and a day signed on the server while the count was
// lost counts as day 1; missed days do not break the cycle, there is no date test. The row a sign
// pays is the offered row captured before the sign moves the count on, so a sign pays today's kind
// and amount. A table of fewer than seven rows offers the rows it has; no rows offers nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "data/ProgressionRecords.h"

struct SignInView {
    bool canSignIn = false;
    // The row offered now (before today's sign: today's; after it: the next day's); none without rows.
    std::optional<std::size_t> curIndex;
};

class SignInCycle {
public:
    // The state refresh: resets or raises `signInDays` as the flag says, and tells what is offered.
    static SignInView Refresh(std::int32_t& signInDays, bool isSignIn, std::size_t rowCount);
    // A cell's marks: signed once the count reached its day; the offered one is the next day.
    static bool CellSigned(std::int32_t signInDays, int day) { return signInDays >= day; }
    static bool CellCurrent(const SignInView& view, std::int32_t signInDays, int day) {
        return view.canSignIn && day == signInDays + 1;
    }
    // What the captured row pays: `multiple_reward` doubled (never reward x 2), else `reward`.
    static int Amount(const DaysLoginCfg& row, bool doubled) {
        return doubled ? row.multiple_reward : row.reward;
    }
    static bool PaysCoins(const DaysLoginCfg& row) { return row.type == 1; }
};
