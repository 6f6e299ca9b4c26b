#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/core/transform.hpp"
#include "platform/engine/tween/sequence.hpp"
#include "platform/engine/ui/image.hpp"

namespace bw {

// The "tap here" hint: a finger presses, a circle ripples out from it and the text swells, once a second.
class UITapAnimation : public engine::Component {
public:
    engine::Ref<engine::Transform> textObj;
    engine::Ref<engine::Transform> fingerObj;
    engine::Ref<engine::Transform> circleObj;
    engine::Ref<engine::Image> circleImg;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("textObj", &UITapAnimation::textObj),
                             engine::Setting("fingerObj", &UITapAnimation::fingerObj),
                             engine::Setting("circleObj", &UITapAnimation::circleObj),
                             engine::Setting("circleImg", &UITapAnimation::circleImg));

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Sequence _sequence;
};

} // namespace bw
