// The physics of one runtime (`runtime.Module<eng::PhysicsWorld>()`): box colliders and
// bodies, stepped on a fixed step in the frame's physics phase. Each step integrates the
// awake dynamic bodies (sub-stepped for continuous detection), pushes them out of what they
// run into along the shallowest axis of the overlap (preferring an axis they came in through,
// so a body gliding over the seam of two abutting slabs is held up, not stopped), then works
// out which (body, collider) pairs touch and reports what changed: every new contact first,
// then every ended one, then trigger entries, each in a stable order (the order in which the
// components were enabled), so the same inputs give the same calls. A static box's cells in a
// uniform grid keep the pair search short. A layer-pair matrix can make the colliders of two
// layers pass through each other: they neither push nor report contacts or trigger entries.
//
// Written by hand rather than with a physics library: the race world is upright boxes on a
// fixed step, and the game relies on exactly these contact rules.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Layers.h"

namespace eng {

class BoxCollider;
class GameObject;
class Rigidbody;
class Runtime;

struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    float distance = 0.0f;
    Ref<GameObject> object;  // the collider's object
    Ref<BoxCollider> collider;
};

class PhysicsWorld {
public:
    static constexpr float kDefaultFixedStep = 1.0f / 60.0f;
    // At most this many steps per frame; time beyond them is dropped (a long stall does not
    // make the next frames catch up for ever).
    static constexpr int kMaxStepsPerFrame = 8;
    // Boxes this close count as touching, so a resting body keeps its contact.
    static constexpr float kContactGap = 0.01f;
    // Steps a body must rest before it falls asleep.
    static constexpr int kSleepSteps = 30;

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world of the current runtime (made on first use); null without a runtime.
    static PhysicsWorld* Current();

    float FixedStep() const { return m_fixedStep; }
    // Seconds per step; must be above 0 (other values are refused and logged).
    void SetFixedStep(float seconds);

    // Adds `dt` scaled seconds and runs the fixed steps they complete (called by the frame's
    // physics phase).
    void Simulate(float dt);
    // One fixed step now.
    void Step();
    uint64_t StepCount() const { return m_stepCount; }

    // Whether colliders on layers `a` and `b` (the layers of the colliders' own objects) pass
    // through each other; the pair is symmetric and `a` may equal `b`. Out-of-range layers are
    // refused (and logged). Raycasts are not affected: they choose layers by their mask.
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    // Nearest collider on a layer of `mask` along the ray from `origin` in `direction` (any
    // length but zero) within `maxDistance`; triggers only when asked. A ray starting inside a
    // box hits it at distance 0.
    bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 LayerMask mask = LayerMask::Everything(), RaycastHit* hit = nullptr,
                 bool hitTriggers = false);

    // The body's open contacts (as its own components were told of them), in stable order.
    int ContactCount(const Rigidbody& body) const;
    std::vector<Contact> Contacts(const Rigidbody& body) const;

    size_t ColliderCount() const { return m_colliders.size(); }
    size_t BodyCount() const { return m_bodies.size(); }
    // Cells of the statics' grid in use (each holds at least one static); read by tests.
    size_t GridCellCount() const { return m_cells.size(); }

private:
    friend class BoxCollider;
    friend class Rigidbody;

    using PairKey = std::pair<uint64_t, uint64_t>;  // (body serial, collider serial)
    struct Pair {
        Rigidbody* body = nullptr;
        BoxCollider* bodyCollider = nullptr;  // the body's collider that touches
        BoxCollider* collider = nullptr;      // the other collider
        glm::vec3 point{0.0f};
        glm::vec3 normal{0.0f};  // from the other collider toward the body
    };
    // Pairs in key order, one a key, in vectors the world keeps from step to step (a map made a
    // node a pair every step).
    using PairList = std::vector<std::pair<PairKey, Pair>>;
    static void EmplacePair(PairList& list, const PairKey& key, const Pair& p);  // keeps one there
    static bool HasPair(const PairList& list, const PairKey& key);
    // What a body may be pushed out of in a (sub-)step.
    struct Candidate {
        const BoxShape* shape;
        const BoxCollider* collider;
        Rigidbody* other;  // null: static
        uint64_t serial;
        float volume;
    };
    enum class EventKind { Begin, End, Trigger };
    struct Event {
        EventKind kind;
        Ref<GameObject> bodyObject;
        Ref<BoxCollider> bodyCollider;
        Ref<BoxCollider> collider;
        glm::vec3 point;
        glm::vec3 normal;
    };

    void Add(BoxCollider* c);
    void Remove(BoxCollider* c);
    void Add(Rigidbody* b);
    void Remove(Rigidbody* b);
    template <class Pred>
    void DropPairsIf(Pred pred);

    void Classify();
    void RefreshStatics();
    void RebuildGrid();
    void QueryStatics(const glm::vec3& lo, const glm::vec3& hi, std::vector<uint32_t>& out);
    void PrepareBody(Rigidbody& b);
    static void ComputeShapes(const Rigidbody& b, const glm::vec3& pos, const glm::quat& rot,
                              std::vector<BoxShape>& out);
    void Integrate(Rigidbody& b, float h);
    void Resolve(Rigidbody& b, const std::vector<BoxShape>& start, glm::vec3& pos);
    void CollectTouching(Rigidbody& b, PairList* contacts, PairList& triggers);
    void Send(GameObject* target, EventKind kind, const Contact& contact);
    static GameObject* HostOf(const BoxCollider& c);
    void Deliver(const std::vector<Event>& events);
    static bool IsDynamic(const Rigidbody& b);
    bool Ignores(const BoxCollider& a, const BoxCollider& b) const;

    Runtime& m_runtime;
    int m_systemId = 0;
    float m_fixedStep = kDefaultFixedStep;
    double m_accumulator = 0.0;
    uint64_t m_stepCount = 0;
    uint64_t m_nextSerial = 1;

    std::vector<BoxCollider*> m_colliders;  // enabled, in serial order
    std::vector<Rigidbody*> m_bodies;       // enabled, in serial order
    std::vector<BoxCollider*> m_statics;    // colliders without a body, in serial order
    bool m_classifyDirty = true;
    bool m_gridDirty = true;
    bool m_wakeAll = false;
    // Per layer, the layers it passes through (bit i: layer i); m_anyIgnored while any is set.
    uint32_t m_ignoreMatrix[Layers::kCount] = {};
    bool m_anyIgnored = false;

    // Uniform grid over the statics in the x-z plane.
    std::unordered_map<uint64_t, std::vector<uint32_t>> m_cells;
    std::vector<uint32_t> m_bigStatics;  // too large for the grid: always candidates
    std::vector<uint32_t> m_stamp;
    uint32_t m_query = 0;
    std::vector<uint32_t> m_scratch;

    PairList m_contacts;
    PairList m_triggers;
    PairList m_triggersThisStep;  // trigger overlaps seen in the step's sub-steps
    // Kept for their room: the step's contacts, events and their receivers, a body's shapes at
    // a sub-step's start and what it may be pushed out of.
    PairList m_stepContacts;
    std::vector<Event> m_events;
    std::vector<Ref<Component>> m_receivers;
    std::vector<BoxShape> m_startShapes;
    std::vector<Candidate> m_candidates;
};

}  // namespace eng
