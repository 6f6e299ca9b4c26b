/*
 * Turns the command line into one of three things: a link handed to a game already running, a
 * bot's run, or the player's game in a window. main parses into a single Options object, tries the
 * handover, refuses options that do not fit together, and only then starts the backend and the
 * link listener, so a refused command starts neither. Many options are written straight into the
 * HeadlessRunSettings inside Options, which later steps complete with the mode, asset folder,
 * listener, level and store. A run's summary goes to standard error and its JSON to standard
 * output.
 */
#include "app/breezeway/asset_folder.hpp"
#include "app/breezeway/headless_run.hpp"
#include "app/breezeway/link_socket.hpp"
#include "app/breezeway/local_environment.hpp"
#include "app/breezeway/order_command_line.hpp"
#include "app/breezeway/progress_line.hpp"
#include "app/breezeway/run_analytics.hpp"
#include "app/breezeway/screen_opener.hpp"
#include "app/breezeway/window_size.hpp"
#include "app/command_line/command_line.hpp"
#include "game/breeze_way_shared.hpp"
#ifdef BW_HAVE_DESKTOP
#include "app/breezeway/windowed_game.hpp"
#include "platform/desktop/desktop_device.hpp"
#include "platform/desktop/screenshot.hpp"
#endif
#include "platform/engine/base/log.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/input/link_for_log.hpp"
#include "platform/engine/net/deep_link_listener.hpp"
#include "platform/engine/net/deep_link_sender.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "platform/sdk/stand_in_settings.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/model/string_extensions.hpp"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <unistd.h>

