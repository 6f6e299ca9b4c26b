#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/pointer_events.hpp"
#include "platform/engine/ui/sprite_sheet.hpp"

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
// interactable and every canvas group above it allows interaction. While pressed it tints its target
// graphic (ColorTint) or shows pressedSprite on its target image (SpriteSwap).
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint, SpriteSwap };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    SpritePtr pressedSprite;
    Ref<Graphic> targetGraphic; // the graphic on the same object when not set
    static constexpr auto Settings = MakeSettings(
        Setting("interactable", &Selectable::interactable), Setting("transition", &Selectable::transition),
        Setting("colors", &Selectable::colors), Setting("pressedSprite", &Selectable::pressedSprite),
        Setting("targetGraphic", &Selectable::targetGraphic));

    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // The tint the target graphic is drawn with in the current state (white but for ColorTint).
    Color TransitionColor() const;

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override { SetPressed(false); }
    void RemapReferences(const ObjectRemap& remap) override;

private:
    void SetPressed(bool pressed);

    bool _pressed = false;
};

constexpr std::array<EnumEntry<Selectable::Transition>, 3> EnumEntries(Selectable::Transition) {
    return {{{Selectable::Transition::None, "None"},
             {Selectable::Transition::ColorTint, "ColorTint"},
             {Selectable::Transition::SpriteSwap, "SpriteSwap"}}};
}

} // namespace engine
