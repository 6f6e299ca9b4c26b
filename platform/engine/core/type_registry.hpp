#pragma once

#include "platform/engine/core/type_info.hpp"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class DataAsset;

// Types by registered name, so scene files can name the components and data assets they create.
// Register explicitly at start-up (static libraries drop unused self-registering files).
class TypeRegistry {
public:
    // Names T; registering the same type again renames it, another type under a taken name fails.
    template <class T>
    TypeInfo& Register(std::string name) {
        return Add(TypeInfoOf<T>(), std::move(name));
    }
    const TypeInfo* Find(std::string_view name) const;
    std::vector<const TypeInfo*> All() const;

private:
    TypeInfo& Add(TypeInfo& info, std::string name);

    std::unordered_map<std::string, TypeInfo*> _byName;
};

// The process-wide registries of component and data-asset types.
TypeRegistry& ComponentRegistry();
TypeRegistry& AssetRegistry();

} // namespace engine
