// ThirdPartTTAds: the ad facade; no ad network is connected yet.
#pragma once

namespace eng {
class Transform;
}

class ThirdPartTTAds {
public:
    static void Init(eng::Transform* owner);
};
