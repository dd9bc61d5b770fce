/*
 * Drives the world one frame at a time: it owns the root objects, registers components, runs their
 * callbacks and carries out scene loads and destruction. Step fixes the order: input, starts,
 * Update, routines, LateUpdate, tweens, physics, delivery, scene loads, destroys, compaction,
 * present. Callbacks may change the lists being walked, so removals leave null holes that are
 * squeezed out later, and destruction goes through Ref handles that read null if a callback got
 * there first. A component's serial gives its place in the update passes. The static Time
 * functions read whichever runtime is current.
 */
#include "engine/core/Runtime.h"

#include <algorithm>

#include "engine/core/Keyboard.h"
#include "engine/log/Log.h"

namespace eng {

namespace {
Runtime* g_current = nullptr;
// Every runtime alive, oldest first: Current falls back to the newest survivor.
std::vector<Runtime*>& LiveRuntimes() {
    // A function-local static is built on first use, so a Runtime created during static
    // initialization finds it ready.
    static std::vector<Runtime*> live;
    return live;
}
}  // namespace

Runtime* Runtime::Current() {
    return g_current;
}

// The Time functions also work without a runtime: times and deltas read 0, the scale reads 1 and
// setting it does nothing.
float Time::DeltaTime() {
    return g_current ? g_current->GetTime().deltaTime : 0.0f;
}
float Time::UnscaledDeltaTime() {
    return g_current ? g_current->GetTime().unscaledDeltaTime : 0.0f;
}
double Time::Elapsed() {
    return g_current ? g_current->GetTime().time : 0.0;
}
double Time::RealElapsed() {
    return g_current ? g_current->GetTime().realTime : 0.0;
}
float Time::TimeScale() {
    return g_current ? g_current->GetTime().timeScale : 1.0f;
}
void Time::SetTimeScale(float s) {
    if (g_current) g_current->SetTimeScale(s);
}
uint64_t Time::FrameCount() {
    return g_current ? g_current->GetTime().frameCount : 0;
}

// On an operation already complete the callback runs at once, inside this call.
void AsyncOperation::OnCompleted(std::function<void()> cb) {
    if (!cb) return;
    if (m_done)
        cb();
    else
        m_completed.push_back(std::move(cb));
}

void AsyncOperation::Complete() {
    m_progress = 1.0f;
    m_done = true;
    // The list is moved out and `m_done` is already set, so a callback that calls OnCompleted runs
    // its new one immediately and leaves this loop undisturbed.
    auto cbs = std::move(m_completed);
    m_completed.clear();
    for (auto& cb : cbs) cb();
}

Runtime::Runtime() : m_clock(std::make_shared<SystemClock>()) {
    LiveRuntimes().push_back(this);
    g_current = this;
}

// Objects go before modules, so destroy callbacks can still use the modules. The current pointer
// moves to the newest survivor only if it pointed here.
Runtime::~Runtime() {
    Clear();
    m_modules.clear();
    std::erase(LiveRuntimes(), this);
    if (g_current == this) g_current = LiveRuntimes().empty() ? nullptr : LiveRuntimes().back();
}

void Runtime::Clear() {
    // Destroy roots one by one from the back; callbacks may create or destroy more.
    for (int guard = 0; guard < 100 && !m_roots.empty(); ++guard) {
        // Handles are taken because destroying one root may destroy others. Roots created
        // meanwhile are picked up by the next pass, up to 100 passes.
        std::vector<Ref<GameObject>> roots;
        for (auto& r : m_roots) roots.emplace_back(r.get());
        for (auto it = roots.rbegin(); it != roots.rend(); ++it)
            if (GameObject* r = it->Get()) DestroyNow(r);
    }
    m_destroyObjects.clear();
    m_destroyComponents.clear();
    m_startQueue.clear();
    m_routineHosts.clear();
    Compact();
    CompactList(m_updateList);
    CompactList(m_lateList);
}

// An index of size_t(-1) marks a component as unregistered, which makes a second call harmless.
// Serials only grow, so sorting by serial gives registration order.
void Runtime::Register(Component* c) {
    if (c->m_runtimeIndex != size_t(-1)) return;
    c->m_runtimeIndex = m_components.size();
    c->m_serial = m_nextSerial++;
    // A type noted by NoteQuiet as having no use for a pass spares its later instances from being
    // listed there.
    if (auto it = m_quietTypes.find(std::type_index(typeid(*c))); it != m_quietTypes.end()) {
        if (it->second & kQuietUpdate) c->m_noUpdate = true;
        if (it->second & kQuietLateUpdate) c->m_noLateUpdate = true;
    }
    m_components.push_back(c);
    ++m_liveComponents;
    if (c->m_enabledCalled) List(c);
}

// Nulls the slot instead of erasing it, so that indices held by other components and by running
// walks stay valid until Compact.
void Runtime::Unregister(Component* c) {
    if (c->m_runtimeIndex == size_t(-1)) return;
    // Has to precede clearing the serial, since Erase finds the list entry by it.
    Unlist(c);
    c->m_serial = 0;
    if (c->m_runtimeIndex < m_components.size() && m_components[c->m_runtimeIndex] == c)
        m_components[c->m_runtimeIndex] = nullptr;
    c->m_runtimeIndex = size_t(-1);
    --m_liveComponents;
    m_needsCompact = true;
}

namespace {
bool SerialBefore(const std::pair<uint64_t, Component*>& e, uint64_t serial) {
    return e.first < serial;
}
}  // namespace

// Keeps the list sorted by serial. A component enabled again before compaction refills its own
// hole; nothing moves, so `version` stays the same. A real insertion shifts entries and raises
// `version`, which tells RunPass to find its place again.
void Runtime::Insert(PassList& list, Component* c) {
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c->m_serial, SerialBefore);
    if (it != list.items.end() && it->first == c->m_serial) {  // its own hole: listed again
        it->second = c;
        --list.holes;
        return;
    }
    list.items.insert(it, {c->m_serial, c});
    ++list.version;
    // Compacts only when holes are both many and over half the list: 40 holes in 70 entries
    // qualify, 40 in 90 do not.
    if (list.holes > 32 && list.holes * 2 > list.items.size()) CompactList(list);
}