namespace {

using bw::command_line::WholeNumber;

// What the parser writes and main completes. The mode and the window size stay text here and are
// converted after parsing, once their checks have passed.
struct Options {
    bool headless = false;
    std::string env = "local";
    bw::HeadlessRunSettings run;
    // This and botGiven come from the parser's counts, not from the values, so an option given
    // with its default value still counts as given.
    bool levelGiven = false;
    bool botGiven = false;
    std::string screenshot;
    std::string size;
    std::string assets;
    std::string localSettings;
    std::string mode;
    std::string screen;
    bool json = false;
    std::string link;
    bool pagesInBrowser = false;
};

// The mode of the name the command line takes ("epic"); none for no name.
std::optional<bw::Rarity> ModeNamed(const std::string& name) {
    for (const bw::Rarity rarity :
         {bw::Rarity::Practice, bw::Rarity::Common, bw::Rarity::Limited, bw::Rarity::Epic}) {
        // The names are the spellings of ToJson, so the list that --mode accepts has to match
        // them: a name that differs would end as nullopt, as if no mode had been asked for.
        if (bw::StringExtensions::ToJson(rarity) == name) {
            return rarity;
        }
    }
    return std::nullopt;
}

// Either variable is enough, and one that is set but empty counts as unset.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

// The steady clock does not jump when the system time is set. Its zero point is arbitrary, so only
// differences between two calls mean anything.
double NowSec() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// CLI11 takes an empty string from a validator as acceptance and other text as the error to show.
// PlayBotRun and PlayInWindow parse the size again and dereference the result without a test,
// which relies on this check.
const CLI::Validator WINDOW_SIZE(
    [](std::string& text) {
        return bw::WindowSize::Parse(text) ? std::string()
                                           : "\"" + text + "\" is not WIDTHxHEIGHT, each side from " +
                                                 std::to_string(bw::WindowSize::MIN_SIDE) + " to " +
                                                 std::to_string(bw::WindowSize::MAX_SIDE) + " pixels";
    },
    "WxH");

// Tests for the same scheme that ListenForLinks gives the listener; the two have to stay equal, or
// a link accepted here would not be one the running game listens for.
const CLI::Validator LINK(
    [](std::string& text) {
        return engine::DeepLinkListener::IsLink(text, bw::LinkSocket::SCHEME)
                   ? std::string()
                   : "not a " + std::string(bw::LinkSocket::SCHEME) + ":// link of at most " +
                         std::to_string(engine::DeepLinkListener::MAX_LINK_BYTES) + " printable characters";
    },
    "LINK");

#ifdef BW_HAVE_DESKTOP
// Checked while parsing, so a file name that cannot be written as a picture is refused before a
// run is played, not after it.
const CLI::Validator PICTURE_FILE(
    [](std::string& text) {
        return desktop::CanWriteImage(text)
                   ? std::string()
                   : "cannot write \"" + text + "\": the name must end in " + desktop::IMAGE_EXTENSIONS;
    },
    "FILE");
#endif

// Applied in this order before a headless run, through what the account screens press.
void AddAccountOptions(CLI::App& app, bw::AccountOptions& account) {
    app.add_option("--sign-in", account.signIn, "sign in (or up) before the run with PROVIDER")
        ->check(CLI::IsMember({"google", "apple", "twitter", "facebook", "wallet"}))
        ->type_name("PROVIDER");
    app.add_option("--email", account.email, "the email given to the login page (default made from the seed)")
        ->type_name("E");
    app.add_option("--username", account.username,
                   "the user name typed into the registration form when the account is new (default: the "
                   "email's local part)")
        ->type_name("U");
    app.add_flag("--claim-daily", account.claimDaily, "claim the daily zips before the run");
    app.add_flag("--log-out", account.logOut, "log out before the run");
    app.add_flag("--delete-account", account.deleteAccount, "delete the account before the run");
}

// Headless, the stand-ins of the login page and the wallet app answer for the player, unless their pages go
// to the browser.
void AnswerAccountPages(const bw::HeadlessRunSettings& run, bool pagesInBrowser) {
    // These settings are shared by the whole process. The email must be filled in by now, which is
    // why PlayHeadless sets its default before calling this.
    platform_sdk::StandInSettings& standIns = platform_sdk::StandInSettings::Current();
    standIns.answerPagesThemselves = !pagesInBrowser;
    standIns.email = run.account.email;
    standIns.walletName = run.account.email;
}

// The parser keeps references to the fields of options and writes to them during Parse, so the
// object must stay in place until then. The pointers to some options are kept here only so that
// others can exclude them.
void AddOptions(CLI::App& app, Options& options) {
    CLI::Option* headless =
        app.add_flag("--headless", options.headless, "play without a window (the default without a display)");
    app.add_option("--env", options.env, "backend environment")
        ->check(CLI::IsMember({"local"}))
        ->capture_default_str();
    app.add_option("--level", options.run.level, "solo level index to play (default: the stored one)")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()));
    // The largest seed is that of an unsigned 32-bit number, 4294967295; 4294967296 is refused
    // rather than wrapped round to 0.
    app.add_option("--seed", options.run.seed, "random seed")
        ->check(WholeNumber(0, std::numeric_limits<std::uint32_t>::max()))
        ->capture_default_str();
    app.add_option("--bot", options.run.bot, "the bot that plays (in a window, the player plays without it)")
        ->check(CLI::IsMember({"straight", "greedy", "random"}))
        ->capture_default_str();
    app.add_option(
           "--mode", options.mode,
           "rarity mode to play in, chosen on the home screen (default: the mode of the start, practice)")
        ->check(CLI::IsMember({"practice", "common", "limited", "epic"}));
    CLI::Option* worldCup = app.add_flag(
        "--world-cup", options.run.worldCup,
        "play the World Cup through its button in the lobby (signed out: the offline practice run)");
    app.add_option("--brawl", options.run.brawl,
                   "play a brawl through entry N (0-based) of the lobby's brawl list of the mode")
        ->check(WholeNumber(0, std::numeric_limits<int>::max()))
        ->excludes(worldCup)
        ->type_name("N");
    app.add_option("--runs", options.run.runs,
                   "play K runs in a row through the end screen's buttons (REPLAY where offered, else "
                   "CONTINUE and the play button again); the result lists each run")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->type_name("K");
    app.add_option("--end-after", options.run.endAfterFrames,
                   "end the run after this many gameplay frames as an emptied stack ends it, with the score "
                   "it has: the World Cup and brawls have no finish, and the end screen follows")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()))
        ->type_name("FRAMES");
    app.add_option("--frames", options.run.maxFrames,
                   "stop after this many frames (of gameplay in a bot's run; in the player's window, of the "
                   "window, each 1/60 s long)")
        ->check(WholeNumber(1, std::numeric_limits<int>::max()));
    CLI::Option* screenshot = app.add_option(
        "--screenshot", options.screenshot,
        "write the last frame of a bot's run, or of the window of --screen, to FILE (.png, .bmp, .jpg or "
        ".jpeg; needs a window)");
#ifdef BW_HAVE_DESKTOP
    // The option exists in each build, but its file check needs the desktop code and is added only
    // with it.
    screenshot->check(PICTURE_FILE);
