#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/pointer_events.hpp"

#include <array>

namespace engine {

class Graphic;

// The tints a widget's graphic takes in each of its states.
struct ColorBlock {
    Color normalColor = Color::white();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    static constexpr auto Settings = MakeSettings(Setting("normalColor", &ColorBlock::normalColor),
                                                  Setting("pressedColor", &ColorBlock::pressedColor),
                                                  Setting("disabledColor", &ColorBlock::disabledColor));
};

// Base of the widgets a player operates (buttons, input fields). It takes part only while it is
// interactable and every canvas group above it allows interaction.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic; // the graphic on the same object when not set
    static constexpr auto Settings = MakeSettings(
        Setting("interactable", &Selectable::interactable), Setting("transition", &Selectable::transition),
        Setting("colors", &Selectable::colors), Setting("targetGraphic", &Selectable::targetGraphic));

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // The tint the target graphic is drawn with in the current state.
    Color TransitionColor() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override { _pressed = false; }
    void RemapReferences(const ObjectRemap& remap) override;

private:
    bool _pressed = false;
};

constexpr std::array<EnumEntry<Selectable::Transition>, 2> EnumEntries(Selectable::Transition) {
    return {{{Selectable::Transition::None, "None"}, {Selectable::Transition::ColorTint, "ColorTint"}}};
}

} // namespace engine
