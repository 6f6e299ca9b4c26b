#include "app/breezeway/windowed_game.hpp"

#include "app/breezeway/run_analytics.hpp"
#include "app/breezeway/screen_opener.hpp"
#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/desktop/run_windowed.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/time/time.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "ui/shop/store_sheet.hpp"

namespace bw {
namespace {

desktop::WindowOptions Window(WindowSize size, bool vsync) {
    desktop::WindowOptions window;
    window.width = size.width;
    window.height = size.height;
    window.vsync = vsync;
    return window;
}

// The World Cup asked for on the command line, once home shows: signed out the offline practice run, signed
// in the compete screen, whose World Cup button is the player's to press.
bool OpenWorldCupForThePlayer() {
    if (!ZarvoAuth::IsLogged()) {
        return GameApp::OpenOfflineWorldCup();
    }
    GameState::SetState(GameState::ZarvoCompete());
    return true;
}

// Follows the player's runs frame by frame: a tracker from the first gameplay frame of each run, kept as
// the last run once it ends.
class PlayerRuns {
public:
    explicit PlayerRuns(std::uint32_t seed) : _seed(seed) {}

    void AfterFrame() {
        const bool playing = GameState::CurrentState() == GameState::Gameplay();
        if (playing && !_wasPlaying) {
            _current = std::make_unique<RunTracker>(RunIdentity{_seed, "player"});
            if (!_current->Begin()) {
                _current.reset();
            }
        }
        _wasPlaying = playing;
        if (_current == nullptr) {
            return;
        }
        // Paused frames are no part of the run.
        if (playing && engine::Time::deltaTime() > 0.0f) {
            _current->Sample();
        }
        if (_current->Ended()) {
            _last = _current->Result();
            _current.reset();
        }
    }

    std::optional<RunResult> LastRun() const { return _current != nullptr ? _current->Result() : _last; }

private:
    std::uint32_t _seed;
    bool _wasPlaying = false;
    std::unique_ptr<RunTracker> _current;
    std::optional<RunResult> _last;
};

} // namespace

std::optional<RunResult> WatchBotRun(const HeadlessRunSettings& settings, WindowSize size,
                                     const std::filesystem::path& screenshot) {
    HeadlessRun run(settings);
    if (!run.Begin()) {
        return std::nullopt;
    }
    desktop::BackendOptions options;
    options.window = Window(size, false);
    options.assetFolder = settings.assetFolder;
    options.playerInput = false; // the bot steers
    std::string error;
    const auto backend = desktop::DesktopBackend::Open(run.app().world().world(), options, error);
    if (!backend) {
        engine::Log::Error("No window: " + error);
        return std::nullopt;
    }
    engine::Texture2D picture;
    bool more = true;
    while (more && !backend->quitRequested()) {
        more = run.Step();
        backend->Present(more || screenshot.empty() ? nullptr : &picture);
    }
    if (!screenshot.empty()) {
        if (picture.pixels.empty()) {
            engine::Log::Error("No screenshot: the window closed before the run's last frame");
            return std::nullopt;
        }
        if (!desktop::WriteImage(screenshot, picture)) {
            return std::nullopt;
        }
    }
    return ResultWithAnalytics(run);
}

PlayerGameOutcome PlayWindowed(const PlayerGameSettings& settings) {
    if (settings.level) {
        BreezeWayShared::SetCurrentLevelIndex(*settings.level);
    }
    GameApp app(settings.seed, settings.assetFolder);
    if (settings.links != nullptr) {
        app.world().world().AddFrameService(*settings.links);
    }
    PlayerRuns runs(settings.seed);
    bool worldCupOpened = false;
    bool modeChosen = !settings.mode;
    bool screenOpened = settings.screen.empty();
    bool screenRefused = false;
    desktop::RunOptions options;
    options.backend.assetFolder = settings.assetFolder;
    options.backend.window = Window(settings.size, true);
    options.frames = settings.frames;
    options.screenshot = settings.screenshot;
    // A window closed after a set number of frames is a scripted one: each frame lasts 1/60 s of game time,
    // so the same frames play the same way on any machine.
    options.fixedStep = settings.frames > 0;
    options.start = [&app] { return app.Start(); };
    options.afterFrame = [&] {
        if (!modeChosen && GameState::CurrentState() == GameState::ZarvoPlay()) {
            GameApp::ChooseMode(*settings.mode);
            modeChosen = true;
        }
        if (!screenOpened && GameState::CurrentState() == GameState::ZarvoPlay()) {
            screenRefused = !ScreenOpener::Open(settings.screen);
            screenOpened = true;
        }
        if (settings.worldCup && !worldCupOpened && GameState::CurrentState() == GameState::ZarvoPlay()) {
            worldCupOpened = OpenWorldCupForThePlayer();
        }
        runs.AfterFrame();
    };
    // The player buys or cancels a store purchase on the store's sheet.
    StoreSheet::AskThePlayer(true);
    const int exitCode = desktop::RunWindowed(app.world().world(), options);
    StoreSheet::AskThePlayer(false);
    return {exitCode == 0 && screenRefused ? 1 : exitCode, runs.LastRun()};
}

} // namespace bw
