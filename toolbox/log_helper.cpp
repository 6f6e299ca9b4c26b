/*
 * Builds the text of callback log lines and the display names of engine objects, and hands out
 * unique callable keys. LogMethodCall joins the small format helpers into one line; its header
 * comes ready-made, so a caller can reuse it for several callbacks of one entry.
 */
#include "toolbox/log_helper.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/base/object.hpp"
#include "toolbox/delegate.hpp"

#include <atomic>

namespace bw {

namespace detail {

std::uintptr_t NextCallableKey() {
    // Odd keys never collide with the (aligned) addresses used as keys of bound methods.
    static std::atomic<std::uintptr_t> s_next{1};
    // Stepping by 2 from 1 yields 1, 3, 5 and so on; relaxed order is enough because only
    // uniqueness matters.
    return s_next.fetch_add(2, std::memory_order_relaxed);
}

} // namespace detail

std::string LogHelper::HeaderStr(std::string_view soName, std::string_view refName) {
    return "[<color=cyan>" + std::string(soName) + "</color>] callback from <b>" + std::string(refName) +
           "</b> ";
}

std::string LogHelper::MethodStr(std::string_view typeName, std::string_view methodName) {
    return " ~> " + std::string(typeName) + "." + std::string(methodName);
}

std::string LogHelper::LP(std::string_view p) {
    return std::string(p) + " [\u221e]";
}

std::string LogHelper::P(std::string_view p) {
    return "(<color=yellow>" + std::string(p) + "</color>)";
}

void LogHelper::LogMethodCall(const engine::Object* target, std::string_view typeName,
                              std::string_view header, std::string_view methodName,
                              const std::optional<std::string>& t) {
    // An empty but present t still goes through P and LP; only an absent one gives "()".
    std::string line = std::string(header) + MethodStr(typeName, methodName) + (t ? P(LP(*t)) : "()");
    engine::Log::Message(line, target);
}

std::string ClassNameOf(const engine::Object& object) {
    return WithoutNamespace(FullTypeName(typeid(object)));
}

std::string TypeAndNameToString(const engine::Object& object) {
    return ClassNameOf(object) + " [<color=cyan>" + ObjectName(object) + "</color>]";
}

std::string ToStringWithNoNamespace(std::string_view valueText, std::string_view className) {
    // The last bracket is taken so that earlier ones survive: "Box (2) (ns.Foo)" with class Foo
    // gives "Box (2) (Foo)".
    const auto open = valueText.rfind('(');
    if (open == std::string_view::npos) {
        return std::string(valueText);
    }
    return std::string(valueText.substr(0, open)) + "(" + std::string(className) + ")";
}

} // namespace bw
