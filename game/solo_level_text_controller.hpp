#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/time/routine.hpp"
#include "platform/engine/ui/text.hpp"

namespace bw {

// "Level N" for the solo level about to be played, counted from 1; empty during a run of another kind.
class SoloLevelTextController : public engine::Component {
public:
    static constexpr float SHOW_DELAY_SEC = 0.1f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ShowLevel();

    engine::Ref<engine::Text> _levelText;
};

} // namespace bw
