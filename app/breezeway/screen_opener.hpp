#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The screens a run opens by name once start-up has reached the home state: the application states by
// their asset names ("ZarvoShop"), the popups by their names ("SignIn"), the welcome slides ("Welcome") and
// the pause overlay ("Pause").
class ScreenOpener {
public:
    // Every name, the states first.
    static std::vector<std::string> Names();

    // From the home state: a tab's state as its button changes it, the countdown and the level as the play
    // button opens them, the other states forced, a popup shown. False (after an error line) for a name not
    // in Names() or a change the game refused.
    static bool Open(std::string_view name);
    // Back to the home state from a screen Open opened (a level's states excepted: a level plays to its end),
    // the popup hidden. False (after an error line) when the game stayed.
    static bool Close(std::string_view name);
};

} // namespace bw
