#pragma once

#include "platform/engine/base/object.hpp"

#include <concepts>
#include <cstddef>

namespace engine {

// A reference to an engine object that reads as none (compares equal to nullptr) once the object is
// destroyed. Hold these instead of raw pointers to anything whose lifetime you do not own.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object), _id(object ? IdOf(object) : ObjectId{}) {}
    Ref(T& object) : Ref(&object) {}
    template <class U>
    requires std::derived_from<U, T> Ref(const Ref<U>& other)
        : _object(other.get()), _id(_object ? IdOf(_object) : ObjectId{}) {}

    T* get() const { return Object::IsAlive(_id) ? _object : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    ObjectId id() const { return _id; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    static ObjectId IdOf(const T* object) { return static_cast<const Object*>(object)->id(); }

    T* _object = nullptr;
    ObjectId _id;
};

} // namespace engine
