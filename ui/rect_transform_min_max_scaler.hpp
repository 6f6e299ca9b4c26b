#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/math.hpp"
#include "platform/engine/ui/rect_transform.hpp"

#include <vector>

namespace bw {

// Shrinks an element (or its children) on screens narrower than 9:16, in proportion to the screen's
// width-to-height ratio, within [minScale, maxScale].
class RectTransformMinMaxScaler : public engine::Component {
public:
    static constexpr float REFERENCE_RATIO = 0.5625f;

    float minScale = 0.8f;
    float maxScale = 1.0f;
    float scaleFactor = 1.0f;
    bool changeScaleOfChildrenOnly = false;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("minScale", &RectTransformMinMaxScaler::minScale),
        engine::Setting("maxScale", &RectTransformMinMaxScaler::maxScale),
        engine::Setting("scaleFactor", &RectTransformMinMaxScaler::scaleFactor),
        engine::Setting("changeScaleOfChildrenOnly", &RectTransformMinMaxScaler::changeScaleOfChildrenOnly));

    float currentRatio = 1.0f;
    engine::Vector3 scale{1.0f, 1.0f, 1.0f};
    engine::Vector2 lastScreenSize;

    // (s, s, 1) for the screen this component was created on.
    engine::Vector3 GetScale() const;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine UpdateAtEndOfFrame();
    void UpdateScale();

    std::vector<engine::Ref<engine::RectTransform>> _children;
};

} // namespace bw
