/*
 * Writes the number first, then rebuilds the enclosing vertical group, which has to measure the
 * new text.
 */
#include "toolbox/double_text_listener.hpp"

#include "platform/engine/ui/vertical_layout_group.hpp"

namespace bw {

void DoubleTextListener::SetText() {
    WriteValue();
    if (auto* group = GetComponentInParent<engine::VerticalLayoutGroup>()) {
        group->Rebuild();
    }
}

} // namespace bw
