// The race layers.
#include "race/world/RaceLayers.h"

#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"

void RaceLayers::Register(eng::PhysicsWorld& world) {
    eng::Layers::Register(kObstacle, kObstacleName);
    eng::Layers::Register(kRoad, kRoadName);
    eng::Layers::Register(kRaceCar, kRaceCarName);
    eng::Layers::Register(kFinish, kFinishName);
    // Only the car-with-car pair is switched off; this call leaves contacts between cars and the
    // other layers as they are.
    world.IgnoreLayerCollision(kRaceCar, kRaceCar);
}
