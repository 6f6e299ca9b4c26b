/*
 * Opens and closes screens by name and reports whether the game really ended up there. Application
 * states go through a table that pairs a name with its state and the way to reach it; other names
 * are tried as overlays, meaning the popups, the welcome slides and the pause. Open and Close
 * share that lookup order and read the game's state back after a change, so a refusal becomes an
 * error line and false. Opening a level is the exception: there the click on the play button
 * decides the answer.
 */
#include "app/breezeway/screen_opener.hpp"

#include "app/breezeway/level_buttons.hpp"
#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/input/device.hpp"
#include "platform/engine/ui/button.hpp"
#include "platform/headless/ui_driver.hpp"
#include "ui/account/signup_wall_controller.hpp"
#include "ui/popup_singleton.hpp"

#include <array>
#include <optional>

namespace bw {
namespace {

// How a state is reached: Home is expected to be current already, Change goes through SetState,
// Level clicks the home play button, Force writes the state variable directly.
enum class Way { Home, Change, Level, Force };

struct StateScreen {
    const char* name;
    // A function rather than a pointer to the state, so the state is looked up when a screen is
    // opened and not while the table is built.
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

// Pregame and Gameplay follow from the level the home play button opens: its click, as a press gives it.
bool ClickHomePlayButton() {
    engine::GameObject* object = engine::UiDriver::Find(LevelButtons::HOME_PLAY_BUTTON);
    // A missing object and an object without a Button both end as null, so one check covers them.
    engine::Button* button = object != nullptr ? object->GetComponent<engine::Button>() : nullptr;
    if (button == nullptr) {
        engine::Log::Error(std::string("The home screen has no ") + LevelButtons::HOME_PLAY_BUTTON);
        return false;
    }
    button->onClick.Invoke();
    return true;
}

// Level returns before the comparison at the end, so its true means the button was clicked, not
// that Pregame or Gameplay is current. The other ways must have made the target current by the
// time they reach that comparison.
bool OpenState(const StateScreen& screen) {
    GameStateSO* target = screen.state();
    switch (screen.way) {
    case Way::Home:
        break;
    case Way::Change:
        GameState::SetState(target);
        break;
    case Way::Level:
        return ClickHomePlayButton();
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

constexpr const char* WELCOME = "Welcome";
constexpr const char* PAUSE = "Pause";

std::optional<Popup> PopupNamed(std::string_view name) {
    for (const auto& entry : EnumEntries(Popup{})) {
        if (name == entry.name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

// The welcome slides: their own controller, outside the popups' enum.
SignupWallController* WelcomeSlides() {
    const std::vector<SignupWallController*> walls =
        engine::World::Current().FindObjectsOfType<SignupWallController>();
    if (walls.empty()) {
        engine::Log::Error("The scene has no welcome slides");
        return nullptr;
    }
    return walls.front();
}

// A popup, the welcome slides or the pause overlay shown or hidden; whether it now is as asked.
bool ShowOverlay(std::string_view name, bool shown) {
    if (const std::optional<Popup> popup = PopupNamed(name)) {
        if (shown) {
            PopupSingleton::Show(*popup);
        } else {
            PopupSingleton::Hide(*popup);
        }
        return PopupSingleton::IsShown(*popup) == shown;
    }
    if (name == WELCOME) {
        SignupWallController* welcome = WelcomeSlides();
        if (welcome != nullptr && shown) {
            welcome->Show();
        } else if (welcome != nullptr) {
            welcome->Hide();
        }
        // Without slides even a request to hide them fails. Their visibility is read from the
        // SignIn popup, not from the controller.
        return welcome != nullptr && PopupSingleton::IsShown(Popup::SignIn) == shown;
    }
    // Whatever name is left is taken for the pause, so callers check IsOverlay first; otherwise a
    // mistyped name would pause the game.
    engine::Application::SetPaused(shown);
    return engine::Application::isPaused() == shown;
}

bool IsOverlay(std::string_view name) {
    return PopupNamed(name) || name == WELCOME || name == PAUSE;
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
        // A level's states are passed over here and go on to the overlay lookup; unless a popup
        // bears the name, they end at the last error below.
        if (name == screen.name && screen.way != Way::Level) {
            if (screen.way != Way::Home) {
                GameState::SetState(GameState::ZarvoPlay());
            }
            // For the home screen nothing was changed above, so closing it succeeds only if home
            // is current.
            if (GameState::CurrentState() != GameState::ZarvoPlay()) {
                engine::Log::Error("The game did not go home from " + std::string(name));
                return false;
            }
            return true;
        }
    }
    if (IsOverlay(name)) {
        if (!ShowOverlay(name, false)) {
            engine::Log::Error("The game did not hide " + std::string(name));
            return false;
        }
        return true;
    }
    engine::Log::Error("No screen to close is named \"" + std::string(name) + "\"");
    return false;
}

std::vector<std::string> ScreenOpener::Names() {
    std::vector<std::string> names;
    for (const StateScreen& screen : STATE_SCREENS) {
        names.emplace_back(screen.name);
    }
    for (const auto& entry : EnumEntries(Popup{})) {
        names.emplace_back(entry.name);
    }
    names.emplace_back(WELCOME);
    names.emplace_back(PAUSE);
    return names;
}

bool ScreenOpener::Open(std::string_view name) {
    // A signed-out player's welcome slides lie over every screen: put aside unless they are the screen asked
    // for.
    if (SignupWallController* welcome = name != WELCOME ? WelcomeSlides() : nullptr) {
        // Done before the lookup, so the slides are put aside even when the name turns out to be
        // unknown.
        welcome->Hide();
    }
    for (const StateScreen& screen : STATE_SCREENS) {
        if (name == screen.name) {
            return Opened(name, OpenState(screen));
        }
    }
    if (IsOverlay(name)) {
        const bool shown = ShowOverlay(name, true);
        if (!shown) {
            engine::Log::Error("The game did not show " + std::string(name));
        }
        return Opened(name, shown);
    }
    engine::Log::Error("No screen is named \"" + std::string(name) + "\"");
    return false;
}

} // namespace bw
