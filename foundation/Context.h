// Context: the owner of the game's state. Every manager and every piece of state that the game
// reaches through a static accessor (`X::Instance()`, `GetInstance()`, `Inst()`) lives in the
// current context, made on first use and destroyed with the context in the reverse order of
// creation. Components that are the one instance of their kind register a handle here instead
// of a static pointer. Nothing else game-side is static: a context destroyed leaves nothing
// behind, and a second context starts from nothing.
//
// A context is current from its construction until its destruction (contexts nest: the previous
// one is current again afterwards). Reads and creations are safe from any thread; the objects
// themselves keep their own threading rules (most are main-thread only).
#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <utility>
#include <vector>

class Context {
public:
    Context();
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The current context, or null.
    static Context* Current() { return s_current.load(std::memory_order_acquire); }
    // The current context; throws std::logic_error when there is none (a programming error:
    // game code runs inside a context).
    static Context& Require();

    // The context's T, made with its default constructor on first use.
    template <class T>
    T& Get() {
        if (void* p = m_slots[Index<T>()].load(std::memory_order_acquire)) return *static_cast<T*>(p);
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (void* p = m_slots[Index<T>()].load(std::memory_order_relaxed)) return *static_cast<T*>(p);
        auto owned = std::make_shared<T>();
        T* raw = owned.get();
        Adopt(Index<T>(), std::move(owned), raw);
        return *raw;
    }
    // The context's T when it was made, else null.
    template <class T>
    T* Find() const {
        return static_cast<T*>(m_slots[Index<T>()].load(std::memory_order_acquire));
    }
    // A handle that reads null once the context's T is gone (dropped or the context destroyed).
    template <class T>
    std::weak_ptr<T> Weak() {
        Get<T>();
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        for (const Entry& e : m_entries)
            if (e.index == Index<T>()) return std::static_pointer_cast<T>(e.object);
        return {};
    }
    // Replaces the context's T (null drops it).
    template <class T>
    void Set(std::shared_ptr<T> object) {
        std::shared_ptr<void> old;
        {
            std::lock_guard<std::recursive_mutex> lock(m_mutex);
            old = Release(Index<T>());
            if (object) {
                T* raw = object.get();
                Adopt(Index<T>(), std::move(object), raw);
            }
        }
    }
    template <class T>
    void Drop() {
        Set<T>(nullptr);
    }

    // Shorthands on the current context.
    template <class T>
    static T& Of() {
        return Require().Get<T>();
    }
    template <class T>
    static T* FindOf() {
        Context* c = Current();
        return c ? c->Find<T>() : nullptr;
    }

    static constexpr int kMaxTypes = 256;

private:
    struct Entry {
        int index;
        std::shared_ptr<void> object;
    };
    static int NextIndex();
    template <class T>
    static int Index() {
        static const int index = NextIndex();
        return index;
    }
    void Adopt(int index, std::shared_ptr<void> object, void* raw);
    std::shared_ptr<void> Release(int index);

    std::array<std::atomic<void*>, kMaxTypes> m_slots{};
    std::vector<Entry> m_entries;  // in creation order
    mutable std::recursive_mutex m_mutex;
    Context* m_previous = nullptr;
    static std::atomic<Context*> s_current;
};

// The one component of its kind in the current context (the UI root, the main page, the race
// manager...): the component registers itself when it is created and clears the handle when it
// goes, so a stale pointer is never read.
template <class T>
struct InstanceOf {
    T* ptr = nullptr;

    static T* Get() {
        InstanceOf* slot = Context::FindOf<InstanceOf>();
        return slot ? slot->ptr : nullptr;
    }
    static void Set(T* value) {
        if (Context* c = Context::Current()) c->Get<InstanceOf>().ptr = value;
    }
    // Clears the handle only when it still points at `value`.
    static void Clear(T* value) {
        if (InstanceOf* slot = Context::FindOf<InstanceOf>(); slot && slot->ptr == value) slot->ptr = nullptr;
    }
};
