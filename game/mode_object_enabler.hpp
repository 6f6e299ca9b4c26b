/*
 * Declares a component with one scene object per rarity mode, the object shown at present and an
 * event that reports it. ChangeMode ties them together and may also be called directly.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/scene_event.hpp"

namespace bw {

// Shows the one object of the rarity mode among four and announces it.
class ModeObjectEnabler : public engine::Component {
public:
    engine::Ref<engine::GameObject> practiceObject;
    engine::Ref<engine::GameObject> commonObject;
    engine::Ref<engine::GameObject> limitedObject;
    engine::Ref<engine::GameObject> epicObject;
    // Raised at the end of each ChangeMode, even if the object is the same as before; the argument
    // is null when there is no current object.
    SceneEvent<engine::GameObject*> onChangeValue;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("practiceObject", &ModeObjectEnabler::practiceObject),
                             engine::Setting("commonObject", &ModeObjectEnabler::commonObject),
                             engine::Setting("limitedObject", &ModeObjectEnabler::limitedObject),
                             engine::Setting("epicObject", &ModeObjectEnabler::epicObject));

    // The only object ChangeMode hides, so any other of the four that is active when the scene
    // starts stays visible.
    engine::Ref<engine::GameObject> CurrentObject;

    void ChangeMode(Rarity mode);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
};

} // namespace bw
