#include "app/breezeway/headless_run.hpp"

#include "flow/game_state.hpp"
#include "game/breeze_way_shared.hpp"
#include "game/score_controller.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/engine/time/time.hpp"
#include "sdk/competition/zarvo_games.hpp"

namespace bw {

HeadlessRun::HeadlessRun(HeadlessRunSettings settings) : _settings(std::move(settings)) {
    engine::PlayerPrefs::SetStore(&_store);
}

HeadlessRun::~HeadlessRun() {
    // The world's components unsubscribe from the shared events the recorder also listens to.
    _recorder.reset();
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
    _recorder = std::make_unique<RunRecorder>();
    _driver.emplace(_app->input());
    if (!StepUntilState("ZarvoPlay", &GameState::ZarvoPlay) || !OpenLevel() ||
        !StepUntilState("Gameplay", &GameState::Gameplay)) {
        return false;
    }
    if (!_view.Find()) {
        engine::Log::Error("The game scene has no rider or no levels controller");
        return false;
    }
    return true;
}

// The way the play buttons open a level: the competition tab first for the World Cup, then the level.
bool HeadlessRun::OpenLevel() {
    if (_settings.worldCup) {
        GameState::SetState(GameState::ZarvoCompete());
        if (GameState::CurrentState() != GameState::ZarvoCompete()) {
            return false;
        }
    }
    ZarvoGames::StartOfflineLevel(_settings.worldCup ? LevelType::Tournament : LevelType::Solo);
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
    return _recorder->endScore().has_value() || _frames >= cap;
}

bool HeadlessRun::Step() {
    if (Ended()) {
        return false;
    }
    const PlayerMoveController* move = _view.move();
    _driver->Steer(_bot->TargetOffset(_view), _view.OffsetX(), move != nullptr ? move->inputSpeed : 0.0f);
    _app->world().Step();
    ++_frames;
    _gameSeconds += engine::Time::deltaTime();
    _recorder->Sample(_view);
    return !Ended();
}

RunResult HeadlessRun::Result() const {
    RunResult result;
    result.level = _settings.level;
    result.levelType = _settings.worldCup ? "tournament" : "solo";
    result.seed = _settings.seed;
    result.bot = _settings.bot;
    result.frames = _frames;
    result.seconds = _gameSeconds;
    result.score = _recorder->endScore().value_or(ScoreController::Score);
    result.zips = _recorder->zips();
    result.cubesMax = _recorder->cubesMax();
    result.cubesEnd = _view.CubeCount();
    result.distance = BreezeWayShared::DistanceDone;
    const PlayerStackController* stack = _view.stack();
    const bool finished = stack != nullptr && stack->HasReachedEnding();
    if (_recorder->endScore()) {
        result.endReason = finished ? EndReason::Finish : EndReason::Death;
    }
    const int multiplier = stack != nullptr ? stack->SoloPlatformMultiplier() : 0;
    result.multiplier = finished && multiplier >= 2 ? multiplier : 1;
    result.levelIndexAfter = BreezeWayShared::CurrentLevelIndex();
    result.maxLiveChunks = _recorder->maxLiveChunks();
    result.minTrackAhead = _recorder->minTrackAhead().value_or(0.0);
    return result;
}

} // namespace bw
