// The network-reachability check of GameConst.
#include "data/GameConst.h"

#include <utility>

namespace {

std::function<NetworkReachability()>& Source() {
    static std::function<NetworkReachability()> source;
    return source;
}

}  // namespace

bool GameConst::IsNetworkReachable() {
    const auto& source = Source();
    const NetworkReachability reach = source ? source() : NetworkReachability::ViaLocalNetwork;
    return reach != NetworkReachability::NotReachable;
}

void GameConst::SetReachabilitySource(std::function<NetworkReachability()> source) {
    Source() = std::move(source);
}

void GameConst::ResetReachability() {
    Source() = nullptr;
}
