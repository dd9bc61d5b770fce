// The token recycle's rules (see TokenRecycle.h).
#include "garage/rewards/TokenRecycle.h"

#include "data/ConfKey.h"
#include "data/PlayerDataHolder.h"

void TokenRecycle::Show() {
    tokens = PlayerDataHolder::Get().iOwnDaiBi;
    // The rate is read once per show; Recycle pays this stored figure.
    coins = tokens * Decimal(ConfKey::GetInt(ConfKey::daibi_recycle));
    m_done = false;
}

Decimal TokenRecycle::Recycle() {
    if (m_done) return Decimal(0);
    // Set before the payout, so a repeated call returns 0. The tokens are cleared even when their
    // coins come to 0.
    m_done = true;
    PlayerData& p = PlayerDataHolder::Get();
    p.iOwnDaiBi = Decimal(0);
    if (coins > Decimal(0)) p.AddMoney(coins);
    return coins;
}
