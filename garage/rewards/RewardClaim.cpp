/*
 * A small state machine in which each action is accepted from one phase only.
 */
#include "garage/rewards/RewardClaim.h"

bool RewardClaim::Claim() {
    if (m_phase != Phase::Open) return false;
    m_phase = Phase::Claimed;
    return true;
}

bool RewardClaim::AskVideo() {
    if (m_phase != Phase::Open) return false;
    m_phase = Phase::WaitingVideo;
    return true;
}

bool RewardClaim::OnVideoResult(bool success) {
    // An answer that arrives after Close or a new Open finds another phase and pays nothing.
    if (m_phase != Phase::WaitingVideo) return false;
    m_phase = success ? Phase::Claimed : Phase::Open;
    return success;
}

void RewardClaim::OnVideoEnded() {
    if (m_phase == Phase::WaitingVideo) m_phase = Phase::Open;
}
