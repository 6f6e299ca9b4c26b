#include "platform/engine/math/cubic_bezier.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

namespace {

// Five-point Gauss-Legendre nodes and weights on [-1, 1].
constexpr std::array<double, 5> NODES = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                         0.9061798459386640};
constexpr std::array<double, 5> WEIGHTS = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                           0.2369268850561891, 0.2369268850561891};
constexpr int MAX_DEPTH = 24;
constexpr double TINY_SPEED = 1e-9;

// The derivative B'(t), with the differences of the curve's points taken once for many parameters.
class Hodograph {
public:
    explicit Hodograph(const CubicBezier& curve)
        : _d0(curve.p1 - curve.p0), _d1(curve.p2 - curve.p1), _d2(curve.p3 - curve.p2) {}

    glm::dvec3 operator()(double t) const {
        const double u = 1.0 - t;
        return 3.0 * u * u * _d0 + 6.0 * u * t * _d1 + 3.0 * t * t * _d2;
    }
    double Speed(double t) const { return glm::length((*this)(t)); }

private:
    glm::dvec3 _d0;
    glm::dvec3 _d1;
    glm::dvec3 _d2;
};

double GaussLegendre(const Hodograph& derivative, double a, double b) {
    const double half = 0.5 * (b - a);
    const double mid = 0.5 * (a + b);
    double sum = 0.0;
    for (std::size_t i = 0; i < NODES.size(); ++i) {
        sum += WEIGHTS[i] * derivative.Speed(mid + half * NODES[i]);
    }
    return sum * half;
}

// Splits until the two halves agree with the whole, so cusps and tight turns get finer intervals.
double Adaptive(const Hodograph& derivative, double a, double b, double whole, double tolerance, int depth) {
    const double mid = 0.5 * (a + b);
    const double left = GaussLegendre(derivative, a, mid);
    const double right = GaussLegendre(derivative, mid, b);
    if (depth >= MAX_DEPTH || std::abs(left + right - whole) <= tolerance) {
        return left + right;
    }
    return Adaptive(derivative, a, mid, left, 0.5 * tolerance, depth + 1) +
           Adaptive(derivative, mid, b, right, 0.5 * tolerance, depth + 1);
}

double Length(const Hodograph& derivative, double t0, double t1) {
    if (t1 <= t0) {
        return 0.0;
    }
    return Adaptive(derivative, t0, t1, GaussLegendre(derivative, t0, t1), CubicBezier::LENGTH_TOLERANCE, 0);
}

} // namespace

glm::dvec3 CubicBezier::Position(double t) const {
    const double u = 1.0 - t;
    return u * u * u * p0 + 3.0 * u * u * t * p1 + 3.0 * u * t * t * p2 + t * t * t * p3;
}

glm::dvec3 CubicBezier::Derivative(double t) const {
    return Hodograph(*this)(t);
}

glm::dvec3 CubicBezier::SecondDerivative(double t) const {
    return 6.0 * (1.0 - t) * (p2 - 2.0 * p1 + p0) + 6.0 * t * (p3 - 2.0 * p2 + p1);
}

glm::dvec3 CubicBezier::Tangent(double t) const {
    glm::dvec3 direction = Derivative(t);
    if (glm::length(direction) <= TINY_SPEED) {
        // At an end whose handle sits on its point the curve leaves along its second derivative; at
        // t = 1 that vector points back along the curve.
        direction = t < 0.5 ? SecondDerivative(t) : -SecondDerivative(t);
    }
    if (glm::length(direction) <= TINY_SPEED) {
        direction = p3 - p0;
    }
    const double length = glm::length(direction);
    return length <= TINY_SPEED ? glm::dvec3(0.0, 0.0, 1.0) : direction / length;
}

double CubicBezier::Length(double t0, double t1) const {
    return engine::Length(Hodograph(*this), t0, t1);
}

double CubicBezier::ParameterAtLength(double length, double totalLength) const {
    if (length <= 0.0 || totalLength <= 0.0) {
        return 0.0;
    }
    if (length >= totalLength) {
        return 1.0;
    }
    // Newton's method on L(t) - length, kept inside a shrinking bracket so a vanishing speed cannot throw
    // it out of [0, 1]; each step measures only the piece between the previous and the new parameter.
    const Hodograph derivative(*this);
    double low = 0.0;
    double high = 1.0;
    double t = length / totalLength;
    double lengthAtT = engine::Length(derivative, 0.0, t);
    for (int iteration = 0; iteration < 40; ++iteration) {
        const double error = lengthAtT - length;
        if (std::abs(error) <= LENGTH_TOLERANCE) {
            break;
        }
        (error > 0.0 ? high : low) = t;
        const double speed = derivative.Speed(t);
        double next = speed > TINY_SPEED ? t - error / speed : 0.5 * (low + high);
        if (next <= low || next >= high) {
            next = 0.5 * (low + high);
        }
        lengthAtT += next > t ? engine::Length(derivative, t, next) : -engine::Length(derivative, next, t);
        t = next;
    }
    return std::clamp(t, 0.0, 1.0);
}

} // namespace engine
