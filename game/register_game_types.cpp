#include "game/register_game_types.hpp"

#include "flow/register_flow_types.hpp"
#include "game/building_controller.hpp"
#include "game/chunk_controller.hpp"
#include "game/level_controller.hpp"
#include "game/level_template_controller.hpp"
#include "game/levels_controller.hpp"
#include "game/material_random_properties.hpp"
#include "game/path_controller.hpp"
#include "game/platform_controller.hpp"
#include "game/random_transform.hpp"
#include "game/wall_controller.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/bezier_path.hpp"
#include "platform/engine/bezier_path_math.hpp"
#include "platform/engine/layers.hpp"
#include "platform/engine/settings_table.hpp"

namespace bw {

void RegisterGameTypes() {
    RegisterFlowTypes();
    engine::Layers::SetLayerName(GROUND_LAYER, GROUND_LAYER_NAME);

    engine::RegisterComponent<engine::BezierPath>("BezierPath");
    engine::RegisterComponent<engine::BezierPathMath>("BezierPathMath");

    engine::RegisterComponent<LevelTemplateController>("LevelTemplateController");
    engine::RegisterComponent<LevelsController>("LevelsController");
    engine::RegisterComponent<LevelController>("LevelController");
    engine::RegisterComponent<ChunkController>("ChunkController");
    engine::RegisterComponent<PathController>("PathController");
    engine::RegisterComponent<WallController>("WallController");
    engine::RegisterComponent<WallsController>("WallsController");
    engine::RegisterComponent<PlatformController>("PlatformController");
    engine::RegisterComponent<BuildingController>("BuildingController");
    engine::RegisterComponent<RandomTransform>("RandomTransform");
    engine::RegisterComponent<MaterialRandomProperties>("MaterialRandomProperties");
}

} // namespace bw
