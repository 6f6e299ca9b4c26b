#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>

namespace engine {

class Object;

// The settings of a type (setting name -> member), defined by the scene loader; it drives loading from
// scene files, copying and debug dumps. Empty until a type registers one.
struct SettingsTable;

// What the engine knows about a component or data-asset type: the name it is registered under, how to make
// one and how to copy one. Every type used with AddComponent gets one; registering adds the name (and,
// later, settings) to it.
struct TypeInfo {
    std::string name; // registered name, or the compiler's type name until registered
    std::type_index type;
    std::unique_ptr<Object> (*create)() = nullptr;                   // nullptr: not default-constructible
    std::unique_ptr<Object> (*copy)(const Object& source) = nullptr; // nullptr: not copyable
    std::shared_ptr<const SettingsTable> settings;
    bool registered = false;
    // For component types, which of Start and the per-step hooks the type may override (see
    // Component::OverriddenHooks). All set until the component machinery has looked at the type, which
    // keeps every hook called.
    std::uint8_t frameHooks = 0xFF;
};

namespace detail {
std::string ReadableTypeName(const std::type_info& type);
}

// The one TypeInfo of T, created on first use.
template <class T>
TypeInfo& TypeInfoOf() {
    static TypeInfo info = [] {
        TypeInfo made{detail::ReadableTypeName(typeid(T)),
                      std::type_index(typeid(T)),
                      nullptr,
                      nullptr,
                      nullptr,
                      false,
                      0xFF};
        if constexpr (std::is_default_constructible_v<T>) {
            made.create = []() -> std::unique_ptr<Object> { return std::make_unique<T>(); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            made.copy = [](const Object& source) -> std::unique_ptr<Object> {
                return std::make_unique<T>(static_cast<const T&>(source));
            };
        }
        return made;
    }();
    return info;
}

} // namespace engine
