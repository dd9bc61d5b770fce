// Cost of one physics step on a race-sized world: 200 static boxes (a track of abutting
// slabs that turns between -Z and -X, with obstacles beside it) and 8 car bodies driven along
// it by their transforms, as the race drives its cars. Reported in microseconds per step.
#include <benchmark/benchmark.h>

#include <glm/glm.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace {

struct Track {
    std::vector<glm::vec3> centers;  // slab centres, in driving order
    std::vector<glm::vec3> dirs;     // driving direction on each slab
};

// 150 slabs of 8 units in runs of 10, alternating -Z and -X, plus 50 obstacles beside them.
Track BuildWorld(int road) {
    Track track;
    glm::vec3 p(0, -0.5f, 0);
    for (int i = 0; i < 150; ++i) {
        const glm::vec3 dir = (i / 10) % 2 == 0 ? glm::vec3(0, 0, -1) : glm::vec3(-1, 0, 0);
        if (i > 0) p += dir * 8.0f;
        eng::GameObject* slab = eng::GameObject::Create(std::to_string(i));
        slab->SetLayer(road);
        slab->GetTransform().SetPosition(p);
        slab->AddComponent<eng::BoxCollider>()->SetSize({8, 1, 8});
        track.centers.push_back(p);
        track.dirs.push_back(dir);
    }
    for (int i = 0; i < 50; ++i) {
        const glm::vec3& c = track.centers[size_t(i * 3)];
        eng::GameObject* obstacle = eng::GameObject::Create("Obstacle");
        obstacle->SetLayer(2);
        const glm::vec3 side = track.dirs[size_t(i * 3)].z != 0 ? glm::vec3(6, 0, 0) : glm::vec3(0, 0, 6);
        obstacle->GetTransform().SetPosition(c + side + glm::vec3(0, 1, 0));
        obstacle->AddComponent<eng::BoxCollider>()->SetSize({1, 2, 1});
    }
    return track;
}

void BM_PhysicsStep(benchmark::State& state) {
    eng::Log::SetConsole(false);
    eng::Layers::Reset();
    const int road = eng::Layers::Register("Road");
    eng::Runtime rt;
    auto& world = rt.Module<eng::PhysicsWorld>();
    const Track track = BuildWorld(road);

    struct Car {
        eng::Rigidbody* body;
        size_t slab;
        float along;
    };
    std::vector<Car> cars;
    for (int i = 0; i < 8; ++i) {
        eng::GameObject* go = eng::GameObject::Create("Car" + std::to_string(i));
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize({1, 0.5f, 2});
        box->SetCenter({0, 0.25f, 0});
        auto* body = go->AddComponent<eng::Rigidbody>();
        body->SetConstraints(eng::kFreezeRotationY);
        body->SetContinuousDetection(true);
        cars.push_back({body, size_t(i * 17), 0.0f});
    }
    const float h = world.FixedStep();
    const float speed = 25.0f;
    auto place = [&](Car& car) {
        const glm::vec3 dir = track.dirs[car.slab];
        eng::Transform& t = car.body->GetTransform();
        t.SetPosition(track.centers[car.slab] + glm::vec3(0, 0.5f, 0) + dir * (car.along - 4.0f));
        t.SetRotation(eng::LookRotation(dir));
    };
    for (auto& car : cars) place(car);
    world.Step();

    for (auto _ : state) {
        for (auto& car : cars) {
            car.along += speed * h;
            if (car.along >= 8.0f) {
                car.along -= 8.0f;
                car.slab = (car.slab + 1) % track.centers.size();
            }
            place(car);
        }
        world.Step();
    }
    state.counters["contacts"] = double(world.ContactCount(*cars[0].body));
    eng::Layers::Reset();
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

}  // namespace