#endif
    screenshot->excludes(headless);
    app.add_option("--screen", options.screen,
                   "open this screen once the game has started: a state or a popup (needs a window)")
        ->check(CLI::IsMember(bw::ScreenOpener::Names()))
        ->excludes(headless)
        ->type_name("NAME");
    app.add_option("--size", options.size, "window size in pixels (default 540x960)")->check(WINDOW_SIZE);
    app.add_option("--assets", options.assets,
                   "the game's assets folder (default: share/breezeway beside the program's folder)");
    app.add_option("--local-settings", options.localSettings,
                   "play against a running zarvo-local through the settings file it wrote");
    app.add_flag("--json", options.json,
                 "print the result as one JSON object on standard output (the default without a display)");
#ifdef BW_HAVE_DESKTOP
    app.add_flag(
        "--browser", options.pagesInBrowser,
        "headless: the login and wallet pages open in the browser ($BROWSER, else xdg-open) and their "
        "answers come back as links on the run's own link socket (BW_DEEPLINK_SOCKET), as in a window");
#endif
    // A name without dashes makes this a positional argument: the link is simply written after the
    // program's name, the form in which a desktop usually passes one to a scheme's handler.
    app.add_option("link", options.link,
                   "a zarvo:// link: handed to the game when one runs, else the game starts with it")
        ->check(LINK);
    AddAccountOptions(app, options.run.account);
    bw::AddOrderOptions(app, options.run.orders);
}

// The summary is for a reader, the JSON for a program reading standard output.
void Report(const std::optional<bw::RunResult>& result, bool json) {
    // PlayBotRun returns before this call when it has no result, so only the player's window can
    // come here without one. Standard output then stays empty, and a caller that asked for JSON is
    // told so on standard error.
    if (!result) {
        if (json) {
            std::cerr << "breezeway: no result to print: no run was played\n";
        }
        return;
    }
    // Kept off standard output even without --json, so a program reading that stream does not have
    // to separate the summary from the object.
    std::cerr << result->Summary() << std::endl;
    if (json) {
        std::cout << result->ToJson() << std::endl;
    }
}

#ifdef BW_HAVE_DESKTOP
// While it lives, the pages the game opens go to the user's browser, as in a window.
class BrowserPages {
public:
    // The application receives the address of the member _device, so a copy of this object would
    // have a device that is not the registered one and would clear the backend when destroyed. The
    // destructor's body runs before _device goes, so the pointer is withdrawn while it is still
    // valid.
    BrowserPages() { engine::Application::SetBackend(&_device); }
    BrowserPages(const BrowserPages&) = delete;
    BrowserPages& operator=(const BrowserPages&) = delete;
    ~BrowserPages() { engine::Application::SetBackend(nullptr); }

private:
    desktop::DesktopDevice _device;
};
#endif

std::optional<bw::RunResult> PlayHeadless(bw::HeadlessRunSettings settings, bool pagesInBrowser) {
    // The email comes first because the default user name is made from it: with only --seed given,
    // the seed leads to the email and the email to the user name. The settings are a copy, so the
    // caller's stay as the player typed them.
    if (settings.account.email.empty()) {
        settings.account.email = bw::AccountOptions::DefaultEmail(settings.seed);
    }
    if (settings.account.username.empty()) {
        settings.account.username = bw::AccountOptions::DefaultUsername(settings.account.email);
    }
    AnswerAccountPages(settings, pagesInBrowser);
#ifdef BW_HAVE_DESKTOP
    // Declared before the run, and so destroyed after it: pages opened while the run is being torn
    // down still find the device. Without --browser it stays empty and the application's backend
    // is not touched.
    std::optional<BrowserPages> browser;
    if (pagesInBrowser) {
        browser.emplace();
    }
#endif
    bw::HeadlessRun run(settings); // plays on a store of its own while it lives, unless on the player's
    if (!run.Begin()) {
        return std::nullopt;
    }
    // The line is told whether standard error is a terminal, since a redirected stream cannot
    // redraw a line in place.
    bw::ProgressLine progress(std::cerr, isatty(STDERR_FILENO) != 0, NowSec());
    // The progress is looked at only between steps, and the result is built for it only when the
    // line is due, not on each step.
    while (run.Step()) {
        if (progress.Due(NowSec())) {
            progress.Show(run.Result().Progress(), NowSec());
        }
    }
    return bw::ResultWithAnalytics(run);
}

