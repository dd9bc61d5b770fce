// UIRewardPages: registers the garage's reward popups (offline earnings, speed-up, airdrop,
// luxury box, reward toast, free upgrade, free money, time warp, token recycle) where
// GarageLinks::OpenPage finds them by name. Called once when the game is wired.
#pragma once

void WireRewardPages();
