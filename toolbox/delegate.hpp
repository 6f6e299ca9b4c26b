#pragma once

#include "platform/engine/base/object.hpp"
#include "toolbox/value_text.hpp"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

namespace bw {

namespace detail {

// "Class::Method" of a member-function pointer given as a template argument, read from the compiler's
// signature text so that log lines can name the method a callback calls.
template <auto Method>
constexpr std::string_view QualifiedMethodName() {
    constexpr std::string_view signature = __PRETTY_FUNCTION__;
    constexpr std::string_view marker = "Method = &";
    constexpr auto start = signature.find(marker) + marker.size();
    constexpr auto end = signature.find_first_of(";]", start);
    return signature.substr(start, end - start);
}

template <auto Method>
constexpr std::string_view MethodName() {
    constexpr std::string_view qualified = QualifiedMethodName<Method>();
    return qualified.substr(qualified.rfind("::") + 2);
}

std::uintptr_t NextCallableKey();

} // namespace detail

// A callback with an identity: two delegates of the same method on the same object compare equal (so
// callers can remove what they added), a wrapped callable equals only its own copies. Copying never
// allocates, so invoking lists of them is allocation-free.
template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;

    // A wrapped callable (lambda, functor); `owner` is the engine object it belongs to, if any.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Delegate> &&
             std::is_invocable_r_v<R, F&, Args...>) explicit Delegate(F callable,
                                                                      const engine::Object* owner = nullptr,
                                                                      std::string_view methodName = "Invoke")
        : _callable(std::make_shared<Callable>(std::move(callable))), _key(detail::NextCallableKey()),
          _owner(owner), _methodName(methodName) {}

    // A member function of an object. Its owner is the object when it is an engine object.
    template <auto Method, class C>
    static Delegate Bind(C* object) {
        Delegate made;
        made._target = object;
        made._trampoline = &Trampoline<Method, C>;
        made._key = reinterpret_cast<std::uintptr_t>(&Trampoline<Method, C>);
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            made._owner = object;
        } else {
            made._boundToNonEngineObject = true;
        }
        made._methodName = detail::MethodName<Method>();
        return made;
    }

    // A free function: it has no owner.
    static Delegate Function(R (*function)(Args...), std::string_view methodName = "Invoke") {
        Delegate made;
        made._target = reinterpret_cast<void*>(function);
        made._trampoline = &FreeTrampoline;
        made._key = reinterpret_cast<std::uintptr_t>(function);
        made._methodName = methodName;
        return made;
    }

    R operator()(Args... args) const {
        if (_trampoline != nullptr) {
            return _trampoline(_target, std::forward<Args>(args)...);
        }
        return (*_callable)(std::forward<Args>(args)...);
    }

    explicit operator bool() const { return _trampoline != nullptr || _callable != nullptr; }

    // The engine object the callback is bound to, or nullptr.
    const engine::Object* owner() const { return _owner; }
    // Bound to an object that is not an engine object (cannot serve as a subscription owner).
    bool boundToNonEngineObject() const { return _boundToNonEngineObject; }
    std::string_view methodName() const { return _methodName; }
    // Class name of the bound object without namespace, for log lines.
    std::string targetClassName() const {
        if (_owner != nullptr) {
            return WithoutNamespace(FullTypeName(typeid(*_owner)));
        }
        return _callable ? "<callback>" : "<function>";
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._key == b._key && a._target == b._target;
    }

private:
    using Callable = std::function<R(Args...)>;
    using TrampolineFn = R (*)(void*, Args...);

    template <auto Method, class C>
    static R Trampoline(void* target, Args... args) {
        return (static_cast<C*>(target)->*Method)(std::forward<Args>(args)...);
    }
    static R FreeTrampoline(void* target, Args... args) {
        return reinterpret_cast<R (*)(Args...)>(target)(std::forward<Args>(args)...);
    }

    std::shared_ptr<const Callable> _callable;
    void* _target = nullptr;
    TrampolineFn _trampoline = nullptr;
    std::uintptr_t _key = 0;
    const engine::Object* _owner = nullptr;
    bool _boundToNonEngineObject = false;
    std::string_view _methodName;
};

using Action = Delegate<void()>;
template <class T>
using ActionOf = Delegate<void(T)>;

} // namespace bw
