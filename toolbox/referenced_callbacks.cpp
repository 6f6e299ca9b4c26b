/*
 * Owner checks and error logging shared by the callback lists.
 */
#include "toolbox/referenced_callbacks.hpp"

namespace bw::detail {

bool IsDestroyedOwner(const ListenerRef& reference) {
    // Index 0 marks a reference without an owner, so ownerless entries still run.
    return reference.id().index != 0 && reference == nullptr;
}

std::string OwnerName(const ListenerRef& reference) {
    const engine::Object* owner = reference.get();
    return owner ? ObjectName(*owner) : "null";
}

void LogCollectionChanged(const engine::Object* caller) {
    engine::Log::Error(COLLECTION_CHANGED_ERROR, caller);
}

} // namespace bw::detail
