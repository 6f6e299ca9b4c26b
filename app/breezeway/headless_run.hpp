#pragma once

#include "app/breezeway/account_driver.hpp"
#include "app/breezeway/bot.hpp"
#include "app/breezeway/drag_driver.hpp"
#include "app/breezeway/end_screen_driver.hpp"
#include "app/breezeway/game_app.hpp"
#include "app/breezeway/level_buttons.hpp"
#include "app/breezeway/order_driver.hpp"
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
#include <vector>

namespace bw {

struct HeadlessRunSettings {
    int level = 0;
    std::uint32_t seed = 1;
    std::string bot = "greedy";
    // The World Cup through its button (signed out, the offline practice run) instead of a solo level.
    bool worldCup = false;
    // A brawl through this entry of the lobby's list (0-based) instead of a solo level.
    std::optional<int> brawl;
    // This many runs in a row through the end screen's buttons; none for one run reported alone.
    std::optional<int> runs;
    // Gameplay frames after which the run ends as an emptied stack ends it, with the score it has: the
    // World Cup and brawls have no finish, and their cubes outnumber their walls. 0 for never.
    int endAfterFrames = 0;
    // Gameplay frames at most; 0 for no cap other than MAX_FRAMES.
    int maxFrames = 0;
    std::filesystem::path assetFolder = "assets";
    // Stepped with the game's frames when given: the links other programs hand over.
    engine::FrameService* links = nullptr;
    // The rarity mode chosen before the level opens; none keeps the mode of the start.
    std::optional<Rarity> mode;
    AccountOptions account;
    // Orders placed in the shop after the account options.
    OrderOptions orders;
    // Plays on the player's own store (their account lives there) instead of a fresh one in memory.
    bool playerStore = false;

    LevelChoice Level() const;
};

// Runs without a window: the game starts on the home screen, applies the account options, chooses the mode,
// opens the level through its button (the home play button, the World Cup button or a brawl entry) and a bot
// plays it to its end. Then the end screen shows the outcome (and a brawl its results); further runs follow
// through the end screen's buttons. The local store is a fresh one in memory holding the level index, so
// runs repeat exactly and never touch the player's data, unless the run plays on the player's store.
class HeadlessRun {
public:
    // An endless level with a bot that never dies still ends: an hour of game time at 60 frames a second.
    static constexpr int MAX_FRAMES = 60 * 60 * 60;
    // Start-up takes a few frames; this many without reaching home means stuck.
    static constexpr int MAX_START_FRAMES = 60 * 30;

    explicit HeadlessRun(HeadlessRunSettings settings);
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;
    ~HeadlessRun();

    // Plays every run; none when the game could not get to a level or through its screens (the reason is
    // logged).
    std::optional<RunResult> Play();

    // The runs in steps: Begin gets to the first gameplay frame, each Step plays one frame (or, once a run
    // has ended, goes through its screens to the next run) and says whether there is more, Result reads the
    // run at any point after Begin.
    bool Begin();
    bool Step();
    RunResult Result() const;
    // A screen after a run could not be read or passed (the reason is logged).
    bool Failed() const { return _failed; }

    const HeadlessRunSettings& settings() const { return _settings; }
    GameApp& app() { return *_app; }
    const RiderView& view() const { return _tracker->view(); }

private:
    bool StepUntilState(const char* stateName, GameStateSO* (*state)());
    bool OutOfFrames() const;
    void PlayFrame();
    // The run has ended or hit the cap: its screens, then the next run when there is one.
    bool AfterRun();
    bool OpenNextLevel(const RunResult& last);
    bool StartTracking();

    HeadlessRunSettings _settings;
    engine::KeyValueStore _store; // in memory
    std::unique_ptr<GameApp> _app;
    std::unique_ptr<AccountDriver> _account;
    std::unique_ptr<OrderDriver> _orders;
    std::unique_ptr<engine::UiDriver> _ui;
    std::optional<LevelButtons> _levels;
    std::optional<EndScreenDriver> _endScreen;
    std::unique_ptr<Bot> _bot;
    std::unique_ptr<RunTracker> _tracker;
    std::optional<DragDriver> _driver;
    std::vector<RunResult> _runs; // the runs played to their screens
    bool _over = false;
    bool _failed = false;
};

} // namespace bw
