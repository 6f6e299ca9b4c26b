/*
 * Gives each object a slot at construction and retires it at destruction; freed slots are reused,
 * last freed first.
 */
#include "platform/engine/base/object.hpp"

namespace engine {

constinit Object::SlotTable* Object::s_table = nullptr;

ObjectId Object::Claim(Object* object) {
    if (s_table == nullptr) {
        s_table = new SlotTable;
    }
    std::uint32_t index = 0;
    if (!s_table->free.empty()) {
        index = s_table->free.back();
        s_table->free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(s_table->slots.size());
        s_table->slots.emplace_back();
    }
    // Taken only after emplace_back, which may move the slots.
    Slot& slot = s_table->slots[index];
    slot.object = object;
    return ObjectId{index, slot.generation};
}

Object::Object() : _id(Claim(this)) {}

Object::Object(const Object& other) : name(other.name), _id(Claim(this)) {}

Object::~Object() {
    Slot& slot = s_table->slots[_id.index];
    slot.object = nullptr;
    // Outdates old ids: after {3, 1} dies, the slot's next object gets {3, 2}.
    ++slot.generation;
    s_table->free.push_back(_id.index);
}

} // namespace engine
