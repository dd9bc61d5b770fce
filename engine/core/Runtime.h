// The frame loop and the world it runs: scene roots, every live component, time, scenes,
// systems of the engine modules (input, tweens, physics, worker delivery) and the injected
// services (local clock, random source, device facts).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Services.h"

namespace eng {

struct FrameTime {
    float deltaTime = 0.0f;          // scaled
    float unscaledDeltaTime = 0.0f;  // real
    double time = 0.0;               // scaled seconds since start
    double realTime = 0.0;           // real seconds since start
    float timeScale = 1.0f;
    uint64_t frameCount = 0;
};

// Scaled and real time of the current runtime, for code that has no runtime at hand.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double Elapsed();
    static double RealElapsed();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
};

class AsyncOperation {
public:
    float Progress() const { return m_progress; }
    bool IsDone() const { return m_done; }
    // Called once when the operation completes (at once if it already has).
    void OnCompleted(std::function<void()> callback);

private:
    friend class Runtime;
    void Complete();
    float m_progress = 0.0f;
    bool m_done = false;
    int m_framesLeft = 0;
    std::string m_scene;
    std::vector<std::function<void()>> m_completed;
};

// The phases that engine modules hook into, in the order a frame runs them.
enum class FramePhase { Input, Tween, Physics, Delivery, Present };

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The most recently created runtime still alive.
    static Runtime* Current();

    // One frame: input, starts, updates, routines, late updates, tweens, physics, delivery of
    // worker results, scene loads, deferred destroys. `dt` is real seconds.
    void Step(float dt);

    const FrameTime& GetTime() const { return m_time; }
    void SetTimeScale(float scale) { m_time.timeScale = scale < 0 ? 0 : scale; }
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int fps) { m_targetFrameRate = fps; }
    // A window's loop paces frames by the display, so the runtime's clock follows real time;
    // a headless loop steps as fast as it can, ahead of real time.
    bool PacedByDisplay() const { return m_pacedByDisplay; }
    void SetPacedByDisplay(bool v) { m_pacedByDisplay = v; }
    bool NeverSleep() const { return m_neverSleep; }
    void SetNeverSleep(bool v) { m_neverSleep = v; }
    int ScreenWidth() const { return m_device.screenWidth; }
    int ScreenHeight() const { return m_device.screenHeight; }
    void SetScreenSize(int w, int h) {
        m_device.screenWidth = w;
        m_device.screenHeight = h;
    }

    // Services.
    LocalClock& Clock() { return *m_clock; }
    void SetClock(std::shared_ptr<LocalClock> clock) { m_clock = std::move(clock); }
    RandomSource& Random() { return m_random; }
    DeviceFacts& Device() { return m_device; }
    void SetDevice(DeviceFacts facts) { m_device = std::move(facts); }

    // Systems of engine modules, run in their phase each frame. Returns an id for removal.
    int AddSystem(FramePhase phase, std::function<void(float dt)> fn);
    void RemoveSystem(int id);
    // Per-module state kept for the life of the runtime (a tween manager, a physics world).
    template <class T>
    T& Module() {
        // Looked up by the type's name as it stands: no string is made once the module exists.
        auto it = m_modules.find(typeid(T).name());
        if (it == m_modules.end()) it = m_modules.emplace(typeid(T).name(), nullptr).first;
        auto& slot = it->second;
        if (!slot) slot = std::shared_ptr<void>(new T(*this), [](void* p) { delete static_cast<T*>(p); });
        return *static_cast<T*>(slot.get());
    }

    // Scenes.
    using SceneBuilder = std::function<void(Runtime&)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const { return m_scenes.count(name) > 0; }
    // Replaces every root not marked to survive scene loads, then builds the scene.
    bool LoadScene(const std::string& name);
    // Loads over a few frames, reporting progress; completes once.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, int frames = 3);
    const std::string& ActiveSceneName() const { return m_activeScene; }

    // World.
    const std::vector<std::unique_ptr<GameObject>>& Roots() const { return m_roots; }
    GameObject* FindRoot(std::string_view name) const;
    // "A/B/C" from a root.
    GameObject* FindPath(std::string_view path) const;
    template <class T>
    T* FindFirst(bool includeInactive = false) const {
        for (auto& r : m_roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    size_t LiveComponentCount() const { return m_liveComponents; }

    // Application events, delivered to every active component.
    void SendFocus(bool focused);
    void SendPause(bool paused);
    void SendQuit();
    bool QuitRequested() const { return m_quitRequested; }
    void RequestQuit() { m_quitRequested = true; }

    // Destroys everything now (end of a test, end of the process).
    void Clear();

private:
    friend class GameObject;
    friend class Component;

    // Components of the update and late-update passes, in registration order: only those that
    // are active and enabled and whose type has the call.
    struct PassList {
        // Sorted by registration serial; a removed component leaves its serial with a null
        // pointer until the list is compacted, so removals stay cheap during mass destroys.
        std::vector<std::pair<uint64_t, Component*>> items;
        size_t holes = 0;
        uint64_t version = 0;  // bumped when entries move, so a running pass finds its place again
    };
    enum : uint8_t { kQuietUpdate = 1, kQuietLateUpdate = 2 };

    void Register(Component* c);
    void Unregister(Component* c);
    void List(Component* c);
    void Unlist(Component* c);
    void NoteQuiet(Component* c);
    static void Insert(PassList& list, Component* c);
    static void Erase(PassList& list, Component* c);
    static void CompactList(PassList& list);
    void RunPass(PassList& list, bool late);
    void AddRoot(std::unique_ptr<GameObject> go);
    void QueueDestroy(Object* o);
    void ProcessDestroys();
    void ProcessSceneLoads();
    void RunSystems(FramePhase phase, float dt);
    void DestroyNow(GameObject* go);
    void Compact();
    template <class F>
    void ForEachActive(F&& f);

    FrameTime m_time;
    int m_targetFrameRate = 60;
    bool m_neverSleep = false;
    bool m_pacedByDisplay = false;
    bool m_quitRequested = false;
    std::shared_ptr<LocalClock> m_clock;
    RandomSource m_random;
    DeviceFacts m_device;

    std::vector<std::unique_ptr<GameObject>> m_roots;
    std::vector<Component*> m_components;  // registry; null slots compacted at frame end
    size_t m_liveComponents = 0;
    bool m_needsCompact = false;
    uint64_t m_nextSerial = 1;
    PassList m_updateList;
    PassList m_lateList;
    std::unordered_map<std::type_index, uint8_t> m_quietTypes;  // kQuiet* bits learnt per type
    std::vector<Ref<Component>> m_startQueue;
    std::vector<Ref<Component>> m_routineHosts;
    std::vector<std::shared_ptr<RoutineState>> m_routineWalk;  // storage of a host's routine pass
    std::vector<Ref<GameObject>> m_destroyObjects;
    std::vector<Ref<Component>> m_destroyComponents;
    std::vector<Ref<GameObject>> m_destroyObjectsWalk;  // storage of ProcessDestroys' walks
    std::vector<Ref<Component>> m_destroyComponentsWalk;

    struct System {
        int id;
        FramePhase phase;
        std::function<void(float)> fn;
    };
    std::vector<System> m_systems;
    int m_nextSystemId = 1;
    std::map<std::string, std::shared_ptr<void>, std::less<>> m_modules;

    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::vector<std::shared_ptr<AsyncOperation>> m_pendingLoads;
};

}  // namespace eng