// Keeps the serial in the hole, so the list stays sorted for binary search and a walk's index
// stays right.
void Runtime::Erase(PassList& list, Component* c) {
    auto it = std::lower_bound(list.items.begin(), list.items.end(), c->m_serial, SerialBefore);
    if (it == list.items.end() || it->second != c) return;
    it->second = nullptr;
    ++list.holes;
}

void Runtime::CompactList(PassList& list) {
    if (list.holes == 0) return;
    std::erase_if(list.items, [](const std::pair<uint64_t, Component*>& e) { return e.second == nullptr; });
    list.holes = 0;
    ++list.version;
}

// The two in-list flags mirror membership, so repeated calls add nothing twice.
void Runtime::List(Component* c) {
    if (c->m_serial == 0) return;  // not in this world (yet)
    if (!c->m_noUpdate && !c->m_inUpdateList) {
        c->m_inUpdateList = true;
        Insert(m_updateList, c);
    }
    if (!c->m_noLateUpdate && !c->m_inLateList) {
        c->m_inLateList = true;
        Insert(m_lateList, c);
    }
}

void Runtime::Unlist(Component* c) {
    if (c->m_inUpdateList) {
        c->m_inUpdateList = false;
        Erase(m_updateList, c);
    }
    if (c->m_inLateList) {
        c->m_inLateList = false;
        Erase(m_lateList, c);
    }
}

// Expects the component's no-update flags to be set already. Remembers them for the type and takes
// this instance off the lists; other instances already registered are left as they are.
void Runtime::NoteQuiet(Component* c) {
    uint8_t& bits = m_quietTypes[std::type_index(typeid(*c))];
    if (c->m_noUpdate) {
        bits |= kQuietUpdate;
        if (c->m_inUpdateList) {
            c->m_inUpdateList = false;
            Erase(m_updateList, c);
        }
    }
    if (c->m_noLateUpdate) {
        bits |= kQuietLateUpdate;
        if (c->m_inLateList) {
            c->m_inLateList = false;
            Erase(m_lateList, c);
        }
    }
}

