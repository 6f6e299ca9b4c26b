#pragma once

#include "platform/engine/base/object.hpp"
#include "platform/engine/base/ref.hpp"
#include "platform/engine/math/math.hpp"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace bw {

// The text form of values in log lines and bindings: shortest round-trip numbers, "True"/"False", vectors
// as "(x, y, z)" with two decimals, objects as "name (full::TypeName)" and "null" for none.
std::string ValueText(bool value);
std::string ValueText(int value);
std::string ValueText(float value);
std::string ValueText(double value);
std::string ValueText(std::string_view value);
std::string ValueText(const engine::Vector2& value);
std::string ValueText(const engine::Vector3& value);
std::string ValueText(const engine::Object* object);

inline std::string ValueText(const std::string& value) {
    return ValueText(std::string_view(value));
}
inline std::string ValueText(const char* value) {
    return ValueText(std::string_view(value));
}
template <class T>
requires std::is_base_of_v<engine::Object, T> std::string ValueText(T* object) {
    return ValueText(static_cast<const engine::Object*>(object));
}
template <class T>
std::string ValueText(const engine::Ref<T>& ref) {
    return ValueText(static_cast<const engine::Object*>(ref.get()));
}
template <class T>
std::string ValueText(const std::vector<T>& list) {
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) {
        text += (i == 0 ? "" : ", ") + ValueText(list[i]);
    }
    return text + "]";
}

// The name an object shows: components and transforms go by their game object's name.
std::string ObjectName(const engine::Object& object);

// "bw::GameStateSO" for a type, and the same without its namespaces ("GameStateSO").
std::string FullTypeName(const std::type_info& type);
std::string WithoutNamespace(std::string_view fullTypeName);

// The full type name of a value: the object's own class for object references.
template <class T>
std::string ValueTypeName(const T& value) {
    if constexpr (std::is_pointer_v<T> &&
                  std::is_base_of_v<engine::Object, std::remove_cvref_t<std::remove_pointer_t<T>>>) {
        return value ? FullTypeName(typeid(*value)) : FullTypeName(typeid(std::remove_pointer_t<T>));
    } else {
        return FullTypeName(typeid(T));
    }
}
template <class T>
std::string ValueTypeName(const engine::Ref<T>& ref) {
    return ref ? FullTypeName(typeid(*ref.get())) : FullTypeName(typeid(T));
}

} // namespace bw
