/*
 * Keeps the text and focus of a text box and mirrors both into its label and placeholder. Typing
 * and deleting build a new string for SetText, which limits and stores it, refreshes the display
 * and then notifies. The shared s_focused names the field being edited, so activating one field
 * first ends the edit of another.
 */
#include "platform/engine/ui/input_field.hpp"

namespace engine {
namespace {

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte length of the first `count` UTF-8 characters of `text`.
std::size_t PrefixBytes(std::string_view text, int count) {
    std::size_t i = 0;
    for (int seen = 0; i < text.size(); ++i) {
        // Stops at the lead byte of the character after the last one wanted, so no character is
        // split. For "aéb" and a count of 2 it stops at byte 3.
        if (!IsContinuationByte(text[i]) && seen++ == count) {
            break;
        }
    }
    return i;
}

} // namespace

std::string InputField::Limited(std::string_view text) const {
    return std::string(characterLimit > 0 ? text.substr(0, PrefixBytes(text, characterLimit)) : text);
}

void InputField::ShowText() {
    if (textComponent) {
        textComponent->richText = false; // what is typed shows as typed, tags too
        textComponent->text = _focused ? _text + CARET : _text;
    }
    if (placeholder) {
        placeholder->SetEnabled(_text.empty() && !_focused); // the caret alone while typing starts
    }
}

void InputField::SetText(std::string_view text) {
    std::string limited = Limited(text);
    // Compared after the cut, so typing into a full field raises no onValueChanged.
    if (limited == _text) {
        return;
    }
    _text = std::move(limited);
    ShowText();
    onValueChanged.Invoke(_text);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    _text = Limited(text);
    ShowText();
}

void InputField::ActivateInputField() {
    if (_focused || !isActiveAndEnabled() || !IsInteractable()) {
        return;
    }
    if (InputField* other = Focused()) {
        other->DeactivateInputField();
    }
    _focused = true;
    s_focused = this;
    ShowText();
}

void InputField::DeactivateInputField() {
    if (!_focused) {
        return;
    }
    // Cleared before onEndEdit runs, so a callback that deactivates the field again returns at
    // once.
    _focused = false;
    if (s_focused == this) {
        s_focused = nullptr;
    }
    ShowText();
    onEndEdit.Invoke(_text);
}

void InputField::TypeText(std::string_view typed) {
    if (_focused && IsInteractable()) {
        SetText(_text + std::string(typed));
    }
}

void InputField::DeleteBackward() {
    if (!_focused || !IsInteractable() || _text.empty()) {
        return;
    }
    std::size_t cut = _text.size() - 1;
    // Steps back to the lead byte, so deleting "é" removes both of its bytes.
    while (cut > 0 && IsContinuationByte(_text[cut])) {
        --cut;
    }
    SetText(std::string_view(_text).substr(0, cut));
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

} // namespace engine
