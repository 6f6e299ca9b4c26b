/*
 * Measures Bezier paths by distance travelled and compares positions, tangents and lengths with
 * known geometry or a finely cut polyline. The path component holds the points and handles, and
 * the math component on the same object answers questions by distance. Points are added in world
 * coordinates and kept local to the object. Several cases change the path or move the object after
 * a measurement, so answers must follow the current state.
 */
#include "platform/engine/math/cubic_bezier.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"
#include "platform/headless/test_world.hpp"
#include "tests/common/expect_near.hpp"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

using engine::BezierControlType;
using engine::BezierPath;
using engine::BezierPathMath;
using engine::Vector3;

namespace {

constexpr float ACCURACY = 1e-3f;
// Handle length that makes a cubic follow a quarter circle most closely.
constexpr double QUARTER_CIRCLE_K = 0.5522847498307936;

using bwtest::ExpectNear;

// The reference: the segments walked as a very fine polyline, positions by interpolated running length.
class PolylineReference {
public:
    // Needs a path of at least two points. It walks the local segments while the math answers in
    // world coordinates, so the two agree only as long as the object has not been moved or turned.
    explicit PolylineReference(BezierPath& path) {
        _points.push_back(glm::dvec3(path.points.front().position));
        _lengths.push_back(0.0);
        for (std::size_t s = 0; s + 1 < path.pointCount(); ++s) {
            const engine::CubicBezier segment = path.LocalSegment(s);
            for (int i = 1; i <= STEPS; ++i) {
                const glm::dvec3 next = segment.Position(static_cast<double>(i) / STEPS);
                _lengths.push_back(_lengths.back() + glm::length(next - _points.back()));
                _points.push_back(next);
            }
        }
    }
    double length() const { return _lengths.back(); }
    Vector3 At(double distance) const {
        // The search leaves out the first and last entries, so the index lies between 1 and the
        // last one and both ends of the piece exist. With lengths 0, 1, 2, 3, a distance of 1.5
        // finds index 2 and lies halfway between points 1 and 2.
        const auto found = std::lower_bound(_lengths.begin() + 1, _lengths.end() - 1, distance);
        const auto i = static_cast<std::size_t>(found - _lengths.begin());
        const double piece = _lengths[i] - _lengths[i - 1];
        // Points that coincide give a piece of no length; the first of them is taken then, to
        // avoid dividing by zero.
        const double f = piece > 0.0 ? (distance - _lengths[i - 1]) / piece : 0.0;
        return Vector3(glm::vec3(_points[i - 1] + (_points[i] - _points[i - 1]) * f));
    }

private:
    // Pieces per segment. More of them bring the chords closer to the curve, at the cost of memory
    // and time for each reference.
    static constexpr int STEPS = 20000;
    std::vector<glm::dvec3> _points;
    std::vector<double> _lengths;
};

// The members are built in the order written: the world first, then the object, then its
// components. Moving one above what it depends on would use it before it exists.
class BezierPathTest : public testing::Test {
protected:
    engine::TestWorld world;
    engine::GameObject& object = world.Create("Path");
    BezierPath& path = object.AddComponent<BezierPath>();
    BezierPathMath& math = object.AddComponent<BezierPathMath>();

