/*
 * Keeps a label in step with a variable: Start finds the label, subscribes if asked and fills in
 * the text once, and SetText rebuilds the whole string on each call.
 */
#include "toolbox/variable_text_listener.hpp"

#include "platform/engine/core/game_object.hpp"
#include "toolbox/so_var.hpp"

namespace bw {

ISOVariable* VariableTextListener::Variable() const {
    // Gives null for an asset that is not an ISOVariable, so callers must test the result.
    return dynamic_cast<ISOVariable*>(variable.get());
}

void VariableTextListener::Start() {
    // Must precede SetText, which does nothing without a label.
    _textLabel = GetComponent<engine::Text>();
    if (ISOVariable* followed = Variable(); followed != nullptr && autoUpdateOnChange) {
        followed->AddOnChange(Action::Bind<&VariableTextListener::SetText>(this));
    }
    SetText();
}

void VariableTextListener::SetText() {
    ISOVariable* followed = Variable();
    if (_textLabel == nullptr || followed == nullptr) {
        return;
    }
    _textLabel->text = prefix + followed->ToString() + suffix;
}

} // namespace bw
