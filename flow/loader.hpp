#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/image.hpp"

#include <vector>

namespace bw {

// A loading indicator: its dots pulse one after the other while loading.
class Loader : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> dots;
    engine::Ref<engine::Image> bgImage;
    float oneDotTime = 0.5f;
    float timeBetweenDots = 0.2f;

    static constexpr auto Settings = engine::MakeSettings(
        engine::Setting("dots", &Loader::dots), engine::Setting("bgImage", &Loader::bgImage),
        engine::Setting("oneDotTime", &Loader::oneDotTime),
        engine::Setting("timeBetweenDots", &Loader::timeBetweenDots));

    void Show();
    // Stops the pulses still waiting; fades under way run to their end.
    void Hide();
    bool IsLoading() const { return _isLoading; }

protected:
    void Start() override;

private:
    engine::Routine DotRoutine();
    engine::Routine DotPulse(engine::Ref<engine::Image> dot, float delaySec);
    void SetBackground(bool enabled);
    void ClearDots();

    bool _isLoading = false;
};

} // namespace bw
