#pragma once

#include "platform/headless/ui_driver.hpp"

namespace bw {

// The level a headless run plays.
struct LevelChoice {
    enum class Kind { Solo, WorldCup, Brawl };
    Kind kind = Kind::Solo;
    int brawlEntry = 0; // the entry of the lobby's brawl list, 0-based
};

// Opens levels the way a player does, through the screens' buttons: the home play button, the World Cup
// button or an entry of the lobby's brawl list (of the current mode); a signed-out player's World Cup is the
// offline practice run. Each step refuses (false, after an error line) when a button cannot be pressed or
// the level never starts.
class LevelButtons {
public:
    static constexpr const char* HOME_PLAY_BUTTON = "UI/Home/Play Button";
    static constexpr const char* WORLD_CUP_BUTTON = "UI/Compete/World Cup/Play Button";
    static constexpr const char* BRAWL_LIST = "UI/Compete/Brawls/List";
    static constexpr const char* BRAWL_ENTRIES = "UI/Compete/Brawls/List/Content";
    static constexpr const char* COMPETE_TAB = "UI/Tab Bar/Compete Tab";
    static constexpr const char* LEFT_ARROW = "UI/Compete/Rarity Arrows/Left Arrow";
    static constexpr const char* RIGHT_ARROW = "UI/Compete/Rarity Arrows/Right Arrow";
    // A list longer than its view is scrolled by this much at a time towards the entry.
    static constexpr float SCROLL_STEP_PX = 120.0f;
    static constexpr int MAX_SCROLLS = 20;

    LevelButtons(engine::UiDriver& ui, LevelChoice choice) : _ui(ui), _choice(choice) {}

    // From the home or the compete state: presses what opens the level and waits for its first gameplay
    // frame (the backend's answer and the countdown).
    bool Open();
    // Waits for the first gameplay frame of a level being opened.
    bool WaitForGameplay();

private:
    bool PressBrawlEntry();
    bool PressArrow(const char* arrow);
    bool GoToCompete();

    engine::UiDriver& _ui;
    LevelChoice _choice;
};

} // namespace bw
