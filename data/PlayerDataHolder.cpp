// The live player state (see PlayerDataHolder.h).
#include "data/PlayerDataHolder.h"

#include "foundation/Context.h"

std::shared_ptr<PlayerData>& PlayerDataHolder::gPlayerData() {
    return Context::Of<PlayerDataHolder>().m_state;
}

PlayerData& PlayerDataHolder::Get() {
    // Binds to the context's own pointer, not a copy, so the state created below stays for later
    // callers.
    std::shared_ptr<PlayerData>& state = gPlayerData();
    if (!state) state = std::make_shared<PlayerData>();
    // The reference may dangle after Refresh or ResetForTests unless another shared_ptr holds the
    // state.
    return *state;
}

PlayerDataHooks& PlayerDataHolder::Hooks() {
    return Context::Of<PlayerDataHolder>().hooks;
}
