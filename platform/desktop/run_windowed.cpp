/*
 * Opens a desktop backend for a world and steps it until quit is requested or the frame limit is
 * reached. Start-up runs only once the backend exists, and the press handler is connected after
 * start-up succeeds. A pass picks its delta, runs the frame, calls the after-frame hook and, on
 * the real clock, sleeps before the next one. The last counted frame may also fill a picture,
 * which is saved after the loop.
 */
#include "platform/desktop/run_windowed.hpp"

#include "platform/desktop/frame_pacer.hpp"
#include "platform/engine/base/log.hpp"
#include "platform/engine/render/quality_settings.hpp"

#include <chrono>
#include <thread>

namespace desktop {
namespace {

constexpr float FIXED_FRAME_SEC = 1.0f / 60.0f;

// The steady clock is never set back, so frame deltas cannot turn negative.
double NowSec() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace

int RunWindowed(engine::World& world, const RunOptions& options) {
    std::string error;
    std::unique_ptr<DesktopBackend> backend = DesktopBackend::Open(world, options.backend, error);
    if (!backend) {
        engine::Log::Error("No window: " + error);
        return 1;
    }
    if (options.start && !options.start()) {
        return 1;
    }
    backend->input().onPress = options.onPress;
    engine::Texture2D picture;
    double previousSec = NowSec();
    for (int frame = 1; !backend->quitRequested(); ++frame) {
        const double startSec = NowSec();
        const float deltaSec =
            options.fixedStep ? FIXED_FRAME_SEC : static_cast<float>(startSec - previousSec);
        previousSec = startSec;
        // Frames count from 1: with a limit of 3 the third is last, and with 0 none is.
        const bool last = options.frames > 0 && frame >= options.frames;
        backend->RunFrame(deltaSec, last && !options.screenshot.empty() ? &picture : nullptr);
        if (options.afterFrame) {
            options.afterFrame();
        }
        if (last) {
            break;
        }
        if (!options.fixedStep) {
            // Measured from the frame's start, so time already spent on the frame can shorten the
            // wait.
            const double waitSec =
                FramePacer::WaitSec(engine::QualitySettings::targetFrameRate(), startSec, NowSec());
            std::this_thread::sleep_for(std::chrono::duration<double>(waitSec));
        }
    }
    if (!options.screenshot.empty()) {
        // Only the last frame fills the picture, so an earlier close leaves it empty.
        if (picture.pixels.empty()) {
            engine::Log::Error("No screenshot: the window closed before the last frame");
            return 1;
        }
        if (!WriteImage(options.screenshot, picture)) {
            return 1;
        }
        engine::Log::Message("Screenshot written to " + options.screenshot.string());
    }
    return 0;
}

} // namespace desktop
