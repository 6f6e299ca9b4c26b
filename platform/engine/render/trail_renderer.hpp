#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/render/gradient.hpp"

#include <vector>

namespace engine {

// A ribbon behind a moving object: while emitting it drops a point where the object is after each frame's
// updates; points older than `timeSec` of game time fade out and are dropped.
class TrailRenderer : public Component {
public:
    struct Point {
        Vector3 position;
        double bornSec;
    };

    float timeSec = 0.5f;
    bool emitting = true;
    Gradient colorGradient;

    // The gradient's ends; setting one keeps the other end and drops the keys in between.
    Color startColor() const { return colorGradient.Evaluate(0.0f); }
    Color endColor() const { return colorGradient.Evaluate(1.0f); }
    void SetStartColor(const Color& color) { colorGradient = Gradient::Between(color, endColor()); }
    void SetEndColor(const Color& color) { colorGradient = Gradient::Between(startColor(), color); }

    // Removes every point (a reset between runs).
    void Clear() { _points.clear(); }
    const std::vector<Point>& points() const { return _points; }

    static constexpr auto Settings = MakeSettings(Setting("timeSec", &TrailRenderer::timeSec),
                                                  Setting("emitting", &TrailRenderer::emitting),
                                                  Setting("colorGradient", &TrailRenderer::colorGradient));

protected:
    void LateUpdate() override;

private:
    std::vector<Point> _points;
};

} // namespace engine
