// MatchEndReward: what a won match race pays, without the page's widgets: reward car boxes of the
// "stagefreecar" row of the player's highest unlocked car, their count raised by whole steps of
// the car models' match bonus (a bonus below 1 adds no car), and the car the boxes hold. The
// buttons' guard (pay once, or the video's multiple after a watched video) is StageEndReward's,
// with the count as the amount.
#pragma once

#include "data/GarageRecords.h"

namespace MatchEndReward {

// The row's count, times (the whole part of the bonus + 1) when the bonus is above 0.
int CarCount(int num, float bonus);

// The reward of a win for the player's highest unlocked car.
struct Reward {
    int count = 0;
    int carId = 0;  // the car in the boxes; below 1: none to show
    CarCfg car;     // its row (when carId is at least 1)
};
Reward ForTopCar(float bonus);

}  // namespace MatchEndReward
