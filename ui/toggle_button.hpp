/*
 * Ties a referenced bool variable to two images and two event lists. IsOn reads the variable at
 * each call, so the component holds no copy of the state that could drift from it. Settings binds
 * fields to text names, and EnumEntries supplies the names for Change.
 */
#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/ui/image.hpp"
#include "toolbox/scene_event.hpp"
#include "toolbox/typed_vars.hpp"

#include <array>

namespace bw {

// A switch bound to a bool variable: a click flips the variable; every change shows the on or off sprite
// and/or colour and runs the on or off events.
class ToggleButton : public engine::Component {
public:
    // The values are separate bits: Both is 2 + 4 = 6, so a bit test for Color or for Sprite also
    // matches Both.
    enum class Change { Color = 2, Sprite = 4, Both = 6 };

    engine::Ref<BoolVar> value;
    Change changingType = Change::Both;
    engine::Ref<engine::Image> changingColorImage;
    engine::Ref<engine::Image> changingSpriteImage;
    engine::SpritePtr onSprite;
    engine::Color onColor = engine::Color::white();
    engine::SpritePtr offSprite;
    engine::Color offColor = engine::Color::white();
    SceneEvent<> onEvents;
    SceneEvent<> offEvents;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("value", &ToggleButton::value),
                             engine::Setting("changingType", &ToggleButton::changingType),
                             engine::Setting("changingColorImage", &ToggleButton::changingColorImage),
                             engine::Setting("changingSpriteImage", &ToggleButton::changingSpriteImage),
                             engine::Setting("onSprite", &ToggleButton::onSprite),
                             engine::Setting("onColor", &ToggleButton::onColor),
                             engine::Setting("offSprite", &ToggleButton::offSprite),
                             engine::Setting("offColor", &ToggleButton::offColor));

    void OnClick();
    void OnValueChange();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // An unset variable counts as off; the null test must come first, because v() is called
    // through the reference.
    bool IsOn() const { return value && value->v(); }
    void Apply();
};

// The unnamed parameter only selects the overload by type. A new Change value needs its own row
// here and a larger array size.
constexpr std::array<engine::EnumEntry<ToggleButton::Change>, 3> EnumEntries(ToggleButton::Change) {
    return {{{ToggleButton::Change::Color, "Color"},
             {ToggleButton::Change::Sprite, "Sprite"},
             {ToggleButton::Change::Both, "Both"}}};
}

} // namespace bw
