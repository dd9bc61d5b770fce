// GarageMainPage: what the garage's rules reach of the main page while it is loaded: the grid of
// slots it shows, the free car's countdown it shows and the sell page it asks before the last car
// goes. The main page implements it and is the current one from its load until it goes (it
// registers itself and clears the handle); with no main page the rules find none and leave those
// parts alone.
#pragma once

#include <cstdint>

#include "foundation/Context.h"

class GunItem;
class MergeCarMgr;

class GarageMainPage {
public:
    static GarageMainPage* Current() { return InstanceOf<GarageMainPage>::Get(); }

    // The page's grid; null before the page has made it.
    virtual MergeCarMgr* MainGrid() = 0;
    // `seconds` of race time were settled: the shop's free car cools down by them.
    virtual void CountDownFreeGetCar(std::int64_t seconds) = 0;
    // The last car of the grid was dropped on the bin: the sell page asks before it goes.
    virtual void AskSellLastCar(GunItem& slot) = 0;

protected:
    GarageMainPage() = default;
    ~GarageMainPage() = default;
};
