/*
 * Builds the text forms of values. Plain floats and doubles go through ShortestText and vector
 * components through Fixed2, while an object's text joins ObjectName with FullTypeName.
 */
#include "toolbox/value_text.hpp"

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/core/type_info.hpp"

#include <charconv>
#include <cstdio>

namespace bw {

namespace {

template <class F>
std::string ShortestText(F value) {
    // The shortest form of a double takes at most 24 characters, so 64 leave ample room and the
    // error code needs no check. 0.1f gives "0.1" and 1.0f gives "1".
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Fixed2(float value) {
    char buffer[32];
    // 2.5 becomes "2.50". Unlike to_chars, snprintf takes its decimal separator from the C locale.
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

} // namespace

std::string ValueText(bool value) {
    return value ? "True" : "False";
}
std::string ValueText(int value) {
    return std::to_string(value);
}
std::string ValueText(float value) {
    return ShortestText(value);
}
std::string ValueText(double value) {
    return ShortestText(value);
}
std::string ValueText(std::string_view value) {
    return std::string(value);
}

std::string ValueText(const engine::Vector2& value) {
    return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ")";
}

std::string ValueText(const engine::Vector3& value) {
    return "(" + Fixed2(value.x) + ", " + Fixed2(value.y) + ", " + Fixed2(value.z) + ")";
}

std::string ValueText(const engine::Object* object) {
    // Null must be handled first, because both calls below dereference the pointer. `typeid` then
    // gives the object's runtime class, not engine::Object.
    if (object == nullptr) {
        return "null";
    }
    return ObjectName(*object) + " (" + FullTypeName(typeid(*object)) + ")";
}

std::string ObjectName(const engine::Object& object) {
    // A failed pointer cast gives null and falls through to the next test, so the object's own
    // name is used only when neither cast matches.
    if (const auto* component = dynamic_cast<const engine::Component*>(&object)) {
        return component->gameObject().name;
    }
    if (const auto* transform = dynamic_cast<const engine::Transform*>(&object)) {
        return transform->gameObject().name;
    }
    return object.name;
}

std::string FullTypeName(const std::type_info& type) {
    return engine::detail::ReadableTypeName(type);
}

std::string WithoutNamespace(std::string_view fullTypeName) {
    const auto templateStart = fullTypeName.find('<');
    // Searching backwards from the first '<' ignores namespaces inside template arguments:
    // "bw::Box<bw::Item>" becomes "Box<bw::Item>". Without a '<' the position is npos and the
    // whole name is searched.
    const auto scope = fullTypeName.rfind("::", templateStart);
    return std::string(scope == std::string_view::npos ? fullTypeName : fullTypeName.substr(scope + 2));
}

} // namespace bw
