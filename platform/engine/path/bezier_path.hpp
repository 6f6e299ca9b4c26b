#pragma once

#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/math/cubic_bezier.hpp"
#include "platform/engine/math/math.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// How a point shapes the curve on either side of it: no handles (the curve arrives and leaves straight
// toward its neighbours), one handle mirrored through the point, or two free handles.
enum class BezierControlType { Absent = 0, BezierSymmetrical = 1, BezierIndependant = 2 };
constexpr std::array<EnumEntry<BezierControlType>, 3> EnumEntries(BezierControlType) {
    return {{{BezierControlType::Absent, "Absent"},
             {BezierControlType::BezierSymmetrical, "BezierSymmetrical"},
             {BezierControlType::BezierIndependant, "BezierIndependant"}}};
}

// One point of a path: the first handle shapes the curve arriving at it, the second the curve leaving it.
struct BezierPoint {
    Vector3 position;
    BezierControlType controlType = BezierControlType::Absent;
    Vector3 handle1;
    Vector3 handle2;

    // The handle that shapes the curve leaving (and arriving at) this point, honouring the control type.
    Vector3 LeavingHandle() const;
    Vector3 ArrivingHandle() const;

    static constexpr auto Settings = MakeSettings(
        Setting("position", &BezierPoint::position), Setting("controlType", &BezierPoint::controlType),
        Setting("handle1", &BezierPoint::handle1), Setting("handle2", &BezierPoint::handle2));
};

// An ordered list of Bézier points, kept in the object's local space (so a template's path moves with
// its copy) and read and appended in world coordinates.
class BezierPath : public Component {
public:
    std::vector<BezierPoint> points;

    static constexpr auto Settings = MakeSettings(Setting("points", &BezierPath::points));

    void Clear();
    void AddPoint(const Vector3& position, BezierControlType controlType, const Vector3& handle1,
                  const Vector3& handle2);
    std::size_t pointCount() const { return points.size(); }
    // Point `index` with its position and handles in world coordinates.
    BezierPoint WorldPoint(std::size_t index) const;
    // The segment from point `index` to the next one, in local coordinates.
    CubicBezier LocalSegment(std::size_t index) const;
    // Counts calls of Clear, so readers that cache per-segment data know when to start over.
    std::uint64_t clearCount() const { return _clearCount; }

private:
    std::uint64_t _clearCount = 0;
};

} // namespace engine
