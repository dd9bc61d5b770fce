// A callable of the tween module: like std::function, but a callable of up to `Inline` bytes
// (a few pointers and handles, what tween callbacks capture) is kept inside the object, so that
// making, copying and calling it allocates nothing. Larger callables are kept on the heap.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace eng {

template <class Sig, std::size_t Inline = 48>
class TweenFn;

// The stored type is known only to the table behind m_ops; the buffer holds either the callable or
// a pointer to it. A null m_ops means empty, and the buffer then has no meaning.
template <class R, class... A, std::size_t Inline>
class TweenFn<R(A...), Inline> {
public:
    TweenFn() = default;
    TweenFn(std::nullptr_t) {}
    // Without these conditions the template would also catch copies of a non-const TweenFn and
    // wrap the function in itself.
    template <class F, class D = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<D, TweenFn> && !std::is_same_v<D, std::nullptr_t> &&
                                       std::is_invocable_r_v<R, D&, A...>>>
    TweenFn(F&& f) {
        // A TweenFn with a different Inline size is wrapped like any other callable, and this test
        // carries its emptiness over.
        if constexpr (std::is_constructible_v<bool, const D&>)
            if (!static_cast<bool>(f))
                return;  // an empty callable (a null pointer, an empty function) stays empty
        if constexpr (Fits<D>()) {
            ::new (static_cast<void*>(m_buffer)) D(std::forward<F>(f));
            m_ops = &kInlineOps<D>;
        } else {
            *reinterpret_cast<D**>(m_buffer) = new D(std::forward<F>(f));
            m_ops = &kHeapOps<D>;
        }
    }
    // Copies are deep: each one has its own captures, also on the heap.
    TweenFn(const TweenFn& other) : m_ops(other.m_ops) {
        if (m_ops) m_ops->copy(other.m_buffer, m_buffer);
    }
    TweenFn(TweenFn&& other) noexcept : m_ops(other.m_ops) {
        if (m_ops) {
            m_ops->move(other.m_buffer, m_buffer);
            // The move has already destroyed or handed over the source's callable, so the source
            // must become empty or it would be destroyed twice.
            other.m_ops = nullptr;
        }
    }
    TweenFn& operator=(const TweenFn& other) {
        if (this != &other) {
            // The copy is made first, so if it throws, the old callable is still in place.
            TweenFn copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    TweenFn& operator=(TweenFn&& other) noexcept {
        if (this != &other) {
            Reset();
            if (other.m_ops) {
                m_ops = other.m_ops;
                m_ops->move(other.m_buffer, m_buffer);
                other.m_ops = nullptr;
            }
        }
        return *this;
    }
    TweenFn& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~TweenFn() { Reset(); }

    explicit operator bool() const { return m_ops != nullptr; }
    // Const like std::function's call, yet the callable itself may change its captures, and the
    // changes stay in this object. Calling an empty function throws.
    R operator()(A... args) const {
        if (!m_ops) throw std::bad_function_call();
        return m_ops->call(const_cast<unsigned char*>(m_buffer), std::forward<A>(args)...);
    }

private:
    struct Ops {
        R (*call)(void*, A&&...);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to);  // leaves `from` destroyed
        void (*destroy)(void*);
    };
    // The move has to be noexcept because TweenFn's own moves are. With 48 bytes, six 8-byte
    // pointers fit; a seventh makes 56 and goes to the heap.
    template <class D>
    static constexpr bool Fits() {
        return sizeof(D) <= Inline && alignof(D) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<D>;
    }
    template <class D>
    static constexpr Ops kInlineOps{
        [](void* p, A&&... args) -> R { return std::invoke(*static_cast<D*>(p), std::forward<A>(args)...); },
        [](const void* from, void* to) { ::new (to) D(*static_cast<const D*>(from)); },
        [](void* from, void* to) {
            ::new (to) D(std::move(*static_cast<D*>(from)));
            static_cast<D*>(from)->~D();
        },
        [](void* p) { static_cast<D*>(p)->~D(); }};
    // Moving hands over only the pointer, so it neither allocates nor throws; copying allocates a
    // new callable.
    template <class D>
    static constexpr Ops kHeapOps{
        [](void* p, A&&... args) -> R {
            return std::invoke(**static_cast<D**>(p), std::forward<A>(args)...);
        },
        [](const void* from, void* to) { *static_cast<D**>(to) = new D(**static_cast<D* const*>(from)); },
        [](void* from, void* to) { *static_cast<D**>(to) = *static_cast<D**>(from); },
        [](void* p) { delete *static_cast<D**>(p); }};

    void Reset() {
        if (m_ops) m_ops->destroy(m_buffer);
        m_ops = nullptr;
    }

    const Ops* m_ops = nullptr;
    // Never smaller than a pointer, so the heap case works even with an Inline of 0.
    alignas(std::max_align_t) unsigned char m_buffer[Inline < sizeof(void*) ? sizeof(void*) : Inline];
};

}  // namespace eng
