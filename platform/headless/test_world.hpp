#pragma once

#include "platform/engine/core/world.hpp"
#include "platform/headless/headless_input.hpp"

#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// A world run without a window, frame by frame on a fixed real-time step: the fixture of engine-level tests
// and of headless runs. Construction makes it the current world, seeds Random and clears Input; every
// frame lasts `frameDeltaSec` of real time and real time × time scale of game time.
class TestWorld {
public:
    static constexpr float DEFAULT_FRAME_SEC = 1.0f / 60.0f;

    explicit TestWorld(std::uint32_t randomSeed = 1);
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;
    ~TestWorld();

    World& world() { return _world; }
    HeadlessInput& input() { return _input; }
    float frameDeltaSec = DEFAULT_FRAME_SEC;

    // Runs `frames` frames.
    void Step(int frames = 1);
    // Runs frames until at least `gameSec` of game time passed; false (and an error line) when game time
    // is paused, as it would never get there.
    bool StepSeconds(double gameSec);
    // Runs frames until at least `realSec` of real time passed, whatever the time scale.
    void StepRealSeconds(double realSec);
    // Runs frames until `done` holds (checked after each frame), at most `maxFrames`; whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 10000);

    GameObject& Create(std::string name = "GameObject", Transform* parent = nullptr);
    // A new object carrying one new component.
    template <class T, class... Args>
    T& Add(std::string name = "GameObject", Args&&... args) {
        return Create(std::move(name)).AddComponent<T>(std::forward<Args>(args)...);
    }
    // A template object (never active itself) to Instantiate from.
    GameObject& CreateTemplate(std::string name);

    void TouchBegin(int fingerId, Vector2 position) { _input.TouchBegin(fingerId, position); }
    void TouchMove(int fingerId, Vector2 position) { _input.TouchMove(fingerId, position); }
    void TouchEnd(int fingerId) { _input.TouchEnd(fingerId); }

private:
    World _world;
    HeadlessInput _input;
};

} // namespace engine
