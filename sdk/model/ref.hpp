#pragma once

#include <memory_resource>
#include <new>
#include <utility>

namespace bw {

// A nullable nested record with value semantics. The storage comes from a memory resource so that a decoded
// list can keep all of its nested records in one arena; a copy always lives on the default resource, so a
// copy taken out of a list outlives the list.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(const T& value) { Emplace(value); }
    Ref(T&& value) { Emplace(std::move(value)); }
    Ref(const Ref& other) {
        if (other._value != nullptr) {
            Emplace(*other._value);
        }
    }
    Ref(Ref&& other) noexcept : _value(std::exchange(other._value, nullptr)), _resource(other._resource) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            Ref copy(other);
            Swap(copy);
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        Ref moved(std::move(other));
        Swap(moved);
        return *this;
    }
    ~Ref() { Reset(); }

    // Replaces the value with a new one built from args in the given resource.
    template <class... Args>
    T& EmplaceIn(std::pmr::memory_resource* resource, Args&&... args) {
        Reset();
        void* memory = resource->allocate(sizeof(T), alignof(T));
        try {
            _value = ::new (memory) T(std::forward<Args>(args)...);
        } catch (...) {
            resource->deallocate(memory, sizeof(T), alignof(T));
            throw;
        }
        _resource = resource;
        return *_value;
    }
    template <class... Args>
    T& Emplace(Args&&... args) {
        return EmplaceIn(std::pmr::get_default_resource(), std::forward<Args>(args)...);
    }

    void Reset() noexcept {
        if (_value != nullptr) {
            _value->~T();
            _resource->deallocate(_value, sizeof(T), alignof(T));
            _value = nullptr;
        }
    }

    explicit operator bool() const noexcept { return _value != nullptr; }
    bool HasValue() const noexcept { return _value != nullptr; }
    T& operator*() const noexcept { return *_value; }
    T* operator->() const noexcept { return _value; }
    T* Get() const noexcept { return _value; }

private:
    void Swap(Ref& other) noexcept {
        std::swap(_value, other._value);
        std::swap(_resource, other._resource);
    }

    T* _value = nullptr;
    std::pmr::memory_resource* _resource = nullptr;
};

} // namespace bw
