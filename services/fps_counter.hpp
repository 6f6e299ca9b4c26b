#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "toolbox/typed_vars.hpp"

#include <vector>

namespace bw {

// Measures frames per second over the last `frameRange` frames of real time and writes the average,
// highest and lowest every frame.
class FPSCounter : public engine::Component {
public:
    int frameRange = 30;
    engine::Ref<IntVar> averageFPS;
    engine::Ref<IntVar> highFPS;
    engine::Ref<IntVar> lowFPS;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("frameRange", &FPSCounter::frameRange),
        engine::Setting("averageFPS", &FPSCounter::averageFPS),
        engine::Setting("highFPS", &FPSCounter::highFPS), engine::Setting("lowFPS", &FPSCounter::lowFPS));

protected:
    void Update() override;

private:
    std::vector<int> _fpsBuffer;
    int _fpsBufferIndex = 0;
};

} // namespace bw
