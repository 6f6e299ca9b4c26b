#pragma once

namespace desktop {

// How long a frame waits before the next one starts, so that the quality settings' target frame rate
// is kept. A target of zero or less asks for no limit (the display's refresh paces a vsynced window).
class FramePacer {
public:
    // The wait after a frame that began at `frameStartSec` when it is `nowSec` (same clock).
    static double WaitSec(int targetFramesPerSec, double frameStartSec, double nowSec);
};

} // namespace desktop
