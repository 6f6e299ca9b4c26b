#pragma once

#include "platform/engine/base/ref.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/tween/tween.hpp"
#include "platform/engine/ui/vertical_layout_group.hpp"

namespace bw {

// The end screen's new-record badge: shown when the run's score reaches the player's best.
class ScoreNewRecordController : public engine::Component {
public:
    engine::Ref<engine::VerticalLayoutGroup> newRecordAlert;

    static constexpr auto Settings =
        engine::MakeSettings(engine::Setting("newRecordAlert", &ScoreNewRecordController::newRecordAlert));

    void CheckRecord(int newScore, int bestScore);

private:
    engine::Tween _relayout;
};

} // namespace bw
