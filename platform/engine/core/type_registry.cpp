/*
 * Turns C++ types into short readable names and maps registered names back to their type records.
 * Register passes through Add, which keeps the record and the name table in agreement; Find and
 * All read that table. The component and asset registries keep separate tables, so a name taken in
 * one stays free in the other.
 */
#include "platform/engine/core/type_registry.hpp"

#include "platform/engine/base/log.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace engine {

std::string detail::ReadableTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence the free deleter; when demangling
    // fails, the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "bw::PlayerStackController" reads as "PlayerStackController", the name scene files use.
    const std::size_t scope = name.rfind("::");
    return scope == std::string::npos ? name : name.substr(scope + 2);
}

TypeInfo& TypeRegistry::Add(TypeInfo& info, std::string name) {
    auto taken = _byName.find(name);
    if (taken != _byName.end() && taken->second != &info) {
        Log::Error("Type name '" + name + "' is already registered for another type");
        return info;
    }
    // A type renamed from "Door" to "Gate" loses its "Door" entry, so each type has at most one
    // entry per registry.
    if (info.registered && info.name != name) {
        _byName.erase(info.name);
    }
    info.name = name;
    info.registered = true;
    _byName[std::move(name)] = &info;
    return info;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
    std::vector<const TypeInfo*> all;
    all.reserve(_byName.size());
    for (const auto& [name, info] : _byName) {
        all.push_back(info);
    }
    return all;
}

TypeRegistry& ComponentRegistry() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry& AssetRegistry() {
    static TypeRegistry registry;
    return registry;
}

} // namespace engine
