#pragma once

#include <glm/vec3.hpp>

namespace engine {

// One cubic Bézier segment in double precision: position and derivatives by parameter, arc length by
// adaptive Gauss-Legendre quadrature, and the parameter at which a given arc length is reached.
struct CubicBezier {
    glm::dvec3 p0{0.0};
    glm::dvec3 p1{0.0};
    glm::dvec3 p2{0.0};
    glm::dvec3 p3{0.0};

    // Arc-length error allowed per segment; far below the 1e-3 world units the track needs.
    static constexpr double LENGTH_TOLERANCE = 1e-7;

    glm::dvec3 Position(double t) const;
    glm::dvec3 Derivative(double t) const;
    glm::dvec3 SecondDerivative(double t) const;
    // Unit direction of travel at t; where the derivative vanishes (a handle on its point) the curve's
    // turning direction, then the chord, serves.
    glm::dvec3 Tangent(double t) const;

    double Length(double t0 = 0.0, double t1 = 1.0) const;
    // The t in [0, 1] at which the arc length from t = 0 equals `length` (clamped to [0, totalLength]).
    // `totalLength` is Length(), passed in by callers that keep it.
    double ParameterAtLength(double length, double totalLength) const;
};

} // namespace engine
