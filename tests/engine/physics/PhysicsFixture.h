// Shared scene pieces of the physics tests: a runtime with its physics world, slabs, a car
// box with a body, and a component that writes every contact call into one list.
#pragma once

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace phys_test {

// Writes "<own name> begin|end|trigger <other name>" for each call it gets.
class Recorder : public eng::Component {
public:
    std::vector<std::string>* log = nullptr;
    std::vector<eng::Contact> contacts;  // every contact it was given, in order

    void OnContactBegin(const eng::Contact& c) override { Write("begin", c); }
    void OnContactEnd(const eng::Contact& c) override { Write("end", c); }
    void OnTriggerEnter(const eng::Contact& c) override { Write("trigger", c); }

private:
    void Write(const char* what, const eng::Contact& c) {
        contacts.push_back(c);
        if (log) log->push_back(Name() + " " + what + " " + (c.other ? c.other->Name() : std::string("?")));
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override {
        eng::Layers::Reset();
        m_road = eng::Layers::Register("Road");
    }
    void TearDown() override { eng::Layers::Reset(); }

    // A static box with its top face at `center.y + size.y / 2`, on the layer "Road" unless told.
    eng::GameObject* Slab(const std::string& name, const glm::vec3& center, const glm::vec3& size,
                          int layer = -1, eng::GameObject* parent = nullptr) {
        eng::GameObject* go = eng::GameObject::Create(name, parent);
        go->SetLayer(layer < 0 ? m_road : layer);
        go->GetTransform().SetPosition(center);
        go->AddComponent<eng::BoxCollider>()->SetSize(size);
        Record(go);
        return go;
    }

    // A car-like body: its box stands on the object's position (bottom face at y of `pos`).
    eng::Rigidbody* Car(const std::string& name, const glm::vec3& pos, float yawDegrees = 180.0f,
                        const glm::vec3& size = {1.0f, 0.5f, 2.0f}) {
        eng::GameObject* go = eng::GameObject::Create(name);
        go->GetTransform().SetPosition(pos);
        go->GetTransform().SetEulerAngles({0, yawDegrees, 0});
        auto* box = go->AddComponent<eng::BoxCollider>();
        box->SetSize(size);
        box->SetCenter({0, size.y / 2, 0});
        auto* body = go->AddComponent<eng::Rigidbody>();
        body->SetConstraints(eng::kFreezeRotation);
        Record(go);
        return body;
    }

    Recorder* Record(eng::GameObject* go) {
        auto* r = go->AddComponent<Recorder>();
        r->log = &m_log;
        return r;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) m_rt.Step(kDt);
    }

    // The calls one object got, without its own name: {"begin 1", "end 1", ...}.
    std::vector<std::string> LogOf(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& line : m_log)
            if (line.rfind(name + " ", 0) == 0) out.push_back(line.substr(name.size() + 1));
        return out;
    }

    eng::Runtime m_rt;
    eng::PhysicsWorld& m_world = m_rt.Module<eng::PhysicsWorld>();
    int m_road = -1;
    std::vector<std::string> m_log;
};

}  // namespace phys_test
