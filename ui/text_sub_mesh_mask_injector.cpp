/*
 * Sets the soft-mask flag on a label and its direct children.
 */
#include "ui/text_sub_mesh_mask_injector.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"

namespace bw {

void TextSubMeshMaskInjector::Awake() {
    _text = GetComponent<engine::Text>();
}

void TextSubMeshMaskInjector::OnEnable() {
    if (_text) {
        _text->softMasked = true;
    }
    // Runs at each enabling, so children added since the last one are marked too; deeper
    // descendants are not.
    for (engine::Transform* child : transform().children()) {
        if (auto* graphic = child->gameObject().GetComponent<engine::Graphic>()) {
            graphic->softMasked = true;
        }
    }
}

} // namespace bw
