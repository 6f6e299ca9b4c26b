#include "platform/engine/base/object.hpp"

#include <vector>

namespace engine {
namespace {

// Slot table behind ObjectId: a slot's generation moves on when its object dies.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots{Slot{}}; // slot 0 stays empty: index 0 means "no object"
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
    return table;
}

ObjectId Claim(Object* object) {
    SlotTable& table = Table();
    std::uint32_t index = 0;
    if (!table.free.empty()) {
        index = table.free.back();
        table.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(table.slots.size());
        table.slots.emplace_back();
    }
    table.slots[index].object = object;
    return ObjectId{index, table.slots[index].generation};
}

} // namespace

Object::Object() : _id(Claim(this)) {}

Object::Object(const Object& other) : name(other.name), _id(Claim(this)) {}

Object::~Object() {
    SlotTable& table = Table();
    Slot& slot = table.slots[_id.index];
    slot.object = nullptr;
    ++slot.generation;
    table.free.push_back(_id.index);
}

Object* Object::Resolve(ObjectId id) {
    return IsAlive(id) ? Table().slots[id.index].object : nullptr;
}

bool Object::IsAlive(ObjectId id) {
    const SlotTable& table = Table();
    return id.index != 0 && id.index < table.slots.size() &&
           table.slots[id.index].generation == id.generation;
}

} // namespace engine
