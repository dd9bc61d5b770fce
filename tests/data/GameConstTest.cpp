// Tests of the network-reachability check of GameConst.
#include <gtest/gtest.h>

#include "data/GameConst.h"
#include "foundation/Context.h"

namespace {

TEST(GameConst, ReachableWithAnyNetwork) {
    Context ctx;
    // The source is set through static calls, and each new lambda takes the place of the one
    // before, so the check must turn from false to true. The expectation after the reset shows
    // that reachable is also the answer then.
    GameConst::SetReachabilitySource([] { return NetworkReachability::NotReachable; });
    EXPECT_FALSE(GameConst::IsNetworkReachable());
    GameConst::SetReachabilitySource([] { return NetworkReachability::ViaMobileData; });
    EXPECT_TRUE(GameConst::IsNetworkReachable());
    GameConst::SetReachabilitySource([] { return NetworkReachability::ViaLocalNetwork; });
    EXPECT_TRUE(GameConst::IsNetworkReachable());
    GameConst::ResetReachability();
    EXPECT_TRUE(GameConst::IsNetworkReachable());
    EXPECT_EQ(GameConst::NormalGridName, "lu01");
}

}  // namespace
