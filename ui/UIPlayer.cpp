// The shared player state as the UI framework reads it.
#include "ui/UIPlayer.h"

#include "data/PlayerDataHolder.h"

PlayerData* UIPlayer() {
    return PlayerDataHolder::gPlayerData().get();
}
