#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/typed_vars.hpp"

namespace bw {

// Applies the player's stored haptics choice on its first frame and on every change.
class VibrationSetter : public engine::Component {
public:
    engine::Ref<BoolVar> isHapticVar;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("isHapticVar", &VibrationSetter::isHapticVar));

    void OnHapticChange();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override { OnHapticChange(); }
};

} // namespace bw
