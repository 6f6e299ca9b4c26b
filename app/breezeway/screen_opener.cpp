#include "app/breezeway/screen_opener.hpp"

#include "app/breezeway/game_app.hpp"
#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"

#include <array>

namespace bw {
namespace {

enum class Way { Home, Change, Level, Force };

struct StateScreen {
    const char* name;
    GameStateSO* (*state)();
    Way way;
};

// Pregame and Gameplay follow from the opened level: the countdown starts it and ends by itself.
const std::array<StateScreen, 9> STATE_SCREENS{{
    {"ZarvoPlay", &GameState::ZarvoPlay, Way::Home},
    {"ZarvoShop", &GameState::ZarvoShop, Way::Change},
    {"ZarvoPrizes", &GameState::ZarvoPrizes, Way::Change},
    {"ZarvoCompete", &GameState::ZarvoCompete, Way::Change},
    {"ZarvoRank", &GameState::ZarvoRank, Way::Force},
    {"ZarvoBrawlResults", &GameState::ZarvoBrawlResults, Way::Change},
    {"Pregame", &GameState::Pregame, Way::Level},
    {"Gameplay", &GameState::Gameplay, Way::Level},
    {"ZarvoEndGame", &GameState::ZarvoEndGame, Way::Force},
}};

bool OpenState(const StateScreen& screen) {
    GameStateSO* target = screen.state();
    switch (screen.way) {
    case Way::Home:
        break;
    case Way::Change:
        GameState::SetState(target);
        break;
    case Way::Level:
        return GameApp::OpenOfflineLevel(false);
    case Way::Force:
        GameState::Var()->FinalizeSetValue(target);
        break;
    }
    if (GameState::CurrentState() != target) {
        engine::Log::Error(std::string("The game did not change to the state ") + screen.name);
        return false;
    }
    return true;
}

bool Opened(std::string_view name, bool opened) {
    if (opened) {
        engine::Log::Message("Opened the screen " + std::string(name));
    }
    return opened;
}

} // namespace

bool ScreenOpener::Close(std::string_view name) {
    for (const StateScreen& screen : STATE_SCREENS) {
        if (name == screen.name && screen.way != Way::Level) {
            if (screen.way != Way::Home) {
                GameState::SetState(GameState::ZarvoPlay());
            }
            if (GameState::CurrentState() != GameState::ZarvoPlay()) {
                engine::Log::Error("The game did not go home from " + std::string(name));
                return false;
            }
            return true;
        }
    }
    engine::Log::Error("No screen to close is named \"" + std::string(name) + "\"");
    return false;
}

std::vector<std::string> ScreenOpener::Names() {
    std::vector<std::string> names;
    for (const StateScreen& screen : STATE_SCREENS) {
        names.emplace_back(screen.name);
    }
    return names;
}

bool ScreenOpener::Open(std::string_view name) {
    for (const StateScreen& screen : STATE_SCREENS) {
        if (name == screen.name) {
            return Opened(name, OpenState(screen));
        }
    }
    engine::Log::Error("No screen is named \"" + std::string(name) + "\"");
    return false;
}

} // namespace bw
