#include "app/breezeway/headless_run.hpp"
#include "app/breezeway/local_environment.hpp"
#include "game/breeze_way_shared.hpp"
#ifdef BW_HAVE_DESKTOP
#include "app/breezeway/windowed_game.hpp"
#endif
#include "platform/engine/base/log.hpp"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void PrintSummary(const bw::RunResult& result) {
    std::cout << result.levelType << " level " << result.level << ", " << result.bot
              << " bot: " << bw::EndReasonName(result.endReason) << " after " << result.frames << " frames ("
              << result.seconds << " s, " << result.distance << " units), score " << result.score << "\n";
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"breezeway: the runner game"};
    bool headless = false;
    std::string env = "local";
    bw::HeadlessRunSettings run;
    std::string screenshot;
    bool json = false;
    std::string localSettings;
    app.add_flag("--headless", headless, "play without a window (the default without a display)");
    app.add_option("--env", env, "backend environment")->capture_default_str();
    app.add_option("--level", run.level, "solo level index to play")->check(CLI::NonNegativeNumber);
    app.add_option("--seed", run.seed, "random seed")->capture_default_str();
    app.add_option("--bot", run.bot, "headless player")
        ->check(CLI::IsMember({"straight", "greedy", "random"}))
        ->capture_default_str();
    app.add_flag("--world-cup", run.worldCup, "play the endless World Cup level as a tournament level");
    app.add_option("--frames", run.maxFrames, "stop after this many gameplay frames")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", screenshot, "write the last frame to FILE (needs a window)");
    app.add_option("--local-settings", localSettings,
                   "play against a running zarvo-local through the settings file it wrote");
    app.add_flag("--json", json, "print the result as one JSON object (the default without a display)");
    app.set_version_flag("--version", std::string("breezeway ") + BW_VERSION);
    CLI11_PARSE(app, argc, argv);

    if (!HasDisplay()) {
        headless = true;
        json = true;
    }
    // The backend step. The environment names the backend the game plays against; only the local one
    // exists so far: in this process, or a running zarvo-local. It outlives the game's world; without it
    // the game plays offline.
    if (env != "local") {
        std::cerr << "breezeway: unknown environment \"" << env << "\"\n";
        return 2;
    }
    const std::unique_ptr<bw::LocalEnvironment> localEnvironment =
        bw::StartLocalEnvironment({.settingsFile = localSettings, .databaseFile = {}});

    if (!headless) {
#ifdef BW_HAVE_DESKTOP
        if (!screenshot.empty()) {
            return bw::RunWindowedPicture(run, screenshot);
        }
        return bw::PlayWindowed(run.seed, run.assetFolder,
                                app.count("--level") > 0 ? std::optional<int>(run.level) : std::nullopt);
#else
        std::cerr << "breezeway: this build has no window (SDL2 was not found); use --headless\n";
        return 2;
#endif
    }
    if (!screenshot.empty()) {
        std::cerr << "breezeway: --screenshot needs a window and cannot be used with --headless\n";
        return 2;
    }

    // Without --level the run plays the player's stored solo level and, like the game, moves the player on.
    const bool playsStoredLevel = app.count("--level") == 0;
    if (playsStoredLevel) {
        run.level = bw::BreezeWayShared::CurrentLevelIndex();
    }
    std::optional<bw::RunResult> result;
    {
        bw::HeadlessRun headlessRun(run); // plays on a store of its own while it lives
        result = headlessRun.Play();
    }
    if (!result) {
        return 1;
    }
    if (playsStoredLevel) {
        bw::BreezeWayShared::SetCurrentLevelIndex(result->levelIndexAfter);
    }
    if (json) {
        std::cout << result->ToJson() << "\n";
    } else {
        PrintSummary(*result);
    }
    return 0;
}