// A bot's run, headless or in a window. Without --level it plays the player's stored solo level and, like
// the game, moves the player on.
int PlayBotRun(Options& options, bool inWindow) {
    // The stored index is read before the run and written after it, and both are skipped with
    // --level, so trying out a certain level does not move the player's own progress from here.
    if (!options.levelGiven) {
        options.run.level = bw::BreezeWayShared::CurrentLevelIndex();
    }
    // The account lives in the player's store: a run that uses it, or starts signed in, plays on it.
    options.run.playerStore =
        options.run.account.Any() || engine::PlayerPrefs::HasKey(bw::ZarvoAuth::JWT_KEY);
    std::optional<bw::RunResult> result;
    if (inWindow) {
#ifdef BW_HAVE_DESKTOP
        result = bw::WatchBotRun(options.run, *bw::WindowSize::Parse(options.size), options.screenshot);
#endif
    } else {
        result = PlayHeadless(options.run, options.pagesInBrowser);
    }
    // Without a result the function leaves before the stored level is written: a run that could
    // not begin does not move the player.
    if (!result) {
        return 1;
    }
    // PlayHeadless has returned, so its run object is gone together with the store of its own it
    // may have played on. The new index therefore goes to the player's store.
    if (!options.levelGiven) {
        bw::BreezeWayShared::SetCurrentLevelIndex(result->levelIndexAfter);
    }
    Report(result, options.json);
    return 0;
}

int PlayInWindow(Options& options) {
#ifdef BW_HAVE_DESKTOP
    // A picture without --screen is taken of a bot's run, so --screenshot a.png alone makes the
    // bot play. With --screen the player's game opens instead and receives the file name.
    if ((options.botGiven || !options.screenshot.empty()) && options.screen.empty()) {
        return PlayBotRun(options, true);
    }
    // The level is passed only when it was given; otherwise the value in options.run.level would
    // look like the player's choice.
    const bw::PlayerGameOutcome outcome =
        bw::PlayWindowed({.seed = options.run.seed,
                          .assetFolder = options.run.assetFolder,
                          .level = options.levelGiven ? std::optional<int>(options.run.level) : std::nullopt,
                          .worldCup = options.run.worldCup,
                          .mode = options.run.mode,
                          .frames = options.run.maxFrames,
                          .size = *bw::WindowSize::Parse(options.size),
                          .links = options.run.links,
                          .screen = options.screen,
                          .screenshot = options.screenshot});
    // After a failed game the exit code alone speaks, and no result is printed.
    if (outcome.exitCode == 0) {
        Report(outcome.lastRun, options.json);
    }
    return outcome.exitCode;
#else
    (void)options;
    std::cerr << "breezeway: this build has no window (SDL2 was not found); use --headless\n";
    return 1;
#endif
}

// A link given on the command line goes to the game already running, when there is one: the exit code
// then, or none when this process is to start the game with it.
std::optional<int> HandOverLink(const std::string& link) {
    // Only a missing listener lets this process go on to start the game. A refusal means that a
    // game is running, so it ends with 1 instead of opening a second one.
    switch (engine::DeepLinkSender::HandOver(bw::LinkSocket::Path(), link)) {
    case engine::DeepLinkHandover::Delivered:
        std::cerr << "breezeway: the link went to the running game\n";
        return 0;
    case engine::DeepLinkHandover::Refused:
        std::cerr << "breezeway: the running game did not take the link (the reason is logged above)\n";
        return 1;
    case engine::DeepLinkHandover::NoListener:
        break;
    }
    return std::nullopt;
}

