#pragma once
// Ref<T>: a checked weak reference to a GameObject or a component. It reads as unset when empty and also once its
// target has been destroyed, so every "if set" test is `if (ref)`. Raw pointers never cross frames; Refs do.
#include "platform/Object.h"

#include <type_traits>

namespace gw {

class GameObject;
class Component;

/// The type-erased part, which the scene loader and Instantiate fill in.
class RefBase {
public:
    Object* Raw() const { return IsAlive(id_) ? ptr_ : nullptr; }
    void Reset() { ptr_ = nullptr; id_ = {}; }
    /// Points at `o` (or clears when null). The caller guarantees `o` has the Ref's static type.
    void AssignRaw(Object* o) {
        ptr_ = o;
        id_ = o ? o->Id() : ObjectId{};
    }

protected:
    Object* ptr_ = nullptr;
    ObjectId id_{};
};

template <class T>
class Ref : public RefBase {
public:
    using Target = T;
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { AssignRaw(target); }
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) {
        AssignRaw(other.Get());
    }

    /// The target, or null when unset or destroyed.
    T* Get() const {
        static_assert(std::is_base_of_v<Object, T>, "Ref<T> needs a GameObject or a component type");
        return static_cast<T*>(Raw());
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
};

}  // namespace gw
