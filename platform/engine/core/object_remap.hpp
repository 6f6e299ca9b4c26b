#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/base/ref.hpp"

#include <unordered_map>

namespace engine {

// Source -> copy table of one Instantiate call. References to objects inside the copied tree map to their
// copies; references to anything else stay as they are.
class ObjectRemap {
public:
    void Add(const Object& source, Object& copy) { _copies[&source] = &copy; }

    template <class T>
    T* operator()(T* source) const {
        if (source == nullptr) {
            return nullptr;
        }
        auto found = _copies.find(static_cast<const Object*>(source));
        return found == _copies.end() ? source : dynamic_cast<T*>(found->second);
    }
    template <class T>
    Ref<T> operator()(const Ref<T>& source) const {
        return Ref<T>((*this)(source.get()));
    }
    // Rewrites a reference in place.
    template <class T>
    void Apply(T*& reference) const {
        reference = (*this)(reference);
    }
    template <class T>
    void Apply(Ref<T>& reference) const {
        reference = (*this)(reference);
    }

private:
    std::unordered_map<const Object*, Object*> _copies;
};

} // namespace engine
