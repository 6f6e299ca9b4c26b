/*
 * Ties component classes to the text keys they are registered under, after the flow's own
 * registration and the naming of the ground layer. The function runs straight through and returns
 * nothing, so a caller gets no result to check. In each call the class is the template argument
 * and the key is a separate string, which is why the headers of the registered classes are
 * included above.
 */
#include "game/register_game_types.hpp"

#include "flow/register_flow_types.hpp"
#include "game/avatar_view_3d_controller.hpp"
#include "game/boost_cube.hpp"
#include "game/breeze_way_sounds.hpp"
#include "game/breeze_way_vibrations.hpp"
#include "game/building_controller.hpp"
#include "game/camera_height_controller.hpp"
#include "game/chunk_controller.hpp"
#include "game/cube_controller.hpp"
#include "game/in_game_zip_attractor.hpp"
#include "game/in_game_zip_controller.hpp"
#include "game/input_controller.hpp"
#include "game/level_controller.hpp"
#include "game/level_template_controller.hpp"
#include "game/levels_controller.hpp"
#include "game/material_random_properties.hpp"
#include "game/mode_material_applier.hpp"
#include "game/mode_object_enabler.hpp"
#include "game/offset_follower.hpp"
#include "game/path_controller.hpp"
#include "game/platform_controller.hpp"
#include "game/player_model_controller.hpp"
#include "game/player_move_controller.hpp"
#include "game/player_stack_controller.hpp"
#include "game/random_transform.hpp"
#include "game/score_controller.hpp"
#include "game/score_text_listener.hpp"
#include "game/sky_controller.hpp"
#include "game/solo_color_controller.hpp"
#include "game/solo_level_text_controller.hpp"
#include "game/trail_controller.hpp"
#include "game/ui_coin_spawner.hpp"
#include "game/ui_currency.hpp"
#include "game/wall_controller.hpp"
#include "game/walls_controller.hpp"
#include "platform/engine/core/layers.hpp"
#include "platform/engine/core/settings_table.hpp"
#include "platform/engine/path/bezier_path.hpp"
#include "platform/engine/path/bezier_path_math.hpp"

namespace bw {

// A new component type needs its header above and a line in this list. Leaving the line out still
// compiles, since nothing here checks the list against the classes that exist.
void RegisterGameTypes() {
    // The flow's types have a function of their own, so they are not repeated in the list below.
    RegisterFlowTypes();
    // Number and name both come from this function's header, so layer 8 is called "Ground" here
    // without either value being written a second time.
    engine::Layers::SetLayerName(GROUND_LAYER, GROUND_LAYER_NAME);

    // These two classes live in the engine namespace, yet their keys leave the namespace out, just
    // as the keys of the game's own classes do.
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

    engine::RegisterComponent<PlayerMoveController>("PlayerMoveController");
    engine::RegisterComponent<InputController>("InputController");
    engine::RegisterComponent<CameraHeightController>("CameraHeightController");
    // The underscore is part of both the class name and the key. The key is plain text, so
    // renaming the class would leave it as it is, and the compiler would not point out the
    // difference.
    engine::RegisterComponent<Boost_Cube>("Boost_Cube");
    engine::RegisterComponent<OffsetFollower>("OffsetFollower");
    engine::RegisterComponent<PlayerStackController>("PlayerStackController");
    engine::RegisterComponent<CubeController>("CubeController");
    // This type keeps the score in a static field that ScoreTextListener reads directly, so
    // neither component needs a reference to the other.
    engine::RegisterComponent<ScoreController>("ScoreController");
    engine::RegisterComponent<ScoreTextListener>("ScoreTextListener");
    engine::RegisterComponent<InGameZipController>("InGameZipController");
    engine::RegisterComponent<BreezeWayVibrations>("BreezeWayVibrations");
    engine::RegisterComponent<BreezeWaySounds>("BreezeWaySounds");
    engine::RegisterComponent<UICoinSpawner>("UICoinSpawner");
    engine::RegisterComponent<UICurrency>("UICurrency");
    engine::RegisterComponent<InGameZipAttractor>("InGameZipAttractor");

    engine::RegisterComponent<PlayerModelController>("PlayerModelController");
    engine::RegisterComponent<TrailController>("TrailController");
    engine::RegisterComponent<SkyController>("SkyController");
    engine::RegisterComponent<SoloColorController>("SoloColorController");
    engine::RegisterComponent<ModeObjectEnabler>("ModeObjectEnabler");
    engine::RegisterComponent<ModeMaterialApplier>("ModeMaterialApplier");
    engine::RegisterComponent<AvatarView3DController>("AvatarView3DController");
    engine::RegisterComponent<SoloLevelTextController>("SoloLevelTextController");
}

} // namespace bw