void Runtime::RunPass(PassList& list, bool late) {
    // Components registered during this pass wait for the next frame. Callbacks may add, enable,
    // disable or destroy components: after any change the walk finds its place again by
    // registration order, so every component is called at most once and in the same order as
    // a walk of the whole registry would call it.
    const uint64_t limit = m_nextSerial;
    // List rejects serial 0, so 0 sorts before every listed entry.
    uint64_t last = 0;
    uint64_t seen = list.version;
    size_t i = 0;
    for (;;) {
        if (list.version != seen) {
            seen = list.version;
            // Continues after the last serial visited. With 3, 5, 8 listed and 5 just called,
            // inserting 4 moves 8 to index 3, and the search lands there: 5 is not repeated and 4
            // waits for the next pass.
            i = size_t(std::upper_bound(list.items.begin(), list.items.end(), last,
                                        [](uint64_t serial, const std::pair<uint64_t, Component*>& e) {
                                            return serial < e.first;
                                        }) -
                       list.items.begin());
        }
        if (i >= list.items.size()) break;
        // Copies the entry, as the callback below may reallocate the list.
        const auto [serial, c] = list.items[i++];
        // The list is sorted, so everything from here on was registered during this pass too.
        if (serial >= limit) break;
        last = serial;
        if (!c || !c->m_started) continue;
        if (late)
            c->LateUpdate();
        else
            c->Update();
    }
}

// Slides survivors down in order and rewrites their stored index, which Unregister relies on. It
// must not run while the registry is being walked by index.
void Runtime::Compact() {
    if (!m_needsCompact) return;
    size_t w = 0;
    for (size_t r = 0; r < m_components.size(); ++r) {
        Component* c = m_components[r];
        if (!c) continue;
        c->m_runtimeIndex = w;
        m_components[w++] = c;
    }
    m_components.resize(w);
    m_needsCompact = false;
}

void Runtime::AddRoot(std::unique_ptr<GameObject> go) {
    go->m_parent = nullptr;
    go->m_runtime = this;
    m_roots.push_back(std::move(go));
}

// The same object may be queued twice: once it is destroyed, the second handle reads null and is
// skipped.
void Runtime::QueueDestroy(Object* o) {
    if (auto* go = dynamic_cast<GameObject*>(o))
        m_destroyObjects.emplace_back(go);
    else if (auto* c = dynamic_cast<Component*>(o))
        m_destroyComponents.emplace_back(c);
}

// The request flag goes first, so lookups such as FindRoot skip the object while its callbacks
// run. Those run with the object still in its tree; detaching then yields ownership and the reset
// frees it, leaving `go` dangling.
void Runtime::DestroyNow(GameObject* go) {
    go->MarkDestroyRequested();
    if (go->m_live) go->RunDestroyLifecycle();
    std::unique_ptr<GameObject> owned = go->DetachFromParent();
    owned.reset();
}

