#include "app/breezeway/game_app.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/register_game_types.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/engine_types.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/scene_loader.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "services/register_service_types.hpp"

namespace bw {

GameApp::GameApp(std::uint32_t seed, std::filesystem::path assetFolder)
    : _world(seed), _assetFolder(std::move(assetFolder)) {
    // The runner's shared state is process-wide: a run starts from a clean one.
    BreezeWayShared::Reset();
    ScoreController::ResetScore();
}

bool GameApp::Start() {
    RegisterTypes();
    return LoadGameScene();
}

bool GameApp::OpenOfflineLevel(bool worldCup) {
    if (worldCup) {
        GameState::SetState(GameState::ZarvoCompete());
        if (GameState::CurrentState() != GameState::ZarvoCompete()) {
            return false;
        }
    }
    ZarvoGames::StartOfflineLevel(worldCup ? LevelType::Tournament : LevelType::Solo);
    return true;
}

void GameApp::RegisterTypes() {
    engine::RegisterEngineTypes();
    RegisterServiceTypes();
    RegisterGameTypes(); // flow and toolbox types included
}

bool GameApp::LoadGameScene() {
    engine::SceneLoader& loader = engine::Scenes();
    loader.SetAssetFolder(_assetFolder);
    if (!loader.LoadInto(_world.world().activeScene(), GAME_SCENE)) {
        engine::Log::Error("The game scene \"" + (_assetFolder / GAME_SCENE).string() +
                           "\" cannot be loaded");
        return false;
    }
    return true;
}

} // namespace bw
