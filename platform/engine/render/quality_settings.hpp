#pragma once

#include <string>
#include <vector>

namespace engine {

// The project's graphics quality levels (index 0 is the lowest) and the frame rate asked of the device.
class QualitySettings {
public:
    static const std::vector<std::string>& names() { return s_names; }
    // Project settings; the current level is kept inside the new list.
    static void SetNames(std::vector<std::string> names);
    static int GetQualityLevel() { return s_level; }
    // Out-of-range levels are clamped to the list.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    static int targetFrameRate() { return s_targetFrameRate; }
    static void SetTargetFrameRate(int framesPerSec) { s_targetFrameRate = framesPerSec; }

private:
    static inline std::vector<std::string> s_names = {"Very Low", "Low",       "Medium",
                                                      "High",     "Very High", "Ultra"};
    static inline int s_level = 3;
    static inline int s_targetFrameRate = -1;
};

} // namespace engine
