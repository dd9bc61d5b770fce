// The ad facade (no network yet).
#include "services/ThirdPartTTAds.h"

void ThirdPartTTAds::Init(eng::Transform* /*owner*/) {}