void Runtime::ProcessDestroys() {
    // Each round handles what callbacks of the previous one queued. The limit of 100 keeps
    // callbacks that destroy endlessly from hanging the frame; the rest stays queued.
    for (int guard = 0; guard < 100 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++guard) {
        // The queues trade storage with the walks, so that steady destroying allocates nothing
        // (a nested pass finds the walk's storage taken and makes its own).
        std::vector<Ref<Component>> comps = std::move(m_destroyComponentsWalk);
        // Leaves the live queue without the entries being walked, so callbacks can queue more
        // without touching this loop.
        comps.swap(m_destroyComponents);
        for (auto& ref : comps) {
            Component* c = ref.Get();
            if (!c) continue;
            // The callbacks may take the component away with a scene load: re-read the handle.
            if (c->m_enabledCalled) {
                // The flag changes before the callback, so code reached from OnDisabled already
                // sees the component as disabled.
                c->SetEnabledCalled(false);
                c->OnDisabled();
            }
            if (!(c = ref.Get())) continue;
            c->StopAllRoutines();
            // OnDestroyed is paired with creation: a component that was not created gets none, and
            // the flag prevents a second call.
            if (c->m_created && !c->m_destroyedCalled) {
                c->m_destroyedCalled = true;
                c->OnDestroyed();
            }
            if (!(c = ref.Get())) continue;
            GameObject* owner = c->Owner();
            // Must come before the erase below, which frees the component.
            Unregister(c);
            auto& list = owner->m_components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }
        comps.clear();
        m_destroyComponentsWalk = std::move(comps);
        std::vector<Ref<GameObject>> objs = std::move(m_destroyObjectsWalk);
        objs.swap(m_destroyObjects);
        for (auto& ref : objs)
            if (GameObject* go = ref.Get()) DestroyNow(go);
        objs.clear();
        m_destroyObjectsWalk = std::move(objs);
    }
}

int Runtime::AddSystem(FramePhase phase, std::function<void(float)> fn) {
    int id = m_nextSystemId++;
    m_systems.push_back({id, phase, std::move(fn)});
    return id;
}

// Empties the function but keeps the entry, so the index walk in RunSystems stays valid when a
// system removes itself or another.
void Runtime::RemoveSystem(int id) {
    for (auto& s : m_systems)
        if (s.id == id) s.fn = nullptr;
}

void Runtime::RunSystems(FramePhase phase, float dt) {
    for (size_t i = 0; i < m_systems.size(); ++i) {
        if (m_systems[i].phase != phase || !m_systems[i].fn) continue;
        // The copy also keeps the callable alive if it removes itself. As the size is read again
        // on each pass, a system added for this phase runs in the same call.
        auto fn = m_systems[i].fn;  // a system may add systems
        fn(dt);
    }
}

// A negative `dt` counts as 0. With a `dt` of 0.02 and a time scale of 0.5, scaled time advances
// by 0.01 and real time by 0.02.
void Runtime::Step(float dt) {
    if (dt < 0) dt = 0;
    m_time.unscaledDeltaTime = dt;
    m_time.deltaTime = dt * m_time.timeScale;
    m_time.time += m_time.deltaTime;
    m_time.realTime += dt;
    ++m_time.frameCount;
    // With several runtimes alive, the static Time functions follow the one being stepped.
    g_current = this;

    RunSystems(FramePhase::Input, dt);

    // Starts, including those of components created by other starts.
    for (size_t i = 0; i < m_startQueue.size(); ++i) {
        Component* c = m_startQueue[i].Get();
        if (!c || c->m_started || !c->m_enabledCalled) continue;
        // Set before the call, so a duplicate queue entry cannot start the component twice.
        c->m_started = true;
        c->OnStart();
    }
    std::erase_if(m_startQueue, [](const Ref<Component>& r) {
        Component* c = r.Get();
        return !c || c->m_started;
    });

    RunPass(m_updateList, false);

    // Runs between Update and LateUpdate, so LateUpdate sees what routines did this frame. Hosts
    // under an inactive object keep their place but do not advance.
    for (size_t i = 0; i < m_routineHosts.size(); ++i) {
        Component* c = m_routineHosts[i].Get();
        if (c && c->m_owner && c->m_owner->ActiveInHierarchy()) c->TickRoutines();
    }
    std::erase_if(m_routineHosts, [](const Ref<Component>& r) {
        Component* c = r.Get();
        if (c && c->m_routines.empty()) c->m_hostingRoutines = false;
        return !c || !c->m_hostingRoutines;
    });

    RunPass(m_lateList, true);

    // Tweens and physics get scaled time and stop at a scale of 0; the other phases get real `dt`.
    RunSystems(FramePhase::Tween, m_time.deltaTime);
    RunSystems(FramePhase::Physics, m_time.deltaTime);
    RunSystems(FramePhase::Delivery, dt);
    // Loads come before destroys, so objects that a scene builder asks to destroy go in the same
    // frame. Compaction follows when the update walks are over.
    ProcessSceneLoads();
    ProcessDestroys();
    Compact();
    CompactList(m_updateList);
    CompactList(m_lateList);
    RunSystems(FramePhase::Present, dt);
}

