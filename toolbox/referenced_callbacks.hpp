#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/engine/base/ref.hpp"
#include "toolbox/delegate.hpp"
#include "toolbox/log_helper.hpp"
#include "toolbox/scene_event.hpp"
#include "toolbox/value_text.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bw {

// Owner of a subscription: the engine object that registered it, or none.
using ListenerRef = engine::Ref<const engine::Object>;

// A persistent entry: a scene-authored event and the object that registered it.
template <class E>
struct ReferencedEvent {
    const E* callbacks = nullptr;
    ListenerRef reference;
};

// A runtime entry: the callbacks one owner added, in the order added.
template <class Callback>
struct ReferencedAction {
    ListenerRef reference;
    std::vector<Callback> callbacks;
};

// Written when a callback changes the list that is running it; the rest of that invocation is skipped.
inline constexpr const char* COLLECTION_CHANGED_ERROR =
    "Collection was modified; enumeration operation may not execute.";

namespace detail {

bool IsDestroyedOwner(const ListenerRef& reference);
std::string OwnerName(const ListenerRef& reference);
void LogCollectionChanged(const engine::Object* caller);

// Runtime entries of one callback kind: grouping by owner, removal, and guarded invocation.
template <class Callback>
class RuntimeEntries {
public:
    void Add(Callback callback, const engine::Object* listener, std::uint64_t& version) {
        for (auto& entry : _entries) {
            if (entry.reference == listener) {
                if (entry.reference != nullptr) {
                    entry.callbacks.push_back(std::move(callback));
                    ++version;
                    return;
                }
                break;
            }
        }
        _entries.push_back({ListenerRef(listener), {std::move(callback)}});
        ++version;
    }

    void Remove(const Callback& callback, const engine::Object* listener, std::uint64_t& version) {
        for (auto& entry : _entries) {
            if (entry.reference == listener) {
                for (auto it = entry.callbacks.begin(); it != entry.callbacks.end(); ++it) {
                    if (*it == callback) {
                        entry.callbacks.erase(it);
                        ++version;
                        return;
                    }
                }
                return;
            }
        }
    }

    void RemoveNull(std::uint64_t& version) {
        std::erase_if(_entries, [](const auto& entry) { return entry.reference == nullptr; });
        ++version;
    }

    void Clear(std::uint64_t& version) {
        _entries.clear();
        ++version;
    }

    // Calls every callback in entry order; false when a callback changed the list (the rest is skipped).
    // Entries of destroyed owners are skipped: their objects are never called.
    template <class... Args>
    bool Invoke(const engine::Object* caller, bool log, const std::optional<std::string>& paramText,
                const std::uint64_t& version, Args&... args) const {
        const std::uint64_t expected = version;
        for (std::size_t e = 0; e < _entries.size(); ++e) {
            if (IsDestroyedOwner(_entries[e].reference)) {
                continue;
            }
            if (log) {
                LogEntry(_entries[e], caller, paramText);
            }
            for (std::size_t c = 0; c < _entries[e].callbacks.size(); ++c) {
                const Callback callback = _entries[e].callbacks[c]; // survives the list growing under it
                callback(args...);
                if (version != expected) {
                    LogCollectionChanged(caller);
                    return false;
                }
            }
        }
        return true;
    }

    const std::vector<ReferencedAction<Callback>>& entries() const { return _entries; }

private:
    static void LogEntry(const ReferencedAction<Callback>& entry, const engine::Object* caller,
                         const std::optional<std::string>& paramText) {
        const std::string header =
            LogHelper::HeaderStr(caller ? ObjectName(*caller) : std::string(), OwnerName(entry.reference));
        for (const auto& callback : entry.callbacks) {
            LogHelper::LogMethodCall(callback.owner(), callback.targetClassName(), header,
                                     callback.methodName(), paramText);
        }
    }

    std::vector<ReferencedAction<Callback>> _entries;
};

} // namespace detail

// Persistent entries (scene events of type E) and plain runtime entries (parameterless callbacks grouped by
// owner). Changing a list from inside one of its own callbacks stops that invocation with an error.
template <class E>
class ReferencedCallbacksBase {
public:
    // A parameterless callback as a runtime entry of `listener`: joins the listener's entry when it has one.
    void Add(Action callback, const engine::Object* listener) {
        _runtime.Add(std::move(callback), listener, _version);
    }
    // Removes the first equal callback from the first entry of `listener`; the entry itself stays.
    void Remove(const Action& callback, const engine::Object* listener) {
        _runtime.Remove(callback, listener, _version);
    }

