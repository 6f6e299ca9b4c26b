/*
 * Caches the label, subscribes SetText to the variable if asked, and writes once so the label is
 * filled before the first change.
 */
#include "toolbox/int_text_listener.hpp"

#include "platform/engine/core/game_object.hpp"

namespace bw {

void IntTextListener::Start() {
    m_text = GetComponent<engine::Text>();
    if (autoUpdateOnChange && var) {
        var->onChange.Add(Action::Bind<&IntTextListener::SetText>(this), this);
    }
    SetText();
}

void IntTextListener::SetText() {
    if (m_text == nullptr || !var) {
        return;
    }
    // With value 3, offset 2 and multiple 10, both flags together show 5; the multiplier alone
    // shows 30.
    const int value = var->v();
    // The offset wins when both are asked for.
    const int shown = isValueOffset ? value + valueOffset : isValueMultiplied ? value * multiple : value;
    m_text->text = prefix + std::to_string(shown) + suffix;
}

} // namespace bw
