/*
 * Spreads the child transforms evenly around this object's local origin.
 */
#include "ui/circle_layout_helper.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/math/mathf.hpp"
#include "platform/engine/ui/rect_transform.hpp"

#include <cmath>

namespace bw {

void CircleLayoutHelper::Awake() {
    ArrangeChildren();
}

void CircleLayoutHelper::ArrangeChildren() {
    const auto& children = transform().children();
    const auto count = static_cast<float>(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Sine on x and cosine on y start at the top: 4 children at radius 65 land at (0, 65),
        // (65, 0), (0, -65) and (-65, 0). Without children the loop body, and so the division by
        // count, is not reached.
        const float angle = 360.0f / count * static_cast<float>(i) * engine::Mathf::DEG_2_RAD;
        children[i]->SetLocalPosition({std::sin(angle) * radius, std::cos(angle) * radius, 0.0f});
        if (auto* rect = children[i]->gameObject().GetComponent<engine::RectTransform>()) {
            rect->SetSizeDelta({dotSize, dotSize});
        }
    }
}

} // namespace bw
