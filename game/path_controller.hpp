#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"

namespace bw {

// A chunk's own piece of path, copied into the level curve when the chunk is laid down.
class PathController : public engine::Component {
    engine::Ref<engine::BezierPath> curve;
    engine::Ref<engine::BezierPathMath> curveMath;

public:
    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("curve", &PathController::curve),
                             engine::Setting("curveMath", &PathController::curveMath));

    // The settings, or the path components on the chunk's own object when they are unset.
    engine::BezierPath* Curve() const {
        return curve != nullptr ? curve.get() : GetComponent<engine::BezierPath>();
    }
    engine::BezierPathMath* CurveMath() const {
        return curveMath != nullptr ? curveMath.get() : GetComponent<engine::BezierPathMath>();
    }
};

} // namespace bw
