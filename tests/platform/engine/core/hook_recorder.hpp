#pragma once

#include "platform/engine/core/component.hpp"

#include <functional>
#include <string>
#include <vector>

// A component that writes "<label>.<Hook>" to a shared journal for every hook the engine calls, and can run
// extra code from its Update (to act in the middle of a frame).
class HookRecorder : public engine::Component {
public:
    HookRecorder(std::vector<std::string>& journal, std::string label)
        : _journal(&journal), _label(std::move(label)) {}

    std::function<void()> onUpdate;
    std::function<void()> onEnable;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override {
        Write("OnEnable");
        if (onEnable) {
            onEnable();
        }
    }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override {
        Write("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override { Write("OnDestroy"); }

private:
    void Write(const char* hook) { _journal->push_back(_label + "." + hook); }

    std::vector<std::string>* _journal;
    std::string _label;
};
