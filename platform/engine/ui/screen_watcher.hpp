#pragma once

#include "platform/engine/ui/ui_event.hpp"

namespace engine {

// Tells listeners when the backend gives the screen a new size. The event system checks once per
// frame, before it handles touches; a backend may check right after it resizes.
class ScreenWatcher {
public:
    // Width and height in pixels.
    static UIEvent<int, int>& OnResized();
    static void Check();
};

} // namespace engine
