#pragma once

#include <chrono>
#include <thread>

namespace bwtest {

// Runs `step` (one frame, or one transport poll) until `done` holds, letting a little real time pass
// between steps so loopback answers can arrive; returns the steps taken. The wall-clock limit only keeps a
// broken transfer from hanging the test run; no test relies on it.
template <class Step, class Done>
int StepUntil(Step step, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int steps = 0;
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        step();
        ++steps;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return steps;
}

} // namespace bwtest
