#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/ui/graphic.hpp"
#include "platform/engine/ui/selectable.hpp"
#include "platform/engine/ui/text.hpp"
#include "platform/engine/ui/ui_event.hpp"

#include <string>
#include <string_view>

namespace engine {

// A one-line text box. A click focuses it; typing changes the text (never beyond characterLimit
// characters, 0 for no limit) and runs onValueChanged; ending the edit (submit, or a press
// elsewhere) runs onEndEdit with the final text. textComponent shows the text as typed, with a caret
// while focused; placeholder shows while the text is empty and the field not focused. One field is
// focused at a time.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    static constexpr const char* CARET = "|";

    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    static constexpr auto Settings = std::tuple_cat(
        Selectable::Settings, MakeSettings(Setting("characterLimit", &InputField::characterLimit),
                                           Setting("textComponent", &InputField::textComponent),
                                           Setting("placeholder", &InputField::placeholder)));
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return _text; }
    // Replaces the text (cut to the limit) and runs onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    bool isFocused() const { return _focused; }
    // The field the keyboard types into, if any.
    static InputField* Focused() { return s_focused.get(); }

    void ActivateInputField();
    // Ends the edit: onEndEdit runs when the field was focused.
    void DeactivateInputField();
    // What a keyboard does while the field is focused.
    void TypeText(std::string_view typed);
    void DeleteBackward();

    void OnPointerClick(PointerEventData& eventData) override;
    void OnDeselect() override { DeactivateInputField(); }

protected:
    void OnEnable() override { ShowText(); }
    void OnDisable() override;

private:
    std::string Limited(std::string_view text) const;
    void ShowText();

    static inline Ref<InputField> s_focused;

    std::string _text;
    bool _focused = false;
};

} // namespace engine
