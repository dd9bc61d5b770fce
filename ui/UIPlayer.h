// The shared player state as the UI framework reads it (tutorial step, player level).
#pragma once

class PlayerData;

// The player state of the running game; null before start-up created it.
PlayerData* UIPlayer();
