/*
 * Drives a World by calling RunFrame with a fixed step; the Step methods differ in when they stop.
 * Random and Input are reached through static calls and not owned here, so construction puts them
 * in a known state and destruction clears Input again.
 */
#include "platform/headless/test_world.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/math/random.hpp"
#include "platform/engine/time/time.hpp"

namespace engine {
namespace {

// Sixty steps of 1/60 s may add up to slightly less than 1 s; without this slack a 61st frame
// would run.
constexpr double TIME_TOLERANCE_SEC = 1e-6;

} // namespace

TestWorld::TestWorld(std::uint32_t randomSeed) {
    Random::Seed(randomSeed);
    Input::Reset();
    _world.SetInputSource(&_input);
}

TestWorld::~TestWorld() {
    Input::Reset();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        _world.RunFrame(frameDeltaSec);
    }
}

bool TestWorld::StepSeconds(double gameSec) {
    const double until = Time::time() + gameSec;
    while (Time::time() + TIME_TOLERANCE_SEC < until) {
        // Checked before each frame, since a frame may itself set the time scale to 0.
        if (Time::timeScale() == 0.0f) {
            Log::Error("StepSeconds cannot advance game time while the time scale is 0");
            return false;
        }
        _world.RunFrame(frameDeltaSec);
    }
    return true;
}

void TestWorld::StepRealSeconds(double realSec) {
    const double until = Time::unscaledTime() + realSec;
    while (Time::unscaledTime() + TIME_TOLERANCE_SEC < until) {
        _world.RunFrame(frameDeltaSec);
    }
}

bool TestWorld::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        _world.RunFrame(frameDeltaSec);
        if (done()) {
            return true;
        }
    }
    return false;
}

GameObject& TestWorld::Create(std::string name, Transform* parent) {
    return GameObject::Create(std::move(name), parent);
}

GameObject& TestWorld::CreateTemplate(std::string name) {
    GameObject& made = GameObject::Create(std::move(name));
    _world.MoveToScene(made, _world.templates());
    return made;
}

} // namespace engine
