// PlayerDataHolder: where every feature reaches the one live player state (`gPlayerData`), held
// by the game context.
#pragma once

#include <memory>

#include "data/PlayerData.h"

class PlayerDataHolder {
public:
    // The live state; set by the start-up through Refresh.
    static std::shared_ptr<PlayerData>& gPlayerData();

    // Makes `state` the live one (the start-up hands over the state it created or loaded).
    static void Refresh(std::shared_ptr<PlayerData> state) { gPlayerData() = std::move(state); }
    // The live state; a fresh one is made live when there is none yet.
    static PlayerData& Get();
    // Drops the live state (test isolation).
    static void ResetForTests() { gPlayerData().reset(); }
    // The calls the live state makes above the data layer after a load, handed to
    // PlayerData::AfterLoad; filled when the game is wired, empty until then.
    static PlayerDataHooks& Hooks();

    PlayerDataHooks hooks;

private:
    std::shared_ptr<PlayerData> m_state;
};
