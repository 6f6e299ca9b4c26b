#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"

namespace bw {

// Places its children on a circle, the first at the top and the others clockwise, each sized as a dot.
// With no editor to run it in, it arranges them when created.
class CircleLayoutHelper : public engine::Component {
public:
    float radius = 65.0f;
    float dotSize = 50.0f;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("radius", &CircleLayoutHelper::radius),
                             engine::Setting("dotSize", &CircleLayoutHelper::dotSize));

    void ArrangeChildren();

protected:
    void Awake() override;
};

} // namespace bw
