// Base of everything a handle can point at (scene objects and components), and the
// `Ref<T>` handle that reads as null once its target is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

namespace eng {

class Object {
public:
    Object() : m_alive(std::make_shared<char>(1)) {}
    virtual ~Object() = default;
    // A copy is a new identity: handles to the original never see the copy.
    Object(const Object&) : m_alive(std::make_shared<char>(1)) {}
    Object& operator=(const Object&) { return *this; }

    // True once Destroy was asked for; the object goes away at the end of the frame.
    bool IsDestroyRequested() const { return m_destroyRequested; }

    const std::shared_ptr<char>& AliveToken() const { return m_alive; }

protected:
    bool m_destroyRequested = false;

private:
    std::shared_ptr<char> m_alive;
};

// A non-owning handle. It reads as null once the target has been destroyed, so game code can
// keep it across frames, in callbacks, tweens and routines.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : m_ptr(p) {
        if (p) m_alive = static_cast<const Object*>(p)->AliveToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return m_alive.expired() ? nullptr : m_ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsNull() const { return Get() == nullptr; }
    // Null, or its target is on its way out at the end of this frame.
    bool IsGone() const {
        T* p = Get();
        return !p || static_cast<const Object*>(p)->IsDestroyRequested();
    }
    void Reset() {
        m_ptr = nullptr;
        m_alive.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* m_ptr = nullptr;
    std::weak_ptr<char> m_alive;
};

}  // namespace eng
