// The network-reachability check of GameConst.
#include "data/GameConst.h"

#include <utility>

#include "foundation/Context.h"

namespace {

// The game context's reachability source (tests set one; none reads as reachable).
struct ReachabilitySource {
    std::function<NetworkReachability()> source;
};
std::function<NetworkReachability()>& Source() {
    return Context::Of<ReachabilitySource>().source;
}

}  // namespace

bool GameConst::IsNetworkReachable() {
    const ReachabilitySource* s = Context::FindOf<ReachabilitySource>();
    const NetworkReachability reach = s && s->source ? s->source() : NetworkReachability::ViaLocalNetwork;
    return reach != NetworkReachability::NotReachable;
}

void GameConst::SetReachabilitySource(std::function<NetworkReachability()> source) {
    Source() = std::move(source);
}

void GameConst::ResetReachability() {
    if (auto* s = Context::FindOf<ReachabilitySource>()) s->source = nullptr;
}
