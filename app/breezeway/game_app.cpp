/*
 * Builds a seeded world and brings the game up in it, after which a driver can open the offline
 * World Cup or pick a rarity mode. The constructor wipes the process-wide state, and Start then
 * registers the types, loads the scene and wakes the services, so a refused scene ends the start
 * before any service wakes. The calls that open the cup or choose a mode are static: they act on
 * the shared game state and services, not on the world held here.
 */
#include "app/breezeway/game_app.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/register_game_types.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/world/engine_types.hpp"
#include "platform/engine/world/scene_loader.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/account/zarvo_user.hpp"
#include "sdk/analytics/attribution_initializer.hpp"
#include "sdk/analytics/register_analytics_types.hpp"
#include "sdk/competition/register_competition_types.hpp"
#include "sdk/competition/zarvo_games.hpp"
#include "sdk/competition/zarvo_rarity.hpp"
#include "services/pooling_system.hpp"
#include "services/register_service_types.hpp"
#include "services/vibration_manager.hpp"
#include "ui/account/register_account_ui_types.hpp"
#include "ui/competition/button_mode_change.hpp"
#include "ui/competition/register_competition_ui_types.hpp"
#include "ui/notifications/register_notifications_ui_types.hpp"
#include "ui/register_ui_types.hpp"

namespace bw {

GameApp::GameApp(std::uint32_t seed, std::filesystem::path assetFolder)
    : _world(seed), _assetFolder(std::move(assetFolder)) {
    // The runner's shared state and the static services are process-wide: a run starts from clean ones,
    // haptics on as on a fresh launch.
    BreezeWayShared::Reset();
    ScoreController::ResetScore();
    PoolingSystem::Reset();
    ZarvoRarity::Reset();
    VibrationManager::SetHaptics(true);
}

bool GameApp::Start() {
    RegisterTypes();
    if (!LoadGameScene()) {
        return false;
    }
    VibrationManager::OnAppStart();
    AttributionInitializer::Initialize();
    // The account services live for the whole run; a stored token signs in 0.1 s after they wake.
    ZarvoUser::Instance();
    ZarvoAuth::Instance();
    ZarvoGames::Instance();
    return true;
}

bool GameApp::OpenOfflineWorldCup() {
    GameState::SetState(GameState::ZarvoCompete());
    // The state is read back because the change can be refused; no level is started from any other
    // state.
    if (GameState::CurrentState() != GameState::ZarvoCompete()) {
        engine::Log::Error("The game did not change to the compete state for the World Cup");
        return false;
    }
    ZarvoGames::StartOfflineLevel(LevelType::Tournament);
    return true;
}

void GameApp::ChooseMode(Rarity mode) {
    if (mode == Rarity::Practice) {
        ZarvoRarity::SetPractice();
        return;
    }
    // Zero presses when the mode already shows. The cap ends the loop for a mode the arrows don't
    // reach; the caller is not told, so one that must be sure reads ZarvoRarity::Current()
    // afterwards.
    for (int press = 0; press < 3 && ZarvoRarity::Current() != mode; ++press) {
        ButtonModeChange::ChangeMode(false);
    }
}

void GameApp::RegisterTypes() {
    engine::RegisterEngineTypes();
    RegisterServiceTypes();
    RegisterGameTypes(); // flow and toolbox types included
    RegisterCompetitionTypes();
    RegisterAnalyticsTypes();
    RegisterCompetitionUiTypes();
    RegisterUiTypes();
    RegisterAccountUiTypes();
    RegisterNotificationsUiTypes();
}

bool GameApp::LoadGameScene() {
    engine::SceneLoader& loader = engine::Scenes();
    // The folder goes to the loader first, since GAME_SCENE is a path relative to it.
    loader.SetAssetFolder(_assetFolder);
    if (!loader.LoadInto(_world.world().activeScene(), GAME_SCENE)) {
        engine::Log::Error("The game scene \"" + (_assetFolder / GAME_SCENE).string() +
                           "\" cannot be loaded");
        return false;
    }
    return true;
}

} // namespace bw
