/*
 * Derives one scale from the screen's proportions and applies it at the end of the frame each time
 * the component is enabled. Awake measures the screen, and GetScale only reads that result, so
 * PopupController can ask for it too.
 */
#include "ui/rect_transform_min_max_scaler.hpp"

#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/input/input.hpp"
#include "platform/engine/time/waits.hpp"

#include <algorithm>
#include <cmath>

namespace bw {

void RectTransformMinMaxScaler::Awake() {
    lastScreenSize = engine::Vector2(static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height()));
    // 1 means exactly 9:16. A 1080x2400 screen gives 0.45 / 0.5625 = 0.8.
    currentRatio = lastScreenSize.x / lastScreenSize.y / REFERENCE_RATIO;
}

engine::Vector3 RectTransformMinMaxScaler::GetScale() const {
    // Needs minScale <= maxScale, as std::clamp demands. A 3:4 screen gives 1.33 and is held at
    // the default maximum of 1.
    float s = std::clamp(currentRatio * scaleFactor, minScale, maxScale);
    // A screen of 0 by 0 makes the ratio NaN, which passes through the clamp.
    if (std::isnan(s)) {
        s = 1.0f;
    }
    return {s, s, 1.0f};
}

void RectTransformMinMaxScaler::OnEnable() {
    // Collected once; later enables reuse a list that is not empty.
    if (changeScaleOfChildrenOnly && _children.empty()) {
        for (engine::Transform* child : transform().children()) {
            if (auto* rect = child->gameObject().GetComponent<engine::RectTransform>()) {
                _children.push_back(rect);
            }
        }
    }
    StartCoroutine(UpdateAtEndOfFrame());
}

engine::Routine RectTransformMinMaxScaler::UpdateAtEndOfFrame() {
    co_await engine::EndOfFrame{};
    UpdateScale();
}

void RectTransformMinMaxScaler::UpdateScale() {
    scale = GetScale();
    if (changeScaleOfChildrenOnly) {
        for (const engine::Ref<engine::RectTransform>& child : _children) {
            if (child) {
                child->transform().SetLocalScale(scale);
            }
        }
    } else {
        transform().SetLocalScale(scale);
    }
}

} // namespace bw
