#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {
class Object;
}

namespace bw {

// The formats of the callback log lines written while callback lists run.
struct LogHelper {
    static std::string HeaderStr(std::string_view soName, std::string_view refName);
    static std::string MethodStr(std::string_view typeName, std::string_view methodName);
    static std::string LP(std::string_view p);
    static std::string P(std::string_view p);
    // One log line: header + MethodStr(typeName, methodName) + P(LP(t)) when t is given, else "()".
    static void LogMethodCall(const engine::Object* target, std::string_view typeName,
                              std::string_view header, std::string_view methodName,
                              const std::optional<std::string>& t);
};

// Class name of an engine object without namespace, and "Class [<color=cyan>name</color>]".
std::string ClassNameOf(const engine::Object& object);
std::string TypeAndNameToString(const engine::Object& object);
// The value's text with everything from its last "(" replaced by "(" + className + ")".
std::string ToStringWithNoNamespace(std::string_view valueText, std::string_view className);

} // namespace bw
