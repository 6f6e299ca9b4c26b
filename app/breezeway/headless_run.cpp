#include "app/breezeway/headless_run.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/player_prefs.hpp"

namespace bw {

HeadlessRun::HeadlessRun(HeadlessRunSettings settings) : _settings(std::move(settings)) {
    engine::PlayerPrefs::SetStore(&_store);
}

HeadlessRun::~HeadlessRun() {
    // The world's components unsubscribe from the shared events the tracker also listens to.
    _tracker.reset();
    _app.reset();
    engine::PlayerPrefs::SetStore(nullptr);
}

std::optional<RunResult> HeadlessRun::Play() {
    if (!Begin()) {
        return std::nullopt;
    }
    while (Step()) {
    }
    return Result();
}

bool HeadlessRun::Begin() {
    _bot = MakeBot(_settings.bot);
    if (_bot == nullptr) {
        engine::Log::Error("Unknown bot \"" + _settings.bot + "\"");
        return false;
    }
    BreezeWayShared::SetCurrentLevelIndex(_settings.level);
    _app = std::make_unique<GameApp>(_settings.seed, _settings.assetFolder);
    if (!_app->Start()) {
        return false;
    }
    _tracker = std::make_unique<RunTracker>(_settings.Identity());
    _driver.emplace(_app->input());
    if (!StepUntilState("ZarvoPlay", &GameState::ZarvoPlay)) {
        return false;
    }
    if (_settings.mode) {
        GameApp::ChooseMode(*_settings.mode);
    }
    if (!GameApp::OpenOfflineLevel(_settings.worldCup) || !StepUntilState("Gameplay", &GameState::Gameplay)) {
        return false;
    }
    if (!_tracker->Begin()) {
        engine::Log::Error("The game scene has no rider or no levels controller");
        return false;
    }
    return true;
}

bool HeadlessRun::StepUntilState(const char* stateName, GameStateSO* (*state)()) {
    const bool reached =
        _app->world().StepUntil([state] { return GameState::CurrentState() == state(); }, MAX_START_FRAMES);
    if (!reached) {
        engine::Log::Error(std::string("The game never reached ") + stateName);
    }
    return reached;
}

bool HeadlessRun::Ended() const {
    const int cap = _settings.maxFrames > 0 ? _settings.maxFrames : MAX_FRAMES;
    return _tracker->Ended() || _tracker->frames() >= cap;
}

bool HeadlessRun::Step() {
    if (Ended()) {
        return false;
    }
    const RiderView& view = _tracker->view();
    const PlayerMoveController* move = view.move();
    _driver->Steer(_bot->TargetOffset(view), view.OffsetX(), move != nullptr ? move->inputSpeed : 0.0f);
    _app->world().Step();
    _tracker->Sample();
    return !Ended();
}

RunResult HeadlessRun::Result() const {
    return _tracker->Result();
}

} // namespace bw