    void AddPlain(const Vector3& position) {
        path.AddPoint(position, BezierControlType::Absent, position, position);
    }
    // A quarter circle of radius r from (0, 0, 0) heading +z, turning right to (r, 0, r) heading +x.
    void AddQuarterCircle(float r) {
        // For r = 10 this is about 5.52, so the curve leaves towards (0, 0, 5.52) and arrives from
        // (4.48, 0, 10).
        const auto k = static_cast<float>(QUARTER_CIRCLE_K) * r;
        path.AddPoint({0, 0, 0}, BezierControlType::BezierSymmetrical, {0, 0, -k}, {0, 0, k});
        path.AddPoint({r, 0, r}, BezierControlType::BezierSymmetrical, {r - k, 0, r}, {r + k, 0, r});
    }
};

TEST_F(BezierPathTest, StraightLineIsMeasuredExactlyAndHeadsAlongItself) {
    AddPlain({0, 0, 0});
    AddPlain({0, 0, 10});
    EXPECT_NEAR(math.length(), 10.0, 1e-6);
    // Distance is not the curve parameter here. With both handles on their points the cubic starts
    // and ends slowly: a parameter of 0.25 is only at z = 1.5625, so the math has to convert
    // distance to parameter to land on 2.5.
    for (const float d : {0.0f, 2.5f, 5.0f, 9.999f, 10.0f}) {
        ExpectNear(math.PositionAtDistance(d), {0, 0, d}, 1e-5f);
        // Both ends have their handle on the point, where the derivative vanishes.
        ExpectNear(math.TangentAtDistance(d), {0, 0, 1}, 1e-5f);
    }
}

TEST_F(BezierPathTest, QuarterCircleLengthMatchesTheArcItApproximates) {
    AddQuarterCircle(10.0f);
    const PolylineReference reference(path);
    EXPECT_NEAR(math.length(), reference.length(), 1e-4);
    // The cubic stays within 0.03 % of the circle's radius, so its length is that close to pi r / 2.
    EXPECT_NEAR(math.length(), 10.0 * std::numbers::pi / 2.0, 10.0 * 3e-4);
    ExpectNear(math.TangentAtDistance(0.0), {0, 0, 1}, 1e-5f);
    ExpectNear(math.TangentAtDistance(math.length()), {1, 0, 0}, 1e-5f);
    // Halfway along the arc the point lies on the diagonal, at the radius from the centre (10, 0, 0).
    const Vector3 middle = math.PositionAtDistance(math.length() / 2.0);
    // On a true circle this point is about (2.93, 0, 7.07), where z equals 10 minus x.
    EXPECT_NEAR(middle.z, 10.0f - middle.x, ACCURACY);
    EXPECT_NEAR(glm::length(glm::vec3(middle) - glm::vec3(10, 0, 0)), 10.0f, 10.0f * 3e-4f);
}

TEST_F(BezierPathTest, PositionsAlongMixedPathMatchTheReferenceAndTangentsFollowTravel) {
    AddPlain({0, 0, 0});
    path.AddPoint({0, 0, 20}, BezierControlType::BezierSymmetrical, {0, 0, 12}, {0, 0, 28});
    // The arriving handle lies towards -x and the leaving one towards +z, so the travel turns from
    // +x to +z at this point without a smooth join.
    path.AddPoint({15, 2, 45}, BezierControlType::BezierIndependant, {5, 2, 45}, {15, 2, 60});
    path.AddPoint({-10, 0, 80}, BezierControlType::BezierSymmetrical, {-10, 0, 70}, {-10, 0, 90});
    AddPlain({-10, 0, 100});
    const PolylineReference reference(path);
    ASSERT_NEAR(math.length(), reference.length(), 1e-3);
    for (double d = 0.0; d <= math.length(); d += 0.37) {
        ExpectNear(math.PositionAtDistance(d), reference.At(d), ACCURACY);
        const engine::PathSample sample = math.Sample(d);
        EXPECT_NEAR(glm::length(glm::vec3(sample.tangent)), 1.0f, 1e-5f);
        // Close to the end the second position would be clamped. The step would shrink, at the
        // very end to zero, and could not be normalized.
        if (d + 0.01 < math.length()) {
            const glm::vec3 step = glm::vec3(math.PositionAtDistance(d + 0.01)) - glm::vec3(sample.position);
            // A cosine of 0.99 allows about 8 degrees, enough for the bend of the curve within one
            // short step.
            EXPECT_GT(glm::dot(glm::normalize(step), glm::vec3(sample.tangent)), 0.99f) << "at " << d;
        }
    }
}

TEST_F(BezierPathTest, AppendingPointByPointGivesTheSameCurveAsBuildingItAtOnce) {
    engine::GameObject& other = world.Create("Other");
    BezierPath& whole = other.AddComponent<BezierPath>();
    BezierPathMath& wholeMath = other.AddComponent<BezierPathMath>();
    // The Absent points carry empty handles, unlike AddPlain, which puts them on the point. The
    // curve must ignore them.
    const std::vector<engine::BezierPoint> points = {
        {{0, 0, 0}, BezierControlType::Absent, {}, {}},
        {{5, 0, 20}, BezierControlType::BezierSymmetrical, {0, 0, 15}, {10, 0, 25}},
        {{5, 0, 40}, BezierControlType::BezierIndependant, {10, 0, 35}, {5, 0, 45}},
        {{0, 0, 60}, BezierControlType::Absent, {}, {}}};
    for (const auto& point : points) {
        whole.AddPoint(point.position, point.controlType, point.handle1, point.handle2);
    }
    for (const auto& point : points) {
        path.AddPoint(point.position, point.controlType, point.handle1, point.handle2);
        (void)math.length(); // measures the path as it stands, before the next point comes
    }
    // Measuring after every added point must leave nothing stale behind: the total has to equal
    // that of a path measured only when complete.
    EXPECT_DOUBLE_EQ(math.length(), wholeMath.length());
    for (double d = 0.0; d <= wholeMath.length(); d += 3.1) {
        ExpectNear(math.PositionAtDistance(d), wholeMath.PositionAtDistance(d), 1e-6f);
    }

    // Clearing must also drop the lengths already measured. The new line is the 3-4-5 triangle's
    // long side, so any remainder of the old path would show.
    path.Clear();
    AddPlain({0, 0, 0});
    AddPlain({3, 0, 4});
    EXPECT_NEAR(math.length(), 5.0, 1e-6);
}

TEST_F(BezierPathTest, DistancesOutsideThePathAreClampedToItsEnds) {
    AddPlain({0, 0, 0});
    AddPlain({10, 0, 0});
    ExpectNear(math.PositionAtDistance(-4.0), {0, 0, 0}, 1e-6f);
    ExpectNear(math.PositionAtDistance(25.0), {10, 0, 0}, 1e-6f);
    // Beyond the end the tangent stays that of the last point instead of vanishing.
    ExpectNear(math.TangentAtDistance(25.0), {1, 0, 0}, 1e-6f);
}

TEST_F(BezierPathTest, PointsFollowTheirObjectWhileReadAndAppendedInWorldCoordinates) {
    object.transform().SetPosition({100, 0, 0});
    // A quarter turn about y takes the forward axis +z to world +x. The world point (110, 0, 0)
    // lies 10 along +x from the object, so it is stored as (0, 0, 10).
    object.transform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    path.AddPoint({100, 0, 0}, BezierControlType::BezierIndependant, {99, 0, 0}, {101, 0, 0});
    AddPlain({110, 0, 0});
    ExpectNear(path.points[1].position, {0, 0, 10}, 1e-5f); // local: along the object's forward axis
    ExpectNear(path.WorldPoint(0).handle2, {101, 0, 0}, 1e-5f);
    ExpectNear(math.PositionAtDistance(5.0), {105, 0, 0}, ACCURACY);

    // Only the object moves; the stored points stay as they are. With the turn kept, (0, 0, 10)
    // now reads as (10, 0, 0) in the world.
    object.transform().SetPosition({0, 0, 0});
    ExpectNear(path.WorldPoint(1).position, {10, 0, 0}, 1e-5f);
    ExpectNear(math.TangentAtDistance(5.0), {1, 0, 0}, 1e-5f);
}

TEST(BezierPointTest, HandlesFollowTheControlType) {
    engine::BezierPoint point{{1, 0, 1}, BezierControlType::BezierSymmetrical, {1, 0, 0}, {7, 7, 7}};
    // A symmetrical point mirrors its first handle and ignores the stored second one: twice (1, 0,
    // 1) minus (1, 0, 0) gives (1, 0, 2), not (7, 7, 7).
    ExpectNear(point.LeavingHandle(), {1, 0, 2}, 1e-6f);
    point.controlType = BezierControlType::BezierIndependant;
    ExpectNear(point.LeavingHandle(), {7, 7, 7}, 1e-6f);
    point.controlType = BezierControlType::Absent;
    // Without control both handles fall on the point itself, whatever is stored in them.
    ExpectNear(point.LeavingHandle(), {1, 0, 1}, 1e-6f);
    ExpectNear(point.ArrivingHandle(), {1, 0, 1}, 1e-6f);
}

} // namespace
