#include "app/breezeway/headless_run.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/player_prefs.hpp"

namespace bw {

HeadlessRun::HeadlessRun(HeadlessRunSettings settings) : _settings(std::move(settings)) {
    if (!_settings.playerStore) {
        engine::PlayerPrefs::SetStore(&_store);
    }
}

HeadlessRun::~HeadlessRun() {
    // The world's components unsubscribe from the shared events the tracker also listens to.
    _tracker.reset();
    _ui.reset();
    _app.reset();
    _account.reset();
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
    if (_settings.links != nullptr) {
        _app->world().world().AddFrameService(*_settings.links);
    }
    // Listening before the start, which may sign in by itself with a stored token.
    _account = std::make_unique<AccountDriver>(_app->world(), _settings.account);
    if (!_app->Start()) {
        return false;
    }
    _ui = std::make_unique<engine::UiDriver>(_app->world());
    _driver.emplace(_app->input());
    if (!StepUntilState("ZarvoPlay", &GameState::ZarvoPlay) || !_account->ApplySignIn() ||
        !_account->ApplyActions()) {
        return false;
    }
    // A solo level's mode is the home play button's; the World Cup is played in the mode of the lobby's
    // arrows.
    const bool lobbyLevel = _settings.Level().kind != LevelChoice::Kind::Solo;
    if (_settings.mode && !_account->ChooseMode(*_settings.mode, !lobbyLevel)) {
        return false;
    }
    // Made before the level opens, so the tracker hears every event of the run.
    _tracker = std::make_unique<RunTracker>(RunIdentity{_settings.seed, _settings.bot});
    if (!_account->CloseSignInWall() || !LevelButtons(*_ui, _settings.Level()).Open()) {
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
    RunResult result = _tracker->Result();
    result.account = _account->Summary();
    return result;
}

} // namespace bw
