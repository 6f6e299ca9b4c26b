/*
 * Works out what is left of a frame's time budget, between zero and the whole budget.
 */
#include "platform/desktop/frame_pacer.hpp"

#include <algorithm>

namespace desktop {

double FramePacer::WaitSec(int targetFramesPerSec, double frameStartSec, double nowSec) {
    if (targetFramesPerSec <= 0) {
        return 0.0;
    }
    const double budgetSec = 1.0 / targetFramesPerSec;
    // At 50 frames per second with 5 ms spent, 15 ms remain; an overrun gives zero.
    return std::clamp(budgetSec - (nowSec - frameStartSec), 0.0, budgetSec);
}

} // namespace desktop
