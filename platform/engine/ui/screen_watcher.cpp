/*
 * Remembers the last screen size seen and invokes the resize event when it differs.
 */
#include "platform/engine/ui/screen_watcher.hpp"

#include "platform/engine/input/input.hpp"

namespace engine {
namespace {

int s_lastWidth = -1;
int s_lastHeight = -1;

} // namespace

UIEvent<int, int>& ScreenWatcher::OnResized() {
    static UIEvent<int, int> s_onResized;
    return s_onResized;
}

void ScreenWatcher::Check() {
    if (Screen::width() == s_lastWidth && Screen::height() == s_lastHeight) {
        return;
    }
    // Stored before the event, so a listener calling Check again does not set it off twice.
    s_lastWidth = Screen::width();
    s_lastHeight = Screen::height();
    OnResized().Invoke(s_lastWidth, s_lastHeight);
}

} // namespace engine
