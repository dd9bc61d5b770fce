// The counter events and their two (silent) sinks.
#include "services/StatEvent.h"

#include "engine/log/Log.h"
#include "foundation/Context.h"

namespace {
// The sinks are lists in memory: `first` receives events once Init has run, `second` receives them
// from the start.
struct StatEventState {
    bool isEventInit = false;
    std::vector<StatEvent::Sent> first;
    std::vector<StatEvent::Sent> second;
};
StatEventState& S() {
    return Context::Of<StatEventState>();
}
}  // namespace

void StatEvent::Init(eng::Transform* /*owner*/) {
    S().isEventInit = true;
}

bool StatEvent::IsEventInit() {
    return S().isEventInit;
}

// The common end of every send. An event sent before Init is missing from the first sink for good,
// as Init does not pass earlier ones on.
void StatEvent::Deliver(const std::string& name, const Params& params) {
    StatEventState& s = S();
    if (s.isEventInit) s.first.push_back({name, params});
    s.second.push_back({name, params});
}

// Also logs the name, which SendStat avoids by calling Deliver directly.
void StatEvent::SendNamed(const std::string& name, const Params& params) {
    Deliver(name, params);
    eng::Log::Info("SendEvent=" + name);
}

void StatEvent::SendStat(StatEventType type) {
    Deliver(std::string(ToName(type)), {});
}

// The level goes into the name and the outcome into the parameter. Prefix "finish_map", count 2
// and level 5 give "finish_map_5" with "LoseCount_2" = "lose"; count 0 gives "WinCount" = "win".
void StatEvent::SendFinish(const std::string& prefix, int count, int level) {
    const std::string name = prefix + "_" + std::to_string(level);
    if (count != 0)
        SendNamed(name, {{"LoseCount_" + std::to_string(count), "lose"}});
    else
        SendNamed(name, {{"WinCount", "win"}});
}

void StatEvent::SendFinishMap(int count, int level) {
    SendFinish("finish_map", count, level);
}
void StatEvent::SendFinishMultiMap(int count, int level) {
    SendFinish("finish_multimap", count, level);
}

void StatEvent::SendBuyGainCard(int level) {
    SendNamed("buy_gaincard_" + std::to_string(level), {});
}
void StatEvent::SendBuyDiscountCard(int level) {
    SendNamed("buy_discount_card_" + std::to_string(level), {});
}
void StatEvent::SendTimeItem(int id) {
    SendNamed("TimeItem_" + std::to_string(id), {});
}
void StatEvent::SendUnlockNewCar(int id) {
    SendNamed("unlock_new_car_" + std::to_string(id), {});
}
void StatEvent::SendWatchVideoWinCsj() {
    SendNamed("watch_video_win_csj", {});
}

// Refers to the live list, so later events show up in it; copy it to keep a snapshot.
const std::vector<StatEvent::Sent>& StatEvent::FirstSink() {
    return S().first;
}
const std::vector<StatEvent::Sent>& StatEvent::SecondSink() {
    return S().second;
}
// Reads the second sink, so events from before Init are included, in the order they were sent.
std::vector<std::string> StatEvent::SentEvents() {
    std::vector<std::string> names;
    for (const Sent& e : S().second) names.push_back(e.name);
    return names;
}
