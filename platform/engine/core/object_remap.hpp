#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/base/ref.hpp"

#include <cstdint>
#include <span>

namespace engine {

// Source -> copy table of one Instantiate call. References to objects inside the copied tree map to their
// copies; references to anything else stay as they are.
class ObjectRemap {
public:
    // A source object and the place of its copy.
    struct Entry {
        const Object* source;
        std::uint32_t copy;
    };
    // `entries` sorted by source address; `copies` indexed by Entry::copy.
    ObjectRemap(std::span<const Entry> entries, std::span<Object* const> copies)
        : _entries(entries), _copies(copies) {}

    template <class T>
    T* operator()(T* source) const {
        if (source == nullptr) {
            return nullptr;
        }
        Object* copy = CopyOf(static_cast<const Object*>(source));
        return copy == nullptr ? source : dynamic_cast<T*>(copy);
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
    // nullptr when `source` is not part of the copied tree.
    Object* CopyOf(const Object* source) const;

    std::span<const Entry> _entries;
    std::span<Object* const> _copies;
};

} // namespace engine
