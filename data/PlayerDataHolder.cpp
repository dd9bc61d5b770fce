// The live player state (see PlayerDataHolder.h).
#include "data/PlayerDataHolder.h"

PlayerData& PlayerDataHolder::Get() {
    if (!gPlayerData) gPlayerData = std::make_shared<PlayerData>();
    return *gPlayerData;
}
