// SceneObjState: the life of a placed pickup group: free and hidden, placed and hidden, shown and
// waiting for the player car, collecting, paused.
#pragma once

enum class SceneObjState { Invail = 0, Init = 1, Prepare = 2, Working = 3, Pause = 4 };

// Pickup kinds of the "sceneobj" table's event type.
enum class SceneObjType { Coin = 0, Diamond = 1, Style = 2, Card = 3, SpeedPad = 4 };
