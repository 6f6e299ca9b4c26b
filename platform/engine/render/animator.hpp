#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/animator_controller.hpp"

#include <array>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// An animation controller's parameters: triggers (set until consumed or reset) and bools, by identifier.
// A trigger that has a clip in `controller` is consumed by playing it (a new clip cuts the one playing);
// the latest calls are recorded, in place, so tests can see what the game asked for. A consumed trigger
// is not stored, so a fresh pickup plays its clip from the tween pools without allocating.
class Animator : public Component {
public:
    enum class CallKind { SetTrigger, ResetTrigger, SetBool, Rebind };
    struct Call {
        CallKind kind;
        int id = 0; // parameter identifier (0 for Rebind)
        bool value = false;
    };

    Ref<AnimatorController> controller;

    // The identifier of a parameter name; the same name always gives the same number.
    static int StringToHash(std::string_view name);
    // The name behind an identifier that StringToHash made, empty for others.
    static std::string_view HashToString(int id);

    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsTriggerSet(int id) const;
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    bool GetBool(int id) const;
    // Back to the controller's start: every trigger and bool cleared.
    void Rebind();

    // How many calls the animator keeps: the latest, older ones are dropped.
    static constexpr std::size_t CALL_HISTORY = 32;
    // The calls kept, oldest first.
    std::vector<Call> calls() const;
    // The triggers among the calls kept, by name, in order (a test's view of `calls`).
    std::vector<std::string> TriggerNames() const;

    static constexpr auto Settings = MakeSettings(Setting("controller", &Animator::controller));

private:
    void Play(const AnimationClip& clip);
    void Record(const Call& call);

    std::map<int, bool> _triggers;
    std::map<int, bool> _bools;
    std::array<Call, CALL_HISTORY> _calls{}; // a ring: the next call goes to _callCount % CALL_HISTORY
    std::size_t _callCount = 0;
};

} // namespace engine