// The game in a window is the one that links reach; a headless run listens only at a socket of its own.
std::unique_ptr<engine::DeepLinkListener> ListenForLinks(bool window) {
    // The named optional makes both branches the same type. A headless run without the variable
    // gets no listener, which keeps it off the socket where a game in a window waits for links.
    const std::optional<std::filesystem::path> socket =
        window ? std::optional(bw::LinkSocket::Path()) : bw::LinkSocket::Given();
    return socket ? engine::DeepLinkListener::Listen(*socket, bw::LinkSocket::SCHEME) : nullptr;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"breezeway: the runner game", "breezeway"};
    Options options;
    // Set before parsing, so there is a size to read later when --size is not given.
    options.size = "540x960";
    AddOptions(app, options);
    bw::command_line::AddVersionFlag(app);
    // A value means that parsing has already settled the outcome, and the process ends with it.
    if (const std::optional<int> exit = bw::command_line::Parse(app, argc, argv)) {
        return *exit;
    }
    options.levelGiven = app.count("--level") > 0;
    options.botGiven = app.count("--bot") > 0;
    // In main, 2 is the exit code for options that do not fit together or do not fit the way of
    // running, and 1 is for something that cannot be had: the assets, a display or the backend.
    if (!options.screen.empty() && (options.botGiven || options.run.worldCup || options.run.brawl)) {
        std::cerr
            << "breezeway: --screen shows the player's game: it takes no --bot, --world-cup or --brawl\n";
        return 2;
    }
    // Done before the assets, the display and the backend are looked at, because a process that
    // only delivers a link needs none of them.
    if (!options.link.empty()) {
        if (const std::optional<int> exit = HandOverLink(options.link)) {
            return *exit;
        }
        // The launch link: the application's absoluteURL when the game starts.
        engine::Log::Message("Starting with the link " + engine::LinkForLog(options.link));
        engine::Application::ActivateDeepLink(options.link);
    }
    options.run.mode = ModeNamed(options.mode);

    std::string error;
    const std::optional<std::filesystem::path> assets = bw::FindAssetFolder(options.assets, error);
    if (!assets) {
        std::cerr << "breezeway: " << error << "\n";
        return 1;
    }
    options.run.assetFolder = *assets;
    // --headless wins over a display that is there; without a display the game is headless even
    // when the flag is not given.
    const bool window = !options.headless && HasDisplay();
    // The parser has already refused --headless beside --screen or --screenshot, so a missing
    // window can only mean a missing display in this check and the next.
    if (!window && !options.screen.empty()) {
        std::cerr << "breezeway: --screen needs a window, and there is no display (DISPLAY and "
                     "WAYLAND_DISPLAY are unset)\n";
        return 1;
    }
    if (!window && !options.screenshot.empty()) {
        std::cerr << "breezeway: --screenshot needs a window, and there is no display (DISPLAY and "
                     "WAYLAND_DISPLAY are unset)\n";
        return 1;
    }
    // Depends on the display, not on the window: --headless on a desktop still prints JSON only
    // when --json asks for it.
    if (!HasDisplay()) {
        options.json = true;
    }
    // The answers of the browser pages come back as links. A headless run listens only at the
    // socket the variable names, so without it the answers would have nowhere to arrive.
    if (options.pagesInBrowser && (window || !bw::LinkSocket::Given())) {
        std::cerr << "breezeway: --browser needs --headless and a link socket of the run's own ("
                  << bw::LinkSocket::PATH_VARIABLE << ")\n";
        return 2;
    }
    // Without a window there is no player to steer, so a bot plays even when --bot is not given;
    // the option then only chooses which one.
    const bool botRun = !window || options.botGiven || !options.screenshot.empty();
    // Zero frames stands for an option not given, as the parser accepts --end-after only from 1.
    if (!botRun && (options.run.brawl || options.run.runs || options.run.endAfterFrames > 0)) {
        std::cerr
            << "breezeway: --brawl, --runs and --end-after are for a bot's run: give --bot or --headless\n";
        return 2;
    }
    // The account defaults and the answers of the login pages are set up in PlayHeadless, which a
    // run in a window does not go through.
    if (window && options.run.account.Any()) {
        std::cerr << "breezeway: the account options (--sign-in, --claim-daily, --log-out, --delete-account) "
                     "need --headless\n";
        return 2;
    }

    if (window && options.run.orders.Any()) {
        std::cerr << "breezeway: --buy and --store-cancel need --headless\n";
        return 2;
    }

    // The backend the game plays against: the local one, in this process or a running zarvo-local. It
    // outlives the game's world. One asked for and not reached ends the game here rather than letting it
    // play offline unnoticed.
    const std::unique_ptr<bw::LocalEnvironment> localEnvironment =
        bw::StartLocalEnvironment({.settingsFile = options.localSettings, .databaseFile = {}});
    if (!localEnvironment) {
        std::cerr << "breezeway: the local backend is not available (the reason is logged above)\n";
        return 1;
    }
    // This pointer owns the listener until main returns, and options.run.links only borrows it, so
    // it stays valid through the whole game. Being declared after localEnvironment, the listener
    // is destroyed before the backend is stopped.
    const std::unique_ptr<engine::DeepLinkListener> links = ListenForLinks(window);
    options.run.links = links.get();
    return window ? PlayInWindow(options) : PlayBotRun(options, false);
}
