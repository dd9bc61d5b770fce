// The layers of the race world, by number: obstacles (2) and the finish line (10) are fixed by
// the cars' contact rules, road pieces lie on "Road" (the cars' ground ray casts) and race cars on
// "RaceCar", whose bodies pass through each other.
#pragma once

namespace eng {
class PhysicsWorld;
}

namespace RaceLayers {
inline constexpr int kObstacle = 2;
inline constexpr int kRoad = 8;
inline constexpr int kRaceCar = 9;
inline constexpr int kFinish = 10;
inline constexpr const char* kObstacleName = "Obstacle";
inline constexpr const char* kRoadName = "Road";
inline constexpr const char* kRaceCarName = "RaceCar";
inline constexpr const char* kFinishName = "Finish";

// Names the race layers (once per process; again is fine) and lets race cars pass through each
// other in `world`.
void Register(eng::PhysicsWorld& world);
}  // namespace RaceLayers