    void Add(const ReferencedEvent<E>& refAction) {
        _persistent.push_back(refAction);
        ++_version;
    }
    // Removes the first persistent entry of the same listener; the events are not compared.
    void Remove(const ReferencedEvent<E>& refAction) {
        for (auto it = _persistent.begin(); it != _persistent.end(); ++it) {
            if (it->reference == refAction.reference) {
                _persistent.erase(it);
                ++_version;
                return;
            }
        }
    }
    void RemoveAll(const std::function<bool(const ReferencedEvent<E>&)>& match) {
        for (std::size_t i = _persistent.size(); i-- > 0;) {
            if (match(_persistent[i])) {
                _persistent.erase(_persistent.begin() + static_cast<std::ptrdiff_t>(i));
                ++_version;
            }
        }
    }
    void RemoveNullPersistent() {
        std::erase_if(_persistent, [](const auto& entry) { return entry.reference == nullptr; });
        ++_version;
    }
    void RemoveNullRuntime() { _runtime.RemoveNull(_version); }

    const std::vector<ReferencedEvent<E>>& persistentListeners() const { return _persistent; }
    const std::vector<ReferencedAction<Action>>& runtimeListeners() const { return _runtime.entries(); }

protected:
    template <class... Args>
    bool InvokePersistent(const engine::Object* caller, Args&... args) const {
        const std::uint64_t expected = _version;
        for (std::size_t i = 0; i < _persistent.size(); ++i) {
            if (detail::IsDestroyedOwner(_persistent[i].reference) || _persistent[i].callbacks == nullptr) {
                continue;
            }
            _persistent[i].callbacks->Invoke(args...);
            if (_version != expected) {
                detail::LogCollectionChanged(caller);
                return false;
            }
        }
        return true;
    }
    bool InvokeRuntime(const engine::Object* caller, bool log) const {
        static const std::optional<std::string> noParam;
        return _runtime.Invoke(caller, log, noParam, _version);
    }
    void ClearRuntime() { _runtime.Clear(_version); }

    std::uint64_t _version = 0;

private:
    std::vector<ReferencedEvent<E>> _persistent;
    detail::RuntimeEntries<Action> _runtime;
};

template <class T = void>
class ReferencedCallbacks;

// The parameterless list of events and state enter/exit lists.
template <>
class ReferencedCallbacks<void> : public ReferencedCallbacksBase<SceneEvent<>> {
public:
    using ReferencedCallbacksBase::Add;
    using ReferencedCallbacksBase::Remove;

    void Add(const SceneEvent<>& uEvent, const engine::Object* listener) {
        Add({&uEvent, ListenerRef(listener)});
    }
    void Remove(const SceneEvent<>& uEvent, const engine::Object* listener) {
        Remove({&uEvent, ListenerRef(listener)});
    }

    // Persistent entries, then the runtime entries.
    void Invoke(const engine::Object* caller, bool logListeners) const {
        if (InvokePersistent(caller)) {
            InvokeRuntime(caller, logListeners);
        }
    }
};

// The change list of a variable and the list of a valued event: persistent, typed runtime, then plain
// runtime entries.
template <class T>
class ReferencedCallbacks : public ReferencedCallbacksBase<SceneEvent<T>> {
    using Base = ReferencedCallbacksBase<SceneEvent<T>>;

public:
    using Base::Add;
    using Base::Remove;

    void Add(ActionOf<T> callback, const engine::Object* listener) {
        _typed.Add(std::move(callback), listener, this->_version);
    }
    void Remove(const ActionOf<T>& callback, const engine::Object* listener) {
        _typed.Remove(callback, listener, this->_version);
    }
    void RemoveRuntimeEvents() {
        _typed.Clear(this->_version);
        this->ClearRuntime();
    }
    void RemoveNullLoadedRuntime() { _typed.RemoveNull(this->_version); }

    void Invoke(const engine::Object* caller, T param, bool logListeners) const {
        if (!this->InvokePersistent(caller, param)) {
            return;
        }
        const std::optional<std::string> paramText =
            logListeners ? std::optional<std::string>(ValueText(param)) : std::nullopt;
        if (_typed.Invoke(caller, logListeners, paramText, this->_version, param)) {
            this->InvokeRuntime(caller, logListeners);
        }
    }

    const std::vector<ReferencedAction<ActionOf<T>>>& runtimeLoadedListeners() const {
        return _typed.entries();
    }

private:
    detail::RuntimeEntries<ActionOf<T>> _typed;
};

} // namespace bw
