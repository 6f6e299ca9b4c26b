/*
 * Keeps the chosen quality level a valid index into the list of names.
 */
#include "platform/engine/render/quality_settings.hpp"

#include <algorithm>

namespace engine {

void QualitySettings::SetNames(std::vector<std::string> names) {
    s_names = std::move(names);
    // Clamps again: level 3 becomes 2 when only three names remain.
    SetQualityLevel(s_level);
}

void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
    (void)applyExpensiveChanges; // nothing here is expensive to switch
    // An empty list gives 0, keeping the clamp bounds in order.
    const int highest = std::max(static_cast<int>(s_names.size()) - 1, 0);
    s_level = std::clamp(level, 0, highest);
}

} // namespace engine
