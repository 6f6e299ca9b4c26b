/*
 * Ages and extends the trail once per frame.
 */
#include "platform/engine/render/trail_renderer.hpp"

#include "platform/engine/core/transform.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {

void TrailRenderer::LateUpdate() {
    const double now = Time::time();
    // Runs even when not emitting, so a trail that stops emitting still empties with time.
    std::erase_if(_points, [&](const Point& point) { return now - point.bornSec > timeSec; });
    if (emitting) {
        _points.push_back({transform().position(), now});
    }
}

} // namespace engine
