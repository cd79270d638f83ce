#pragma once
// The base of everything the engine destroys (scene objects, components, scenes), and Handle,
// the reference to one that turns empty when it is destroyed.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace Platform {

class Object {
public:
    Object() : _token(std::make_shared<Object*>(this)) {}
    virtual ~Object() { *_token = nullptr; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True once destruction has been asked for; the object itself goes at the end of the frame.
    bool IsDestroyRequested() const { return _destroyRequested; }
    // For pools handing a kept object out again as new: every handle to the object turns empty,
    // as if it had been destroyed, while the object lives on; handles made afterwards reach it.
    // Handles to other objects (its components, its children) are untouched. Identities no handle
    // holds any more are reused, so this allocates nothing once the old handles are gone.
    void RenewIdentity();

protected:
    bool _destroyRequested = false;

private:
    template <class T>
    friend class Handle;
    // Shared with every handle; cleared by the destructor so handles see the object is gone.
    std::shared_ptr<Object*> _token;
};

// A reference that never dangles: Get() is null once the target has been destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) {
        if (target) _token = static_cast<const Object*>(target)->_token;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get())) {}

    // The target, or null when it was never set or has been destroyed.
    T* Get() const { return _token && *_token ? static_cast<T*>(*_token) : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Forgets the target.
    void Reset() { _token.reset(); }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    std::shared_ptr<Object*> _token;
};

}  // namespace Platform
