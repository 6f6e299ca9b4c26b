#include "app/breezeway/windowed_game.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/base/log.hpp"
#include "sdk/competition/zarvo_games.hpp"

namespace bw {
namespace {

desktop::BackendOptions PictureWindow(const std::filesystem::path& assetFolder) {
    desktop::BackendOptions options;
    options.window.width = 1280;
    options.window.height = 720;
    options.window.vsync = false;
    options.assetFolder = assetFolder;
    options.playerInput = false; // the bot steers
    return options;
}

// Until the home screen has its play buttons, any press on the home state opens the next solo level.
void OpenNextLevelFromHome() {
    if (GameState::CurrentState() == GameState::ZarvoEndGame()) {
        GameState::SetState(GameState::ZarvoPlay());
    }
    if (GameState::CurrentState() == GameState::ZarvoPlay()) {
        ZarvoGames::StartOfflineLevel(LevelType::Solo);
    }
}

} // namespace

int RunWindowedPicture(const HeadlessRunSettings& settings, const std::filesystem::path& screenshot) {
    HeadlessRun run(settings);
    if (!run.Begin()) {
        return 1;
    }
    std::string error;
    const auto backend =
        desktop::DesktopBackend::Open(run.app().world().world(), PictureWindow(settings.assetFolder), error);
    if (!backend) {
        engine::Log::Error("No window: " + error);
        return 1;
    }
    engine::Texture2D picture;
    bool more = true;
    while (more && !backend->quitRequested()) {
        more = run.Step();
        backend->Present(more ? nullptr : &picture);
    }
    if (picture.pixels.empty()) {
        engine::Log::Error("No screenshot: the window closed before the run's last frame");
        return 1;
    }
    return desktop::WritePng(screenshot, picture) ? 0 : 1;
}

int PlayWindowed(std::uint32_t seed, const std::filesystem::path& assetFolder, std::optional<int> level) {
    if (level) {
        BreezeWayShared::SetCurrentLevelIndex(*level);
    }
    GameApp app(seed, assetFolder);
    desktop::RunOptions options;
    options.backend.assetFolder = assetFolder;
    options.backend.window.width = 540;
    options.backend.window.height = 960; // the phone's upright shape
    options.onPress = OpenNextLevelFromHome;
    options.start = [&app] { return app.Start(); };
    return desktop::RunWindowed(app.world().world(), options);
}

} // namespace bw
