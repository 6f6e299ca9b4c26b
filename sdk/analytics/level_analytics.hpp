#pragma once

#include "platform/engine/core/component.hpp"

#include <string_view>

namespace bw {

// Counts the runs (entries into and exits from the gameplay state) and sends the level events, the
// first-run events once and the milestones.
class LevelAnalytics : public engine::Component {
public:
    static constexpr std::string_view STARTED_LEVELS_KEY = "startedLevels";
    static constexpr std::string_view FINISHED_LEVELS_KEY = "finishedLevels";
    static constexpr std::string_view STARTED_FIRST_LEVEL_KEY = "startedFirstLevel";
    static constexpr std::string_view COMPLETED_FIRST_LEVEL_KEY = "completedFirstLevel";

    void OnLevelStarted();
    void OnLevelCompleted();

protected:
    void Start() override;
};

} // namespace bw
