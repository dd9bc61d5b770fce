// Reachability: whether the internet can be reached, and how (the phone's own report; it says
// nothing about whether a given server answers).
#pragma once

namespace plat {

enum class Reach { NotReachable, ViaMobileData, ViaLocalNetwork };

class Reachability {
public:
    virtual ~Reachability() = default;
    virtual Reach Current() const = 0;
};

}  // namespace plat
