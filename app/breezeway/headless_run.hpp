#pragma once

#include "app/breezeway/account_driver.hpp"
#include "app/breezeway/bot.hpp"
#include "app/breezeway/drag_driver.hpp"
#include "app/breezeway/game_app.hpp"
#include "app/breezeway/level_buttons.hpp"
#include "app/breezeway/run_result.hpp"
#include "app/breezeway/run_tracker.hpp"
#include "platform/engine/core/frame_service.hpp"
#include "platform/engine/storage/key_value_store.hpp"
#include "sdk/model/enums.hpp"
#include "toolbox/game_state_so.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace bw {

struct HeadlessRunSettings {
    int level = 0;
    std::uint32_t seed = 1;
    std::string bot = "greedy";
    // The World Cup through its button (signed out, the offline practice run) instead of a solo level.
    bool worldCup = false;
    // Gameplay frames at most; 0 for no cap other than MAX_FRAMES.
    int maxFrames = 0;
    std::filesystem::path assetFolder = "assets";
    // Stepped with the game's frames when given: the links other programs hand over.
    engine::FrameService* links = nullptr;
    // The rarity mode chosen on the home screen before the level opens; none keeps the mode of the start.
    std::optional<Rarity> mode;
    AccountOptions account;
    // Plays on the player's own store (their account lives there) instead of a fresh one in memory.
    bool playerStore = false;

    LevelChoice Level() const {
        return {.kind = worldCup ? LevelChoice::Kind::WorldCup : LevelChoice::Kind::Solo, .brawlEntry = 0};
    }
};

// One run without a window: the game starts on the home screen, applies the account options, chooses the
// mode, opens the level through its button (the home play button or the World Cup button), counts down and
// is played by a bot to its end. The local store is a fresh one in memory holding the level index, so runs
// repeat exactly and never touch the player's data, unless the run plays on the player's store.
class HeadlessRun {
public:
    // An endless level with a bot that never dies still ends: an hour of game time at 60 frames a second.
    static constexpr int MAX_FRAMES = 60 * 60 * 60;
    // Start-up and countdown take a few seconds; this many frames without reaching the level means stuck.
    static constexpr int MAX_START_FRAMES = 60 * 30;

    explicit HeadlessRun(HeadlessRunSettings settings);
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;
    ~HeadlessRun();

    // Plays the whole run; none when the game could not get to the level (the reason is logged).
    std::optional<RunResult> Play();

    // The run in steps: Begin gets to the first gameplay frame, each Step plays one frame and says whether
    // the run goes on, Result reads it at any point after Begin.
    bool Begin();
    bool Step();
    RunResult Result() const;

    const HeadlessRunSettings& settings() const { return _settings; }
    GameApp& app() { return *_app; }
    const RiderView& view() const { return _tracker->view(); }

private:
    bool StepUntilState(const char* stateName, GameStateSO* (*state)());
    bool Ended() const;

    HeadlessRunSettings _settings;
    engine::KeyValueStore _store; // in memory
    std::unique_ptr<GameApp> _app;
    std::unique_ptr<AccountDriver> _account;
    std::unique_ptr<engine::UiDriver> _ui;
    std::unique_ptr<Bot> _bot;
    std::unique_ptr<RunTracker> _tracker;
    std::optional<DragDriver> _driver;
};

} // namespace bw
