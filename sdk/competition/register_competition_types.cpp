/*
 * Binds the component class to the text name under which the scene loader knows it.
 */
#include "sdk/competition/register_competition_types.hpp"

#include "platform/engine/core/settings_table.hpp"
#include "sdk/competition/zarvo_rarity.hpp"

namespace bw {

void RegisterCompetitionTypes() {
    engine::RegisterComponent<ZarvoRarity>("ZarvoRarity");
}

} // namespace bw
