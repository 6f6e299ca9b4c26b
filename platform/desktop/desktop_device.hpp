#pragma once

#include "platform/engine/input/device.hpp"

#include <string>
#include <sys/types.h>
#include <vector>

namespace desktop {

// The device services of a desktop session: web pages open in the user's browser, and the clipboard is the
// system's while the window's video session runs (the in-memory one otherwise).
class DesktopDevice final : public engine::DeviceBackend {
public:
    DesktopDevice() = default;
    DesktopDevice(const DesktopDevice&) = delete;
    DesktopDevice& operator=(const DesktopDevice&) = delete;
    // Browsers still open keep running after the game.
    ~DesktopDevice() override { ReapExited(); }

    // Starts BrowserCommand's program in a session of its own, with no shell between, and returns at once;
    // text that is no absolute URL ("scheme:...") is refused with a log line.
    void OpenURL(const std::string& url) override;
    // Collects the started programs that ended, logging the ones that failed. Never waits.
    void ReapExited();

    std::string Clipboard() override;
    void SetClipboard(const std::string& text) override;

    // The command that opens `url`: the first entry of `browser` (the BROWSER variable: programs separated
    // by ':', each a program and its arguments separated by blanks, "%s" standing for the page), the page
    // added last when no argument holds "%s"; xdg-open when `browser` is unset or blank.
    static std::vector<std::string> BrowserCommand(const char* browser, const std::string& url);

private:
    struct Started {
        pid_t pid;
        std::string program;
    };
    std::vector<Started> _started;
};

} // namespace desktop
