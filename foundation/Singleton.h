// Singleton<T>: the one instance of T, created with its default constructor on first access.
// Creation is guarded by a lock with a second check inside it, so two threads never create two
// instances. SetInstance replaces it and Reset drops it (test isolation).
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

template <class T>
class Singleton {
public:
    static T& Instance() {
        T* p = s_ptr.load(std::memory_order_acquire);
        if (!p) {
            std::lock_guard<std::mutex> lock(s_mutex);
            p = s_ptr.load(std::memory_order_relaxed);
            if (!p) {
                s_owned = std::make_unique<T>();
                p = s_owned.get();
                s_ptr.store(p, std::memory_order_release);
            }
        }
        return *p;
    }

    // Replaces the instance; the singleton takes ownership. Null drops it.
    static void SetInstance(std::unique_ptr<T> instance) {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_ptr.store(instance.get(), std::memory_order_release);
        s_owned = std::move(instance);
    }

    static bool HasInstance() { return s_ptr.load(std::memory_order_acquire) != nullptr; }

    // Drops the instance; the next Instance() creates a fresh one. References to the old one
    // must not be used afterwards.
    static void Reset() { SetInstance(nullptr); }

private:
    static inline std::mutex s_mutex;
    static inline std::unique_ptr<T> s_owned;
    static inline std::atomic<T*> s_ptr{nullptr};
};
