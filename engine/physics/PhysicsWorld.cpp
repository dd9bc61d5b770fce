/*
 * Simulates upright boxes in fixed steps cut from the frame time. Each step brings the statics and
 * their grid up to date, reads the bodies' poses, moves the awake dynamic bodies and pushes them
 * out of what they hit, then compares the touching pairs with those of the step before to find the
 * events to deliver. Registering or removing something only edits lists and sets flags; the
 * sorting of colliders into statics and bodies waits for the next step or ray test. A body's
 * m_shapes runs parallel to its m_colliders, and the code pairs the two by index.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace eng {

namespace {

constexpr float kCellSize = 8.0f;         // grid cell edge, world units
constexpr long kMaxCellsPerStatic = 256;  // larger statics are always candidates
constexpr long kMaxCellsPerQuery = 1024;  // larger queries test every static
constexpr float kSlop = 1e-4f;            // overlaps up to this are left alone
// A body so fast that it needs more pieces than this moves in longer pieces instead.
constexpr int kMaxSubSteps = 16;
// The second pass catches overlaps that the pushes of the first one caused.
constexpr int kResolvePasses = 2;
constexpr float kSleepSpeed = 0.05f;
constexpr float kPoseEpsilon = 1e-5f;

bool Finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Floor, not truncation, keeps cells the same size around zero: -0.5 falls in cell -1 and 0.5 in
// cell 0. The negated comparisons send NaN to the low limit, and both limits fit the 32 bits that
// CellKey keeps.
long CellCoord(float v) {
    float c = std::floor(v / kCellSize);
    if (!(c > -1e9f)) return -1000000000L;
    if (!(c < 1e9f)) return 1000000000L;
    return long(c);
}

uint64_t CellKey(long ix, long iz) {
    // The detour through 32 bits stops a negative iz from spreading its sign bits into the half
    // that holds ix: (-1, 2) becomes 0xFFFFFFFF00000002.
    return (uint64_t(uint32_t(int32_t(ix))) << 32) | uint32_t(int32_t(iz));
}

// Boxes that merely touch count as overlapping, so this coarse test does not lose pairs that the
// finer ones still have to judge.
bool AabbOverlap(const glm::vec3& alo, const glm::vec3& ahi, const glm::vec3& blo, const glm::vec3& bhi) {
    return alo.x <= bhi.x && blo.x <= ahi.x && alo.y <= bhi.y && blo.y <= ahi.y && alo.z <= bhi.z &&
           blo.z <= ahi.z;
}

float IntersectionVolume(const glm::vec3& alo, const glm::vec3& ahi, const glm::vec3& blo,
                         const glm::vec3& bhi) {
    glm::vec3 lo = glm::max(alo, blo), hi = glm::min(ahi, bhi);
    // Clamped per axis, since two negative extents would otherwise multiply into a positive volume
    // for boxes that are apart.
    glm::vec3 e = glm::max(hi - lo, glm::vec3(0.0f));
    return e.x * e.y * e.z;
}

void Translate(std::vector<BoxShape>& shapes, const glm::vec3& d) {
    for (auto& s : shapes) s.center += d;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_runtime(runtime) {
    m_systemId = m_runtime.AddSystem(FramePhase::Physics, [this](float dt) { Simulate(dt); });
}

PhysicsWorld::~PhysicsWorld() {
    // The system's callback holds `this`, so it has to go before the world does.
    m_runtime.RemoveSystem(m_systemId);
    // Colliders and bodies can outlive the world; with m_world cleared, a collider's destructor
    // does not call back into it.
    for (BoxCollider* c : m_colliders) {
        c->m_world = nullptr;
        c->m_body = nullptr;
    }
    for (Rigidbody* b : m_bodies) b->m_world = nullptr;
}

PhysicsWorld* PhysicsWorld::Current() {
    Runtime* rt = Runtime::Current();
    return rt ? &rt->Module<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::SetFixedStep(float seconds) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(seconds > 0.0f) || !std::isfinite(seconds)) {
        Log::Error("PhysicsWorld::SetFixedStep: the step must be above 0, not " + std::to_string(seconds));
        return;
    }
    m_fixedStep = seconds;
}

// ---- registration ----

void PhysicsWorld::Add(BoxCollider* c) {
    c->m_world = this;
    // Forces RefreshStatics to build the box afresh if the collider turns out to be static.
    c->m_shapeKnown = false;
    // Colliders and bodies draw from one rising counter, so serials follow the order of
    // registration. They break ties in Resolve and form the pair keys, and a collider that is
    // added again gets a new one.
    c->m_serial = m_nextSerial++;
    c->m_body = nullptr;
    m_colliders.push_back(c);
    m_classifyDirty = true;
    m_wakeAll = true;
}

void PhysicsWorld::Remove(BoxCollider* c) {
    // Pairs dropped here are gone from m_contacts before the next comparison, so removing a
    // touching collider sends no OnContactEnd.
    DropPairsIf([c](const Pair& p) { return p.collider == c || p.bodyCollider == c; });
    std::erase(m_colliders, c);
    c->m_world = nullptr;
    c->m_body = nullptr;
    m_classifyDirty = true;
    m_wakeAll = true;
}

void PhysicsWorld::Add(Rigidbody* b) {
    // Classify maps an object to a single body, so a second body on the same object is turned away
    // before it is given a world or a serial.
    for (Rigidbody* other : m_bodies)
        if (other->Owner() == b->Owner()) {
            Log::Error("Rigidbody: \"" + b->Owner()->Path() +
                       "\" already has a body; the second one is ignored");
            return;
        }
    b->m_world = this;
    b->m_serial = m_nextSerial++;
    // The first PrepareBody then takes the pose as it is, without comparing it to one left from an
    // earlier registration.
    b->m_hasPose = false;
    b->m_stillSteps = 0;
    m_bodies.push_back(b);
    m_classifyDirty = true;
    m_wakeAll = true;
}

void PhysicsWorld::Remove(Rigidbody* b) {
    // Must come before the loop below: the test finds pairs through the colliders' m_body, which
    // that loop clears.
    DropPairsIf([b](const Pair& p) { return p.body == b || p.collider->m_body == b; });
    std::erase(m_bodies, b);
    for (BoxCollider* c : b->m_colliders)
        if (c->m_body == b) c->m_body = nullptr;
    b->m_colliders.clear();
    b->m_shapes.clear();
    b->m_world = nullptr;
    b->m_hasPose = false;
    m_classifyDirty = true;
    m_wakeAll = true;
}

template <class Pred>
void PhysicsWorld::DropPairsIf(Pred pred) {
    // Erasing keeps the remaining entries in order, which the binary searches in EmplacePair and
    // HasPair depend on.
    std::erase_if(m_contacts, [&](const auto& kv) { return pred(kv.second); });
    std::erase_if(m_triggers, [&](const auto& kv) { return pred(kv.second); });
    std::erase_if(m_triggersThisStep, [&](const auto& kv) { return pred(kv.second); });
}

bool PhysicsWorld::IsDynamic(const Rigidbody& b) {
    return !b.m_isKinematic;
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) {
        Log::Error("PhysicsWorld::IgnoreLayerCollision: layers " + std::to_string(a) + " and " +
                   std::to_string(b) + " must lie in 0..31");
        return;
    }
    // A call that changes nothing returns here and so does not wake every body.
    if (GetIgnoreLayerCollision(a, b) == ignore) return;
    if (ignore) {
        // Both rows are written, so the answer does not depend on the order of the two layers.
        // Ignoring 3 and 8 sets bit 8 in row 3 and bit 3 in row 8.
        m_ignoreMatrix[a] |= uint32_t(1) << b;
        m_ignoreMatrix[b] |= uint32_t(1) << a;
    } else {
        m_ignoreMatrix[a] &= ~(uint32_t(1) << b);
        m_ignoreMatrix[b] &= ~(uint32_t(1) << a);
    }
    // Recomputed from all rows, because clearing one pair says nothing about the others. While it
    // is false, Ignores skips the layer lookups.
    m_anyIgnored = false;
    for (uint32_t row : m_ignoreMatrix) m_anyIgnored = m_anyIgnored || row != 0;
    m_wakeAll = true;  // bodies resting on what they now pass through (or now meet) must move
}

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
    return (m_ignoreMatrix[a] >> b) & 1u;
}

bool PhysicsWorld::Ignores(const BoxCollider& a, const BoxCollider& b) const {
    return m_anyIgnored && GetIgnoreLayerCollision(a.Owner()->Layer(), b.Owner()->Layer());
}

// Rebuilds every link between colliders and bodies from scratch. Colliders are taken in order of
// registration, so m_statics and each body's list keep that order.
void PhysicsWorld::Classify() {
    std::unordered_map<const GameObject*, Rigidbody*> owners;
    for (Rigidbody* b : m_bodies) {
        b->m_colliders.clear();
        owners.emplace(b->Owner(), b);
    }
    m_statics.clear();
    for (BoxCollider* c : m_colliders) {
        // The nearest body on the collider's object or above it carries the collider.
        auto it = owners.end();
        // The walk ends at the first match, so a body on the collider's own object wins over one
        // on its parent.
        for (const GameObject* o = c->Owner(); o && it == owners.end(); o = o->Parent()) it = owners.find(o);
        if (it != owners.end()) {
            c->m_body = it->second;
            it->second->m_colliders.push_back(c);
        } else {
            c->m_body = nullptr;
            m_statics.push_back(c);
        }
    }
    m_classifyDirty = false;
    // The grid stores indices into m_statics, which mean nothing once that list has been rebuilt.
    m_gridDirty = true;
}

// ---- statics and their grid ----

void PhysicsWorld::RefreshStatics() {
    // Has to run first, as the loop below walks the list that Classify fills.
    if (m_classifyDirty) Classify();
    bool changed = m_gridDirty;
    for (BoxCollider* c : m_statics) {
        // World pose by quaternions up the parents: far cheaper than matrices, and most
        // statics have not moved, so their box is only rebuilt when something differs.
        const Transform& t = c->GetTransform();
        glm::vec3 pos = t.LocalPosition(), scale = t.LocalScale();
        glm::quat rot = t.LocalRotation();
        for (const Transform* p = t.Parent(); p; p = p->Parent()) {
            // Each parent scales, then turns, then shifts the position. A local position of (1, 0,
            // 0) under an unturned parent at (10, 0, 0) with scale 2 ends at (12, 0, 0).
            pos = p->LocalRotation() * (p->LocalScale() * pos) + p->LocalPosition();
            rot = p->LocalRotation() * rot;
            scale = p->LocalScale() * scale;
        }
        if (c->m_shapeKnown && pos == c->m_keyPos && rot == c->m_keyRot && scale == c->m_keyScale &&
            c->m_center == c->m_keyCenter && c->m_size == c->m_keySize)
            continue;
        // Recording the full key makes the next refresh skip this collider until its pose, center
        // or size changes.
        c->m_shapeKnown = true;
        c->m_keyPos = pos;
        c->m_keyRot = rot;
        c->m_keyScale = scale;
        c->m_keyCenter = c->m_center;
        c->m_keySize = c->m_size;
        const glm::mat3 r = glm::mat3_cast(rot);
        // The absolute value makes a negative size or a mirrored scale count as its magnitude.
        const glm::vec3 h = glm::abs(c->m_size * scale) * 0.5f;
        glm::vec3 half;
        // Each world half extent adds up what the three turned edges contribute, giving the box
        // around the turned one. Half extents (1, 1, 3) turned 90 degrees about Y become (3, 1,
        // 1).
        for (int i = 0; i < 3; ++i)
            half[i] = std::fabs(r[0][i]) * h.x + std::fabs(r[1][i]) * h.y + std::fabs(r[2][i]) * h.z;
        c->m_shape = BoxShape::Aligned(pos + rot * (c->m_center * scale), half);
        changed = true;
    }
    if (changed) {
        RebuildGrid();
        // A sleeping body is not integrated, so it would hang in the air if the static under it
        // had moved away.
        m_wakeAll = true;
    }
}

void PhysicsWorld::RebuildGrid() {
    // Emptying the lists without erasing the cells keeps their memory for the refill below.
    for (auto& kv : m_cells) kv.second.clear();
    m_bigStatics.clear();
    for (uint32_t i = 0; i < m_statics.size(); ++i) {
        const BoxShape& s = m_statics[i]->m_shape;
        glm::vec3 lo = s.AabbMin(), hi = s.AabbMax();
        if (!Finite(lo) || !Finite(hi)) continue;  // a broken transform: nothing can touch it
        long x0 = CellCoord(lo.x), x1 = CellCoord(hi.x), z0 = CellCoord(lo.z), z1 = CellCoord(hi.z);
        // Listing a huge static in every cell it covers would cost more than testing it each time.
        // One reaching from 0 to 200 on x and z covers 26 x 26 = 676 cells and goes to
        // m_bigStatics.
        if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerStatic) {
            m_bigStatics.push_back(i);
            continue;
        }
        for (long x = x0; x <= x1; ++x)
            for (long z = z0; z <= z1; ++z) m_cells[CellKey(x, z)].push_back(i);
    }
    // Only cells that hold a static stay: statics move on (a road that keeps growing ahead and is
    // trimmed behind), and cells left empty would pile up and be walked by every rebuild.
    std::erase_if(m_cells, [](const auto& kv) { return kv.second.empty(); });
    // Stamps run parallel to m_statics; 0 means not yet seen by a query, so the first query uses
    // 1.
    m_stamp.assign(m_statics.size(), 0);
    m_query = 0;
    m_gridDirty = false;
}

// Collects the indices of the statics whose boxes touch the range lo to hi, each once. The result
// replaces what `out` held and stays empty for a range that is not finite.
void PhysicsWorld::QueryStatics(const glm::vec3& lo, const glm::vec3& hi, std::vector<uint32_t>& out) {
    out.clear();
    if (!Finite(lo) || !Finite(hi)) return;
    // Each query has its own number, which saves clearing the stamps every time. When the counter
    // wraps to 0, old stamps could match new numbers, so they are wiped and counting restarts at
    // 1.
    if (++m_query == 0) {
        std::fill(m_stamp.begin(), m_stamp.end(), 0);
        m_query = 1;
    }
    auto consider = [&](uint32_t i) {
        // A static is listed in every cell it covers, so one query can meet it several times.
        if (m_stamp[i] == m_query) return;
        m_stamp[i] = m_query;
        const BoxShape& s = m_statics[i]->m_shape;
        if (AabbOverlap(lo, hi, s.AabbMin(), s.AabbMax())) out.push_back(i);
    };
    long x0 = CellCoord(lo.x), x1 = CellCoord(hi.x), z0 = CellCoord(lo.z), z1 = CellCoord(hi.z);
    // A range from 0 to 256 on x and z covers 33 x 33 = 1089 cells, above the limit, so the
    // statics are walked directly. That walk already includes the big ones, which the other branch
    // adds separately.
    if ((x1 - x0 + 1) * (z1 - z0 + 1) > kMaxCellsPerQuery) {
        for (uint32_t i = 0; i < m_statics.size(); ++i) consider(i);
    } else {
        for (long x = x0; x <= x1; ++x)
            for (long z = z0; z <= z1; ++z) {
                auto it = m_cells.find(CellKey(x, z));
                if (it == m_cells.end()) continue;
                for (uint32_t i : it->second) consider(i);
            }
        for (uint32_t i : m_bigStatics) consider(i);
    }
    // Puts the result in registration order, whatever order the cells were visited in, so later
    // steps do not depend on where things lie in the grid.
    std::sort(out.begin(), out.end());
}

// ---- bodies ----

void PhysicsWorld::ComputeShapes(const Rigidbody& b, const glm::vec3& pos, const glm::quat& rot,
                                 std::vector<BoxShape>& out) {
    // One shape is written per collider, in the order of m_colliders; callers match the two by
    // index. The given pose may differ from the Transform, as it does while Integrate turns the
    // body.
    out.clear();
    const GameObject* bodyObject = b.Owner();
    for (const BoxCollider* c : b.m_colliders) {
        // A collider on the body's own object stands on the given pose; one on a child object
        // stands where that child is, moved along with the body's pose.
        glm::vec3 origin = pos;
        glm::quat q = rot;
        const Transform& t = c->GetTransform();
        if (c->Owner() != bodyObject) {
            const Transform& bt = b.GetTransform();
            // The rotation from the pose in the Transform to the given one. When they agree it is
            // the identity and a child collider stays exactly where its object is.
            const glm::quat turn = rot * glm::inverse(bt.Rotation());
            origin = pos + turn * (t.Position() - bt.Position());
            q = turn * t.Rotation();
        }
        // Only the horizontal heading is kept, so pitch and roll do not tilt the box.
        glm::vec3 f = q * glm::vec3(0, 0, 1);
        glm::vec2 forward(f.x, f.z);
        if (glm::length(forward) < 1e-4f) {  // pitched straight up or down: take the right axis
            glm::vec3 r = q * glm::vec3(1, 0, 0);
            // The forward whose right is (r.x, r.z): Yawed makes axisX from axisZ as (z, -x),
            // which turns (-r.z, r.x) back into the object's right.
            forward = {-r.z, r.x};
        }
        const glm::vec3 scale = t.LossyScale();
        // Built at the object's origin first, so that ToWorld can turn the scaled center offset by
        // the yaw before the box is moved there.
        BoxShape s = BoxShape::Yawed(origin, glm::vec3(0.0f), forward);
        s.center = s.ToWorld(c->m_center * scale);
        s.half = glm::abs(c->m_size * scale) * 0.5f;
        out.push_back(s);
    }
}

void PhysicsWorld::PrepareBody(Rigidbody& b) {
    const Transform& t = b.GetTransform();
    const glm::vec3 p = t.Position();
    const glm::quat q = t.Rotation();
    // Compares with the pose the last step left behind, so a difference means that something
    // outside the step moved the body.
    if (b.m_hasPose) {
        bool moved = glm::any(glm::greaterThan(glm::abs(p - b.m_pos), glm::vec3(kPoseEpsilon))) ||
                     std::fabs(glm::dot(q, b.m_rot)) < 1.0f - 1e-7f;
        if (moved) {
            if (IsDynamic(b))
                b.WakeUp();
            else
                m_wakeAll = true;  // a moved kinematic body may push or leave what rests on it
        }
    }
    b.m_pos = p;
    b.m_rot = q;
    b.m_hasPose = true;
    // Done for sleeping and kinematic bodies too, since other bodies collide with these shapes and
    // a collider's size may have changed.
    ComputeShapes(b, b.m_pos, b.m_rot, b.m_shapes);
}

void PhysicsWorld::Integrate(Rigidbody& b, float h) {
    // Bodies are integrated one after another, so one that comes later has not yet found its
    // support in this step. Resolve therefore also looks at the result of the step before.
    b.m_wasSupported = b.m_supported;
    b.m_supported = false;
    glm::vec3& v = b.m_velocity;
    // Velocity changes before position, so this step already moves with the new speed. From rest
    // with gravity -10 and a step of 0.02, the speed becomes -0.2 and the move -0.004.
    if (b.m_useGravity) v += b.m_gravity * h;
    // Dividing keeps the factor above 0 however strong the drag, where 1 - drag * h would reverse
    // the motion once drag * h passed 1. Drag 5 at a step of 0.02 gives 1 / 1.1, about 0.91.
    if (b.m_drag > 0) v *= 1.0f / (1.0f + b.m_drag * h);

    glm::vec3& w = b.m_angularVelocity;
    // Frozen components are cleared in world space before the turn is made, so spin set by other
    // code since the last step has no effect either.
    if (b.m_constraints & kFreezeRotationX) w.x = 0;
    if (b.m_constraints & kFreezeRotationY) w.y = 0;
    if (b.m_constraints & kFreezeRotationZ) w.z = 0;
    if (b.m_angularDrag > 0) w *= 1.0f / (1.0f + b.m_angularDrag * h);
    bool turned = false;
    const float speed = glm::length(w);
    if (speed > 1e-9f) {
        // Multiplying from the left makes w a world-space spin, and normalizing keeps rounding
        // errors from building up over many steps.
        b.m_rot = glm::normalize(glm::angleAxis(speed * h, w / speed) * b.m_rot);
        ComputeShapes(b, b.m_pos, b.m_rot, b.m_shapes);
        turned = true;
    }

    const glm::vec3 startPos = b.m_pos;
    glm::vec3 pos = b.m_pos;
    int n = 1;
    const float dist = glm::length(v) * h;
    if (b.m_continuous && dist > 0 && !b.m_shapes.empty()) {
        // Cuts a long move into pieces of about half the thinnest half extent, so the body cannot
        // jump over a thin box. With a thinnest half extent of 0.25, a move of 1 is cut into 1 /
        // 0.125 = 8 pieces. The floor of 1e-3 keeps a flat box from dividing by zero.
        float thinnest = 1e30f;
        for (const auto& s : b.m_shapes) thinnest = std::min({thinnest, s.half.x, s.half.y, s.half.z});
        thinnest = std::max(thinnest, 1e-3f);
        n = std::clamp(int(std::ceil(dist / (0.5f * thinnest))), 1, kMaxSubSteps);
    }
    std::vector<BoxShape>& start = m_startShapes;
    for (int i = 0; i < n; ++i) {
        // Where the body stood before this piece of the move, but after the turn: Resolve uses it
        // to tell which side the body came from.
        start.assign(b.m_shapes.begin(), b.m_shapes.end());
        // Read anew for each piece, because Resolve may have taken away the part of v that ran
        // into something.
        const glm::vec3 d = v * (h / float(n));
        pos += d;
        Translate(b.m_shapes, d);
        Resolve(b, start, pos);
        // Catches triggers that the body enters and leaves within one step. Solid contacts are not
        // collected here, as only the pose at the end of the step counts for them; with a single
        // piece, the pass in Step sees the same pose.
        if (n > 1) CollectTouching(b, nullptr, m_triggersThisStep);
    }

    Transform& t = b.GetTransform();
    // The Transform is written only when something changed, and m_pos is set to match it, so the
    // next PrepareBody does not take the body's own motion for a move from outside.
    if (pos != b.m_pos) t.SetPosition(pos);
    if (turned) t.SetRotation(b.m_rot);
    b.m_pos = pos;

    // Measured after Resolve, so a body held up by the floor counts as still although gravity
    // pulls at it in each step.
    const bool still = glm::length(pos - startPos) < kPoseEpsilon && glm::length(v) < kSleepSpeed &&
                       glm::length(w) < kSleepSpeed;
    if (!still)
        b.m_stillSteps = 0;
    else if (++b.m_stillSteps >= kSleepSteps)
        b.Sleep();
}

// Pushes the body's solid shapes out of the solids they overlap and removes the velocity that runs
// into them. `pos` and b.m_shapes are moved together; the caller writes the final position to the
// Transform.
void PhysicsWorld::Resolve(Rigidbody& b, const std::vector<BoxShape>& start, glm::vec3& pos) {
    bool anySolid = false;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (size_t k = 0; k < b.m_colliders.size(); ++k) {
        if (b.m_colliders[k]->m_isTrigger) continue;
        anySolid = true;
        // One box around all solid shapes fetches the candidates once for the whole body. Triggers
        // are left out, as they neither push nor get pushed.
        lo = glm::min(lo, b.m_shapes[k].AabbMin());
        hi = glm::max(hi, b.m_shapes[k].AabbMax());
    }
    if (!anySolid) return;

    std::vector<Candidate>& cands = m_candidates;
    cands.clear();
    QueryStatics(lo, hi, m_scratch);
    for (uint32_t i : m_scratch) {
        BoxCollider* c = m_statics[i];
        if (c->m_isTrigger) continue;
        cands.push_back({&c->m_shape, c, nullptr, c->m_serial,
                         IntersectionVolume(lo, hi, c->m_shape.AabbMin(), c->m_shape.AabbMax())});
    }
    for (Rigidbody* o : m_bodies) {
        if (o == &b) continue;
        for (size_t k = 0; k < o->m_colliders.size(); ++k) {
            if (o->m_colliders[k]->m_isTrigger || k >= o->m_shapes.size()) continue;
            const BoxShape& s = o->m_shapes[k];
            if (!AabbOverlap(lo, hi, s.AabbMin(), s.AabbMax())) continue;
            // The candidate points at the live shape, so a body pushed aside in one pass is tested
            // at its new place afterwards.
            cands.push_back({&s, o->m_colliders[k], o, o->m_colliders[k]->m_serial,
                             IntersectionVolume(lo, hi, s.AabbMin(), s.AabbMax())});
        }
    }
    if (cands.empty()) return;
    // What the body overlaps most goes first: over a seam, the slab it mostly stands on lifts
    // it, and the next slab is then only touched.
    std::sort(cands.begin(), cands.end(), [](const Candidate& x, const Candidate& y) {
        // Equal volumes fall back on the serial, so the order, and with it the outcome, is the
        // same every time.
        return x.volume != y.volume ? x.volume > y.volume : x.serial < y.serial;
    });

    glm::vec3& v = b.m_velocity;
    for (int pass = 0; pass < kResolvePasses; ++pass) {
        bool pushed = false;
        for (const Candidate& cand : cands) {
            for (size_t k = 0; k < b.m_colliders.size(); ++k) {
                // Ignored layers are checked per collider, since the colliders of one body may sit
                // on objects with different layers.
                if (b.m_colliders[k]->m_isTrigger || Ignores(*b.m_colliders[k], *cand.collider)) continue;
                const BoxOverlap now = Overlap(b.m_shapes[k], *cand.shape);
                if (now.Min() <= kSlop) continue;
                // The shallowest axis among those the body was still apart on when this
                // (sub-)step began; the shallowest of all when it was already inside.
                const BoxOverlap before = Overlap(start[k], *cand.shape);
                // Say a falling box has sunk 0.2 into a slab and reaches 0.1 over its edge. The
                // smallest overlap would shove it sideways, but before the move only the vertical
                // axis was apart, so it is lifted onto the slab.
                int axis = -1;
                for (int i = 0; i < BoxOverlap::kAxes; ++i)
                    if (before.overlap[size_t(i)] <= kSlop &&
                        (axis < 0 || now.overlap[size_t(i)] < now.overlap[size_t(axis)]))
                        axis = i;
                if (axis < 0) axis = now.MinAxis();
                const glm::vec3 normal = now.normal[size_t(axis)];
                const float depth = now.overlap[size_t(axis)];

                float share = 1.0f;
                Rigidbody* o = cand.other;
                // A body standing on something is not pressed into it by one landing on top.
                const bool pressesDown = normal.y > 0.7f;
                if (o && IsDynamic(*o) && !(pressesDown && (o->m_supported || o->m_wasSupported))) {
                    // The lighter body gives way more: with this body at mass 1 and the other at
                    // 3, this one moves 0.75 of the depth and the other 0.25.
                    share = o->m_mass / (o->m_mass + b.m_mass);
                    const glm::vec3 d = -normal * depth * (1.0f - share);
                    o->m_pos += d;
                    Translate(o->m_shapes, d);
                    // Written at once along with m_pos, as the other body may already have had its
                    // turn in this step or may be asleep.
                    o->GetTransform().SetPosition(o->m_pos);
                    o->WakeUp();
                    const float vb = glm::dot(v, normal), vo = glm::dot(o->m_velocity, normal);
                    // Only bodies closing in on each other are changed. Along the normal both take
                    // the shared speed that keeps their momentum, without a bounce: mass 1 at -4
                    // meeting mass 3 at rest gives -1 for both.
                    if (vb - vo < 0) {
                        const float common = (b.m_mass * vb + o->m_mass * vo) / (b.m_mass + o->m_mass);
                        v += (common - vb) * normal;
                        o->m_velocity += (common - vo) * normal;
                    }
                } else if (const float vn = glm::dot(v, normal); vn < 0) {
                    // Against a static, a kinematic body or a supported one below, only the part
                    // of the velocity going into the surface is lost. On a floor, (3, -2, 0)
                    // becomes (3, 0, 0), so the body keeps sliding.
                    v -= vn * normal;
                }
                if (pressesDown) b.m_supported = true;
                const glm::vec3 d = normal * depth * share;
                pos += d;
                Translate(b.m_shapes, d);
                pushed = true;
            }
        }
        // A pass without a push has changed nothing, so another would find the same.
        if (!pushed) break;
    }
}

// ---- contacts ----

void PhysicsWorld::EmplacePair(PairList& list, const PairKey& key, const Pair& p) {
    // The list is a vector sorted by key, so the place found by binary search is also where a new
    // entry belongs.
    auto at =
        std::lower_bound(list.begin(), list.end(), key,
                         [](const std::pair<PairKey, Pair>& e, const PairKey& k) { return e.first < k; });
    // The first pair stored under a key stays. A trigger met in several pieces of a move keeps the
    // point and normal of the earliest.
    if (at == list.end() || at->first != key) list.emplace(at, key, p);
}

bool PhysicsWorld::HasPair(const PairList& list, const PairKey& key) {
    auto at =
        std::lower_bound(list.begin(), list.end(), key,
                         [](const std::pair<PairKey, Pair>& e, const PairKey& k) { return e.first < k; });
    return at != list.end() && at->first == key;
}

// Records what the body touches without moving anything. Passing null for `contacts` limits it to
// triggers.
void PhysicsWorld::CollectTouching(Rigidbody& b, PairList* contacts, PairList& triggers) {
    if (b.m_colliders.empty() || b.m_shapes.size() != b.m_colliders.size()) return;
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const auto& s : b.m_shapes) {
        lo = glm::min(lo, s.AabbMin());
        hi = glm::max(hi, s.AabbMax());
    }
    // Resolve leaves resting boxes just touching, and rounding may open a tiny gap; the margin
    // keeps such neighbours among the candidates.
    lo -= glm::vec3(kContactGap);
    hi += glm::vec3(kContactGap);

    auto test = [&](BoxCollider* other, const BoxShape& otherShape, bool solidAllowed) {
        // The key names the body, not its collider, so a body with three colliders in one trigger
        // still makes a single entry. The collider recorded is the first in the list that
        // qualifies.
        const PairKey key{b.m_serial, other->m_serial};
        bool haveContact = false, haveTrigger = false;
        for (size_t k = 0; k < b.m_colliders.size(); ++k) {
            BoxCollider* mine = b.m_colliders[k];
            const bool trigger = mine->m_isTrigger || other->m_isTrigger;
            if (trigger ? haveTrigger : (haveContact || !solidAllowed || !contacts)) continue;
            if (Ignores(*mine, *other)) continue;
            const BoxOverlap ov = Overlap(b.m_shapes[k], otherShape);
            const float gap = ov.Min();
            // A trigger needs a real overlap, while a solid contact holds across a gap of up to
            // kContactGap, so that a resting body does not flicker between begin and end.
            if (trigger ? gap <= 0.0f : gap < -kContactGap) continue;
            Pair p;
            p.body = &b;
            p.bodyCollider = mine;
            p.collider = other;
            p.normal = ov.normal[size_t(ov.MinAxis())];
            p.point = ClosestPoint(otherShape, b.m_shapes[k].center);
            if (trigger) {
                EmplacePair(triggers, key, p);
                haveTrigger = true;
            } else {
                EmplacePair(*contacts, key, p);
                haveContact = true;
            }
        }
    };

    QueryStatics(lo, hi, m_scratch);
    // A kinematic body makes no solid contact with statics but still enters their triggers.
    for (uint32_t i : m_scratch) test(m_statics[i], m_statics[i]->m_shape, IsDynamic(b));
    for (Rigidbody* o : m_bodies) {
        if (o == &b || o->m_shapes.size() != o->m_colliders.size()) continue;
        // Each pair of bodies once: from the dynamic one when the other is kinematic, else
        // from the one enabled first.
        const bool mineToReport = IsDynamic(b) ? (!IsDynamic(*o) || b.m_serial < o->m_serial)
                                               : (!IsDynamic(*o) && b.m_serial < o->m_serial);
        if (!mineToReport) continue;
        const bool solid = IsDynamic(b);
        for (size_t k = 0; k < o->m_colliders.size(); ++k) {
            const BoxShape& s = o->m_shapes[k];
            if (AabbOverlap(lo, hi, s.AabbMin(), s.AabbMax())) test(o->m_colliders[k], s, solid);
        }
    }
}

void PhysicsWorld::Step() {
    ++m_stepCount;
    const float h = m_fixedStep;
    RefreshStatics();
    for (Rigidbody* b : m_bodies) PrepareBody(*b);
    // Checked after RefreshStatics and PrepareBody because both can set the flag, and before
    // Integrate so that woken bodies move in this very step.
    if (m_wakeAll) {
        for (Rigidbody* b : m_bodies)
            if (IsDynamic(*b)) b->WakeUp();
        m_wakeAll = false;
    }
    m_triggersThisStep.clear();
    for (Rigidbody* b : m_bodies)
        if (IsDynamic(*b) && !b->m_sleeping) Integrate(*b, h);

    PairList& contacts = m_stepContacts;
    contacts.clear();
    // Sleeping bodies are included; without them their resting contacts would drop out of the list
    // and be reported as ended.
    for (Rigidbody* b : m_bodies) CollectTouching(*b, &contacts, m_triggersThisStep);

    // Taken out while the callbacks run (a callback may step a world again).
    std::vector<Event> events = std::move(m_events);
    events.clear();
    auto event = [](EventKind kind, const Pair& p) {
        return Event{kind,
                     Ref<GameObject>(p.body->Owner()),
                     Ref<BoxCollider>(p.bodyCollider),
                     Ref<BoxCollider>(p.collider),
                     p.point,
                     p.normal};
    };
    // A pair only in the new list has begun and one only in the old list has ended. Triggers are
    // compared one way only, as leaving one sends no event.
    for (const auto& [key, p] : contacts)
        if (!HasPair(m_contacts, key)) events.push_back(event(EventKind::Begin, p));
    for (const auto& [key, p] : m_contacts)
        if (!HasPair(contacts, key)) events.push_back(event(EventKind::End, p));
    for (const auto& [key, p] : m_triggersThisStep)
        if (!HasPair(m_triggers, key)) events.push_back(event(EventKind::Trigger, p));
    // The new lists are in place before any callback runs, so Contacts answers with this step's
    // state and Remove edits the lists that the next step compares against.
    m_contacts.swap(contacts);
    m_triggers.swap(m_triggersThisStep);
    m_triggersThisStep.clear();
    Deliver(events);
    events.clear();
    // Hands the buffer back to save an allocation next time, unless a step run from a callback has
    // left a larger one.
    if (m_events.capacity() < events.capacity()) m_events = std::move(events);
}

GameObject* PhysicsWorld::HostOf(const BoxCollider& c) {
    // m_body is the link as of the last Classify, cleared when the collider or the body is
    // removed.
    return c.m_body ? c.m_body->Owner() : c.Owner();
}

void PhysicsWorld::Send(GameObject* target, EventKind kind, const Contact& contact) {
    // Taken out while the callbacks run (one may make the world send again).
    std::vector<Ref<Component>> receivers = std::move(m_receivers);
    receivers.clear();
    // A copy of the component list, because a callback may add or remove components while the loop
    // runs. Components added meanwhile are not called for this event.
    for (const auto& c : target->Components()) receivers.emplace_back(c.get());
    for (const auto& r : receivers) {
        Component* c = r.Get();
        // Checked right before each call, as an earlier receiver may have destroyed or disabled
        // this one.
        if (!c || !c->IsActiveAndEnabled()) continue;
        switch (kind) {
            case EventKind::Begin:
                c->OnContactBegin(contact);
                break;
            case EventKind::End:
                c->OnContactEnd(contact);
                break;
            case EventKind::Trigger:
                c->OnTriggerEnter(contact);
                break;
        }
    }
    receivers.clear();
    if (m_receivers.capacity() < receivers.capacity()) m_receivers = std::move(receivers);
}

void PhysicsWorld::Deliver(const std::vector<Event>& events) {
    // Callbacks may deactivate or destroy either side; a side that left the world in the
    // meantime has had its contacts dropped, so nothing more is said about them.
    auto valid = [this](const Event& e) {
        const BoxCollider* bc = e.bodyCollider.Get();
        const BoxCollider* oc = e.collider.Get();
        return e.bodyObject.Get() && bc && oc && bc->m_world == this && oc->m_world == this;
    };
    for (const Event& e : events) {
        if (!valid(e)) continue;
        GameObject* bodyObject = e.bodyObject.Get();
        GameObject* otherObject = HostOf(*e.collider.Get());
        // The layer is read at delivery, so a change made by an earlier callback already shows.
        Contact toBody{Ref<GameObject>(otherObject), e.collider, otherObject->Layer(), e.point, e.normal};
        Send(bodyObject, e.kind, toBody);
        // The first side's callbacks may have removed either collider, in which case the second
        // side hears nothing.
        if (!valid(e)) continue;
        // Looked up again, since those callbacks may have removed the body that carried the
        // collider; its own object is then the receiver.
        otherObject = HostOf(*e.collider.Get());
        Contact toOther{e.bodyObject, e.bodyCollider, bodyObject->Layer(), e.point, -e.normal};
        Send(otherObject, e.kind, toOther);
    }
}

void PhysicsWorld::Simulate(float dt) {
    // Zero, negative, NaN and infinite times are dropped before they can reach the accumulator.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    m_accumulator += dt;
    const double step = m_fixedStep;
    // With a step of 0.02, an accumulated 0.019999 still runs one. The accumulator then falls to
    // -0.000001, so the borrowed time is paid back by the next frame.
    const double tolerance = step * 1e-4;  // a frame a hair short of a step still runs it
    int steps = 0;
    while (m_accumulator + tolerance >= step) {
        // After a long frame the remaining time is thrown away, so the simulation falls behind the
        // clock instead of piling up steps for the frames to come.
        if (steps == kMaxStepsPerFrame) {
            m_accumulator = 0.0;
            break;
        }
        m_accumulator -= step;
        Step();
        ++steps;
    }
}

// ---- queries ----

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                           LayerMask mask, RaycastHit* hit, bool hitTriggers) {
    const float len = glm::length(direction);
    if (!(maxDistance >= 0.0f) || !std::isfinite(maxDistance) || !(len > 1e-12f) || !std::isfinite(len) ||
        !Finite(origin))
        return false;
    const glm::vec3 dir = direction / len;
    // Queries may come between steps, so statics moved since the last one are brought up to date
    // here. If any did move, this also marks the bodies to be woken in the next step.
    RefreshStatics();

    float best = maxDistance;
    BoxCollider* bestCollider = nullptr;
    glm::vec3 bestNormal(0.0f);
    auto consider = [&](BoxCollider* c, const BoxShape& s) {
        if (c->m_isTrigger && !hitTriggers) return;
        if (!mask.Contains(c->Owner()->Layer())) return;
        float t;
        glm::vec3 n;
        // `best` doubles as the ray length for the boxes still to come, so farther ones fail
        // early. At equal distance the first one found stays, and statics are tried before bodies;
        // a first hit at exactly maxDistance still counts.
        if (RayBox(s, origin, dir, best, &t, &n) && (!bestCollider || t < best)) {
            best = t;
            bestCollider = c;
            bestNormal = n;
        }
    };
    const glm::vec3 end = origin + dir * maxDistance;
    // The range around the whole segment; for a long diagonal ray it takes in many statics that
    // RayBox then rejects.
    QueryStatics(glm::min(origin, end), glm::max(origin, end), m_scratch);
    for (uint32_t i : m_scratch) consider(m_statics[i], m_statics[i]->m_shape);
    std::vector<BoxShape> shapes;
    for (Rigidbody* b : m_bodies) {
        const Transform& t = b->GetTransform();
        // Shapes come from the current Transform, not from m_shapes, so a body moved since the
        // last step is hit where it is now. The local vector leaves the stepping state untouched.
        ComputeShapes(*b, t.Position(), t.Rotation(), shapes);
        for (size_t k = 0; k < shapes.size(); ++k) consider(b->m_colliders[k], shapes[k]);
    }
    if (!bestCollider) return false;
    if (hit) {
        hit->distance = best;
        hit->point = origin + dir * best;
        hit->normal = bestNormal;
        hit->collider = Ref<BoxCollider>(bestCollider);
        hit->object = Ref<GameObject>(bestCollider->Owner());
    }
    return true;
}

int PhysicsWorld::ContactCount(const Rigidbody& body) const {
    int n = 0;
    // A pair is stored under one body only, so the touched collider's body is checked as well.
    // Pairs are counted per collider of the other side: resting across two slabs gives 2.
    for (const auto& [key, p] : m_contacts)
        if (p.body == &body || p.collider->m_body == &body) ++n;
    return n;
}

std::vector<Contact> PhysicsWorld::Contacts(const Rigidbody& body) const {
    std::vector<Contact> out;
    for (const auto& [key, p] : m_contacts) {
        if (p.body == &body) {
            GameObject* other = HostOf(*p.collider);
            out.push_back(
                {Ref<GameObject>(other), Ref<BoxCollider>(p.collider), other->Layer(), p.point, p.normal});
        } else if (p.collider->m_body == &body) {
            // Seen from the touched side, the roles swap and the stored normal, which points
            // toward p.body, is reversed.
            out.push_back({Ref<GameObject>(p.body->Owner()), Ref<BoxCollider>(p.bodyCollider),
                           p.body->Owner()->Layer(), p.point, -p.normal});
        }
    }
    return out;
}

}  // namespace eng
