#pragma once

#include "platform/engine/base/log.hpp"
#include "platform/engine/core/data_asset.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/log_helper.hpp"
#include "toolbox/referenced_callbacks.hpp"
#include "toolbox/value_text.hpp"

#include <string>

namespace bw {

// Lets a component bind to a variable without knowing its type.
class ISOVariable {
public:
    virtual ~ISOVariable() = default;
    virtual void AddOnChange(const Action& callback) = 0;
    virtual void RemoveOnChange(const Action& callback) = 0;
    virtual std::string ToString() const = 0;
};

template <class T>
class IStorable {
public:
    virtual ~IStorable() = default;
    virtual void Save() = 0;
    virtual T Load() = 0;
};

// A shared data asset holding one typed value; every accepted assignment is announced to `onChange`, and
// stored variables are written to the digest-guarded store under the asset's name.
template <class T>
class SOVar : public engine::DataAsset, public ISOVariable, public IStorable<T> {
public:
    T initialValue{};
    bool isConstant = false;
    bool isStored = false;
    bool logOnChange = false;
    bool logListeners = false;
    ReferencedCallbacks<T> onChange;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("initialValue", &SOVar::initialValue),
        engine::Setting("isConstant", &SOVar::isConstant), engine::Setting("isStored", &SOVar::isStored),
        engine::Setting("logOnChange", &SOVar::logOnChange),
        engine::Setting("logListeners", &SOVar::logListeners));

    const T& v() const { return _value; }
    // Assignment: refused for constants; otherwise previous := value, value := ProcessValue(newVal), then
    // save (when stored) and notify. Assigning the current value again still saves and notifies.
    void v(T newVal) {
        if (isConstant) {
            if (logOnChange) {
                engine::Log::Message(TypeAndNameToString(*this) + " is constant and cannot be modified",
                                     this);
            }
            return;
        }
        _previousValue = std::move(_value);
        _value = ProcessValue(std::move(newVal));
        if (isStored) {
            Save();
        }
        OnChange();
    }

    virtual void SetValue(T newVal) { v(std::move(newVal)); }
    const T& InitialValue() const { return initialValue; }
    void InitialValue(T value) { initialValue = std::move(value); }
    const T& PreviousValue() const { return _previousValue; }

    void AddOnChange(const Action& callback) override {
        if (!RejectOwner(callback.boundToNonEngineObject())) {
            onChange.Add(callback, callback.owner());
        }
    }
    void RemoveOnChange(const Action& callback) override { onChange.Remove(callback, callback.owner()); }

    void Save() override {}
    T Load() override { return T{}; }

    std::string ToString() const override {
        std::string text = ValueText(_value);
        const std::string marker = "(" + ValueTypeName(_value) + ")";
        for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker)) {
            text.erase(at, marker.size());
        }
        return text;
    }

protected:
    virtual T ProcessValue(T newVal) { return newVal; }

    // Loading the asset: the stored or the initial value, through the assignment rules. Load() of a
    // storable variant assigns the stored value itself, so a stored variable is assigned, saved and
    // notified twice, and its previous value afterwards is the loaded one.
    void OnEnable() override { v(isStored ? Load() : initialValue); }
    void OnDisable() override { onChange.RemoveRuntimeEvents(); }

    void OnChange() {
        if (logOnChange) {
            engine::Log::Message(TypeAndNameToString(*this) + " has changed to <color=yellow>" +
                                     ShortValueText() + "</color>",
                                 this);
        }
        onChange.Invoke(this, _value, logListeners);
    }

    // The value as written in log lines, with object type names shortened.
    std::string ShortValueText() const {
        return ToStringWithNoNamespace(ValueText(_value), WithoutNamespace(ValueTypeName(_value)));
    }

    void SetRawValue(T value) { _value = std::move(value); }

    T _value{};
    T _previousValue{};

private:
    bool RejectOwner(bool boundToNonEngineObject) const {
        if (boundToNonEngineObject) {
            engine::Log::Error("Invalid cast: a callback's owner must be an engine object", this);
        }
        return boundToNonEngineObject;
    }
};

} // namespace bw
