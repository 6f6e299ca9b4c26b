#pragma once

#include "flow/register_flow_types.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/scene.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "ui/competition/rank_entry.hpp"
#include "ui/competition/rank_top_panel.hpp"
#include "ui/competition/register_competition_ui_types.hpp"

#include <gtest/gtest.h>

namespace bw::test {

// The row and the podium panel of the test scene tools/screens/rank_rows.py writes with the screens'
// builders.
struct RankRowsScene {
    RankEntry* row = nullptr;
    RankTopPanel* panel = nullptr;

    // Loads the scene into `scene`; a refused file leaves both null and says why.
    static RankRowsScene LoadInto(engine::Scene& scene) {
        engine::RegisterEngineTypes();
        RegisterFlowTypes();
        RegisterCompetitionUiTypes();
        engine::Scenes().SetAssetFolder(BW_TEST_DATA_DIR "/data");
        RankRowsScene loaded;
        if (!engine::Scenes().LoadInto(scene, "scenes/rank_rows.json")) {
            ADD_FAILURE() << ::testing::PrintToString(engine::Scenes().problems());
            return loaded;
        }
        loaded.row = engine::GameObject::Find("Canvas/Card/Row")->GetComponent<RankEntry>();
        loaded.panel = engine::GameObject::Find("Canvas/Card/Podium")->GetComponent<RankTopPanel>();
        return loaded;
    }
};

} // namespace bw::test