void Runtime::RegisterScene(const std::string& name, SceneBuilder builder) {
    m_scenes[name] = std::move(builder);
}

// Runs synchronously: roots not marked to survive are destroyed, newest first, before the builder
// runs. An unknown name changes nothing and returns false.
bool Runtime::LoadScene(const std::string& name) {
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        Log::Error("LoadScene: no scene named " + name);
        return false;
    }
    // Handles, not pointers: a destroy callback may take other roots with it. The registry is
    // compacted at the end of the frame, not here: this may run inside the update pass.
    std::vector<Ref<GameObject>> doomed;
    for (auto& r : m_roots)
        if (!r->m_survivesSceneLoad) doomed.emplace_back(r.get());
    for (auto itr = doomed.rbegin(); itr != doomed.rend(); ++itr)
        if (GameObject* r = itr->Get()) DestroyNow(r);
    m_activeScene = name;
    // Runs a copy, so the builder may register a scene under its own name without replacing the
    // function being executed.
    auto builder = it->second;
    builder(*this);
    return true;
}

// Waits at least one frame. For an unknown name the caller still gets an operation, marked with
// -1, that stays pending.
std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name, int frames) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_scene = name;
    op->m_framesLeft = frames < 1 ? 1 : frames;
    if (!HasScene(name)) {
        Log::Error("LoadSceneAsync: no scene named " + name);
        op->m_framesLeft = -1;
    }
    m_pendingLoads.push_back(op);
    return op;
}

void Runtime::ProcessSceneLoads() {
    if (m_pendingLoads.empty()) return;
    // Walks a copy, because builders and completion callbacks may request further loads; those
    // begin counting next frame.
    auto ops = m_pendingLoads;
    for (auto& op : ops) {
        if (op->m_framesLeft < 0) {  // unknown scene: never completes
            continue;
        }
        // With `frames` at 3, two calls raise the progress by 0.3 each and the third loads. The
        // cap of 0.9 leaves 1 to Complete.
        if (--op->m_framesLeft > 0) {
            op->m_progress = std::min(0.9f, op->m_progress + 0.3f);
            continue;
        }
        std::erase(m_pendingLoads, op);
        LoadScene(op->m_scene);
        op->Complete();
    }
}

GameObject* Runtime::FindRoot(std::string_view name) const {
    for (auto& r : m_roots)
        if (r->Name() == name && !r->IsDestroyRequested()) return r.get();
    return nullptr;
}

// "UI/Panel/Button" looks up the root "UI" and passes "Panel/Button" to its Find. Without a slash
// the whole path is a root name.
GameObject* Runtime::FindPath(std::string_view path) const {
    size_t slash = path.find('/');
    GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    return root->Find(path.substr(slash + 1));
}

template <class F>
void Runtime::ForEachActive(F&& f) {
    // Fixing the count leaves out components registered by the callbacks; those unregistered
    // meanwhile show up as null.
    const size_t n = m_components.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = m_components[i];
        if (c && c->m_enabledCalled) f(c);
    }
}

void Runtime::SendFocus(bool focused) {
    // Keys let go while another window has the focus are never reported: none stays held.
    if (!focused) Module<Keyboard>().ReleaseAll();
    ForEachActive([&](Component* c) { c->OnApplicationFocus(focused); });
}
void Runtime::SendPause(bool paused) {
    ForEachActive([&](Component* c) { c->OnApplicationPause(paused); });
}
void Runtime::SendQuit() {
    ForEachActive([&](Component* c) { c->OnApplicationQuit(); });
}

}  // namespace eng
