/*
 * Drives the shared tween service by hand, with separate game and real time steps, and collects
 * the names of fired callbacks in the order they ran.
 */
#pragma once

#include "platform/engine/core/frame_service.hpp"
#include "platform/engine/tween/tween_service.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {

// Steps the tween service with explicit clock readings and records which callbacks fired.
class TweenFixture : public testing::Test {
protected:
    // The service outlives the test, so leftover tweens would call into a destroyed fixture. The
    // empty step lets the service process the kills.
    void TearDown() override {
        Tweens().KillAll();
        Step(0.0f);
    }

    static TweenService& Tweens() { return TweenService::Default(); }

    void Step(float gameSec) { Step(gameSec, gameSec); }
    void Step(float gameSec, float realSec) {
        _time.deltaTime = gameSec;
        _time.unscaledDeltaTime = realSec;
        _time.time += gameSec;
        _time.unscaledTime += realSec;
        ++_time.frameCount;
        Tweens().StepFrame(_time);
    }

    std::function<void()> Record(std::string name) {
        return [this, name = std::move(name)] { fired.push_back(name); };
    }

    std::vector<std::string> fired;

private:
    FrameTime _time;
};

} // namespace engine
