// StatEvent: the counter events: a name and optional text parameters, handed to two counting
// sinks. The first sink takes events once the start-up has called Init, the second takes every
// event. Neither sink sends anything anywhere: they keep what they were given, in order, for
// the game's own checks (and tests).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "services/StatEventType.h"

namespace eng {
class Transform;
}

class StatEvent {
public:
    using Params = std::map<std::string, std::string>;
    struct Sent {
        std::string name;
        Params params;
    };

    // The start-up call: prepares both sinks and sets IsEventInit.
    static void Init(eng::Transform* owner);
    static bool IsEventInit();

    // The event named by the type, without parameters.
    static void SendStat(StatEventType type);
    // "finish_map_<level>" with "LoseCount_<count>" = "lose" when count is not 0, else
    // "WinCount" = "win"; the multi-map one does the same with "finish_multimap".
    static void SendFinishMap(int count, int level);
    static void SendFinishMultiMap(int count, int level);
    // "<name>_<number>", no parameters.
    static void SendBuyGainCard(int level);
    static void SendBuyDiscountCard(int level);
    static void SendTimeItem(int id);
    static void SendUnlockNewCar(int id);
    static void SendWatchVideoWinCsj();

    // What each sink took, in order.
    static const std::vector<Sent>& FirstSink();
    static const std::vector<Sent>& SecondSink();
    // The names the second sink took, in order.
    static std::vector<std::string> SentEvents();

private:
    static void SendFinish(const std::string& prefix, int count, int level);
    static void SendNamed(const std::string& name, const Params& params);
    static void Deliver(const std::string& name, const Params& params);
};
