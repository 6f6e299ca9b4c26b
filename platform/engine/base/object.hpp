#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Identifies an object for as long as it lives. The generation changes when the object is destroyed, so an
// old id never names a newer object that reuses its slot.
struct ObjectId {
    std::uint32_t index = 0; // 0 is "no object"
    std::uint32_t generation = 0;

    friend bool operator==(ObjectId, ObjectId) = default;
};

// Base of everything with a name and a lifetime the engine tracks: game objects, transforms, components and
// data assets. Copies get a fresh id (they are new objects) but keep the name.
class Object {
public:
    std::string name;

    Object();
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId id() const { return _id; }

    // The live object with this id, or nullptr once it is destroyed.
    static Object* Resolve(ObjectId id);
    static bool IsAlive(ObjectId id);

private:
    ObjectId _id;
};

} // namespace engine
