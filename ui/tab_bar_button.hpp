#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "toolbox/game_state_so.hpp"

namespace bw {

// A button of the bottom tab bar: a click asks for its state; its image is lit while that state is current.
class TabBarButton : public engine::Component {
public:
    engine::Ref<GameStateSO> state;
    engine::Color onActiveColor = engine::Color::white();
    engine::Color onInactiveColor = engine::Color::white();

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("state", &TabBarButton::state),
                             engine::Setting("onActiveColor", &TabBarButton::onActiveColor),
                             engine::Setting("onInactiveColor", &TabBarButton::onInactiveColor));

    void UpdateColor();

protected:
    void Start() override;
    void OnDestroy() override;
};

} // namespace bw
