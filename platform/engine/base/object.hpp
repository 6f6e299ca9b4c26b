#pragma once

#include <cstdint>
#include <string>
#include <vector>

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
    static Object* Resolve(ObjectId id) { return IsAlive(id) ? s_table->slots[id.index].object : nullptr; }
    // Inline, as every read of a Ref asks it.
    static bool IsAlive(ObjectId id) {
        const SlotTable* table = s_table;
        return id.index != 0 && table != nullptr && id.index < table->slots.size() &&
               table->slots[id.index].generation == id.generation;
    }

private:
    // The slot table behind ObjectId: a slot's generation moves on when its object dies.
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    struct SlotTable {
        std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: index 0 means "no object"
        std::vector<std::uint32_t> free;
    };
    // Made with the first object and never freed, so objects that die at exit still find it.
    static SlotTable* s_table;

    static ObjectId Claim(Object* object);

    ObjectId _id;
};

} // namespace engine
