#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// Shows an element on the play tab and before a level, hides it on the other tabs and after the end screen.
class GameElementActivator : public engine::Component {
public:
    engine::Ref<engine::GameObject> elements;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("elements", &GameElementActivator::elements));

    void ActivateElements();
    void DeactivateElements();

protected:
    void Start() override;
};

} // namespace bw
