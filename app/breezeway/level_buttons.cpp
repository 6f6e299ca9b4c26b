#include "app/breezeway/level_buttons.hpp"

#include "app/breezeway/game_app.hpp"
#include "flow/game_state.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/core/game_object.hpp"
#include "sdk/account/zarvo_auth.hpp"
#include "sdk/competition/zarvo_games.hpp"

namespace bw {

namespace {

bool InState(GameStateSO* (*state)()) {
    return GameState::CurrentState() == state();
}

// The N-th entry of a list the game fills from a pool: its shown children, in their order.
const engine::GameObject* ShownChild(const engine::GameObject& list, int index) {
    int shown = 0;
    for (const engine::Transform* child : list.transform().children()) {
        if (child->gameObject().activeSelf() && shown++ == index) {
            return &child->gameObject();
        }
    }
    return nullptr;
}

int ShownEntries() {
    const engine::GameObject* list = engine::UiDriver::Find(LevelButtons::BRAWL_ENTRIES);
    int shown = 0;
    while (list != nullptr && ShownChild(*list, shown) != nullptr) {
        ++shown;
    }
    return shown;
}

} // namespace

bool LevelButtons::Open() {
    switch (_choice.kind) {
    case LevelChoice::Kind::Solo:
        if (!_ui.WaitReachable(HOME_PLAY_BUTTON) || !_ui.Press(HOME_PLAY_BUTTON)) {
            return false;
        }
        break;
    case LevelChoice::Kind::WorldCup:
        // Signed out there is no World Cup on the backend: the practice run of the competition tab.
        if (!ZarvoAuth::IsLogged()) {
            if (!GameApp::OpenOfflineWorldCup()) {
                return false;
            }
            break;
        }
        if (!GoToCompete() || !_ui.WaitReachable(WORLD_CUP_BUTTON) || !_ui.Press(WORLD_CUP_BUTTON)) {
            return false;
        }
        // A play the player's zips do not cover only shrinks the button.
        if (!ZarvoGames::CanPlayTournament()) {
            engine::Log::Error(
                "The World Cup button started nothing: the mode's play costs more zips than the "
                "player has");
            return false;
        }
        break;
    case LevelChoice::Kind::Brawl:
        if (!GoToCompete() || !PressBrawlEntry()) {
            return false;
        }
        break;
    }
    return WaitForGameplay();
}

bool LevelButtons::WaitForGameplay() {
    return _ui.WaitForAnswer([] { return InState(&GameState::Gameplay); }, "the level's gameplay");
}

bool LevelButtons::PressArrow(const char* arrow) {
    return _ui.WaitReachable(arrow) && _ui.Press(arrow);
}

bool LevelButtons::GoToCompete() {
    return InState(&GameState::ZarvoCompete) ||
           (_ui.WaitReachable(COMPETE_TAB) && _ui.Press(COMPETE_TAB) &&
            _ui.WaitUntil([] { return InState(&GameState::ZarvoCompete); }, "the compete state"));
}

bool LevelButtons::PressBrawlEntry() {
    const auto entryAt = [this] {
        const engine::GameObject* list = engine::UiDriver::Find(BRAWL_ENTRIES);
        return list != nullptr ? ShownChild(*list, _choice.brawlEntry) : nullptr;
    };
    // The list is built from the brawl types when the mode shows; types that came later show once the player
    // steps to another mode and back.
    if (!_ui.WaitForAnswer([] { return ZarvoGames::brawlTypes.has_value(); }, "the brawl types")) {
        return false;
    }
    if (entryAt() == nullptr && !(PressArrow(LEFT_ARROW) && PressArrow(RIGHT_ARROW))) {
        return false;
    }
    if (entryAt() == nullptr) {
        engine::Log::Error("Brawl entry " + std::to_string(_choice.brawlEntry) + " is not in " +
                           BRAWL_ENTRIES + ": the list of the mode shows " + std::to_string(ShownEntries()) +
                           " entries (counted from 0)");
        return false;
    }
    const engine::GameObject* entry = entryAt();
    const engine::Transform* button = entry->transform().Find("Play Button");
    if (button == nullptr) {
        // Refused, naming what is missing.
        return _ui.Press(engine::UiDriver::PathOf(*entry) + "/Play Button");
    }
    // An entry below the list's view comes up as the finger scrolls the list.
    for (int scroll = 0; scroll < MAX_SCROLLS && !engine::UiDriver::CanReach(button->gameObject(), false);
         ++scroll) {
        if (!_ui.Scroll(BRAWL_LIST, {0.0f, SCROLL_STEP_PX})) {
            return false;
        }
    }
    return _ui.WaitReachable(button->gameObject()) && _ui.Press(button->gameObject());
}

} // namespace bw
