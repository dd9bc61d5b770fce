// Storage for tween states: the blocks of finished tweens are kept and given to new ones, so that
// a tween made at an event (a car's turn) allocates nothing once as many tweens have lived at a
// time before. The pool lives as long as its manager or its last tween, whichever is later.
// Internal to the tween module.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace eng {

class TweenBlockPool {
public:
    TweenBlockPool() = default;
    TweenBlockPool(const TweenBlockPool&) = delete;
    TweenBlockPool& operator=(const TweenBlockPool&) = delete;
    ~TweenBlockPool() {
        for (void* p : m_free) ::operator delete(p);
    }

    // A block of `size` bytes; the pool keeps blocks of the first size asked for.
    void* Take(std::size_t size) {
        if (m_size == 0) m_size = size;
        if (size == m_size && !m_free.empty()) {
            void* p = m_free.back();
            m_free.pop_back();
            return p;
        }
        return ::operator new(size);
    }
    void Give(void* p, std::size_t size) {
        if (size == m_size) {
            m_free.push_back(p);
            return;
        }
        ::operator delete(p);
    }
    std::size_t Kept() const { return m_free.size(); }

private:
    std::size_t m_size = 0;
    std::vector<void*> m_free;
};

// The allocator of std::allocate_shared for tween states: single blocks come from the pool.
template <class T>
struct TweenAllocator {
    using value_type = T;
    std::shared_ptr<TweenBlockPool> pool;

    explicit TweenAllocator(std::shared_ptr<TweenBlockPool> p) : pool(std::move(p)) {}
    template <class U>
    TweenAllocator(const TweenAllocator<U>& other) : pool(other.pool) {}

    T* allocate(std::size_t n) {
        if (n == 1 && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__)
            return static_cast<T*>(pool->Take(sizeof(T)));
        return std::allocator<T>().allocate(n);
    }
    void deallocate(T* p, std::size_t n) {
        if (n == 1 && alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__) {
            pool->Give(p, sizeof(T));
            return;
        }
        std::allocator<T>().deallocate(p, n);
    }
    template <class U>
    bool operator==(const TweenAllocator<U>& other) const {
        return pool == other.pool;
    }
};

}  // namespace eng
