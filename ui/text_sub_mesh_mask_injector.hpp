#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

// On a label inside a soft-masked scroll view: marks the label, and the graphics directly below it (its
// inline pieces), for the soft clipping that fades them at the view's edges like the rest of the content.
class TextSubMeshMaskInjector : public engine::Component {
protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Ref<engine::Text> _text;
};

} // namespace bw
