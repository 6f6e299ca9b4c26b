#include "app/breezeway/headless_run.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/player_prefs.hpp"

namespace bw {

LevelChoice HeadlessRunSettings::Level() const {
    if (brawl) {
        return {.kind = LevelChoice::Kind::Brawl, .brawlEntry = *brawl};
    }
    return {.kind = worldCup ? LevelChoice::Kind::WorldCup : LevelChoice::Kind::Solo, .brawlEntry = 0};
}

HeadlessRun::HeadlessRun(HeadlessRunSettings settings) : _settings(std::move(settings)) {
    if (!_settings.playerStore) {
        engine::PlayerPrefs::SetStore(&_store);
    }
}

HeadlessRun::~HeadlessRun() {
    // The world's components unsubscribe from the shared events the tracker also listens to.
    _tracker.reset();
    _endScreen.reset();
    _levels.reset();
    _ui.reset();
    _orders.reset();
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
    return _failed ? std::nullopt : std::optional(Result());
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
    _levels.emplace(*_ui, _settings.Level());
    _endScreen.emplace(*_ui);
    _driver.emplace(_app->input());
    if (!StepUntilState("ZarvoPlay", &GameState::ZarvoPlay) || !_account->ApplySignIn() ||
        !_account->ApplyActions()) {
        return false;
    }
    _orders = std::make_unique<OrderDriver>(_app->world(), _settings.orders);
    if (!_orders->Apply()) {
        return false;
    }
    // A solo level's mode is the home play button's; the lobby's levels are played in the mode of its arrows.
    const bool lobbyLevel = _settings.Level().kind != LevelChoice::Kind::Solo;
    if (_settings.mode && !_account->ChooseMode(*_settings.mode, !lobbyLevel)) {
        return false;
    }
    if (!_account->CloseSignInWall()) {
        return false;
    }
    // Made before the level opens, so the tracker hears every event of the run.
    _tracker = std::make_unique<RunTracker>(RunIdentity{_settings.seed, _settings.bot});
    return _levels->Open() && StartTracking();
}

bool HeadlessRun::StartTracking() {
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

bool HeadlessRun::OutOfFrames() const {
    const int cap = _settings.maxFrames > 0 ? _settings.maxFrames : MAX_FRAMES;
    return _tracker->frames() >= cap;
}

void HeadlessRun::PlayFrame() {
    const RiderView& view = _tracker->view();
    const PlayerMoveController* move = view.move();
    _driver->Steer(_bot->TargetOffset(view), view.OffsetX(), move != nullptr ? move->inputSpeed : 0.0f);
    _app->world().Step();
    _tracker->Sample();
    // A level without an end (the World Cup, a brawl) ends here as an emptied stack ends it.
    if (_settings.endAfterFrames > 0 && _tracker->frames() >= _settings.endAfterFrames &&
        !_tracker->Ended() && view.stack() != nullptr) {
        view.stack()->Die();
    }
}

bool HeadlessRun::Step() {
    if (_over) {
        return false;
    }
    if (!_tracker->Ended() && !OutOfFrames()) {
        PlayFrame();
    }
    return (!_tracker->Ended() && !OutOfFrames()) || AfterRun();
}

bool HeadlessRun::AfterRun() {
    RunResult run = _tracker->Result();
    const bool ended = _tracker->Ended();
    bool passed = true;
    // A run stopped by the cap is still in its level: it has no end screen.
    if (ended) {
        passed = _endScreen->Read(run);
        if (passed && run.levelType == "brawl") {
            passed = _endScreen->PressMain() && _endScreen->PlayBrawlResults(run);
        }
    }
    _runs.push_back(std::move(run));
    const bool more = ended && passed && static_cast<int>(_runs.size()) < _settings.runs.value_or(1);
    if (more) {
        _tracker = std::make_unique<RunTracker>(RunIdentity{_settings.seed, _settings.bot});
        passed = OpenNextLevel(_runs.back()) && StartTracking();
    }
    _failed = !passed;
    _over = !more || !passed;
    return !_over;
}

bool HeadlessRun::OpenNextLevel(const RunResult& last) {
    // A brawl's results went back to the lobby.
    if (last.levelType == "brawl") {
        return _levels->Open();
    }
    if (!_endScreen->PressMain()) {
        return false;
    }
    if (!last.endButtons.empty() && last.endButtons.front() == EndScreenDriver::REPLAY) {
        return _levels->WaitForGameplay();
    }
    // CONTINUE: a tournament's ranking, then the lobby; a solo level's home, where a signed-out player meets
    // the sign-in popup again.
    const bool left = last.levelType == "tournament"
                          ? _endScreen->LeaveRank()
                          : _ui->WaitUntil([] { return GameState::CurrentState() == GameState::ZarvoPlay(); },
                                           "the home state");
    return left && _account->CloseSignInWall() && _levels->Open();
}

RunResult HeadlessRun::Result() const {
    RunResult result = _over || _tracker == nullptr ? _runs.back() : _tracker->Result();
    result.account = _account->Summary();
    if (_orders != nullptr) {
        result.orders = _orders->Outcomes();
    }
    if (_settings.runs) {
        result.runs = _runs;
    }
    return result;
}

} // namespace bw
