// WheelRules: the prize wheel's numbers without its page. Which "prize" rows make the sectors (at
// most six, in table order), whether the tables let the wheel spin at all, the weighted draw, the
// odds the odds page prints, and the turn onto the drawn sector.
//
// The draw takes a uniform integer a in [0, sum of weights) and gives the first sector whose
// running weight sum exceeds a, so each sector wins weight / sum of the draws: exactly the odds
// the odds page prints. (Taking the first sum that merely reaches a would give the first sector
// one draw too many and could leave a last sector of weight 1 unreachable.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/ProgressionRecords.h"

namespace eng {
class RandomSource;
}

class WheelRules {
public:
    static constexpr int kSectors = 6;

    // The sectors: the first six rows of the table.
    static std::vector<PrizeCfg> Sectors(const std::vector<PrizeCfg>& rows);
    // Why the wheel may not spin with these sectors, `hintRows` prize rows and this diamond
    // price; empty when it may. No sectors, a negative weight, weights summing to 0, a price below
    // 1 or fewer "hint" rows than sectors each stop it.
    static std::string CheckTables(const std::vector<PrizeCfg>& sectors, size_t hintRows, std::int64_t cost);
    static std::int64_t WeightSum(const std::vector<PrizeCfg>& sectors);

    // The prize number (1-based) of draw `a` in [0, sum): the first sector whose running weight
    // sum exceeds `a`; 0 when none does (a draw outside the range).
    static int PickPrize(const std::vector<PrizeCfg>& sectors, std::int64_t a);
    // A uniform draw from `random` (the sectors must pass CheckTables).
    static int Draw(const std::vector<PrizeCfg>& sectors, eng::RandomSource& random);

    // The odds of one sector as the odds page prints them: its share of the weights in percent,
    // with at most one decimal ("25%", "12.5%").
    static std::string OddsText(int weight, std::int64_t sum);

    // The turn: from 0 to (prize + 11) x step degrees, step = 360 / sectors (integer), so two
    // full turns and the prize's sector; it lasts (step / 360 + 3) x 0.5 s in integer arithmetic.
    static int Step(int sectors) { return sectors > 0 ? 360 / sectors : 360; }
    static float FinalAngle(int prize, int sectors) { return float((prize + 11) * Step(sectors)); }
    static float TurnSeconds(int sectors) { return float(Step(sectors) / 360 + 3) * 0.5f; }
    // Where sector k (0-based) sits on the disc, in degrees: turning the disc by the final angle
    // of prize k + 1 brings it under the pointer at the top.
    static float SectorAngle(int k, int sectors) { return -float(k * Step(sectors)); }
};
