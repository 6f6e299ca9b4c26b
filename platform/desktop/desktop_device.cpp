/*
 * Opens web pages by running the browser as a separate program, and carries clipboard text to and
 * from SDL while its video subsystem is up. OpenURL collects ended programs, checks the address,
 * turns the BROWSER variable into a word list and spawns it with SpawnSettings. Each successful
 * start leaves its process id in _started. ReapExited polls those ids without blocking, so ended
 * children do not stay behind as zombies.
 */
#include "platform/desktop/desktop_device.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/input/link_for_log.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {
namespace {

// The result points into the strings of `words`, so that vector must outlive it and stay unchanged
// until the spawn call returns. The closing null marks the end of the argument list for
// posix_spawnp.
std::vector<char*> Pointers(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    pointers.reserve(words.size() + 1);
    for (std::string& word : words) {
        pointers.push_back(word.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

// posix_spawn's settings for a program that lives on its own: its own session (a Ctrl-C in the game's
// terminal does not reach it), default signal handling and mask, and no standard input.
class SpawnSettings {
public:
    SpawnSettings() {
        posix_spawnattr_init(&_attributes);
        posix_spawn_file_actions_init(&_files);
        // Blocked and ignored signals are inherited across exec, so both are set outright instead
        // of passing on whatever the game has.
        sigset_t none;
        sigemptyset(&none);
        sigset_t all;
        sigfillset(&all);
        posix_spawnattr_setsigmask(&_attributes, &none);
        posix_spawnattr_setsigdefault(&_attributes, &all);
        // The mask and the default set above take effect only because their flags are named here.
        posix_spawnattr_setflags(&_attributes,
                                 POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
        posix_spawn_file_actions_addopen(&_files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;
    ~SpawnSettings() {
        posix_spawn_file_actions_destroy(&_files);
        posix_spawnattr_destroy(&_attributes);
    }

    const posix_spawnattr_t* attributes() const { return &_attributes; }
    const posix_spawn_file_actions_t* files() const { return &_files; }

private:
    posix_spawnattr_t _attributes{};
    posix_spawn_file_actions_t _files{};
};

// An absolute URL begins with its scheme (a letter, then letters, digits, "+", "-" or "."), then ":".
// Anything else is no page, and text beginning with "-" would reach the browser as one of its options.
bool IsAbsoluteUrl(const std::string& url) {
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon == 0 || std::isalpha(static_cast<unsigned char>(url[0])) == 0) {
        return false;
    }
    return std::all_of(url.begin(), url.begin() + static_cast<std::ptrdiff_t>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '+' || c == '-' || c == '.';
    });
}

} // namespace

std::vector<std::string> DesktopDevice::BrowserCommand(const char* browser, const std::string& url) {
    // Without a ':' strcspn gives the full length, so a single entry is kept whole. ":other" has
    // an empty first entry and ends at xdg-open.
    const std::string entry =
        browser != nullptr ? std::string(browser).substr(0, std::strcspn(browser, ":")) : "";
    std::vector<std::string> words;
    std::istringstream split(entry);
    for (std::string word; split >> word;) {
        words.push_back(word);
    }
    if (words.empty()) {
        return {"xdg-open", url};
    }
    bool placed = false;
    // The entry is split before the page goes in, so blanks in the page cannot make extra
    // arguments. "prog -n %s" becomes "prog", "-n" and the page. Each word has only its first "%s"
    // replaced, and a "%s" within the page itself is left alone.
    for (std::string& word : words) {
        if (const std::size_t at = word.find("%s"); at != std::string::npos) {
            word.replace(at, 2, url);
            placed = true;
        }
    }
    if (!placed) {
        words.push_back(url);
    }
    return words;
}

void DesktopDevice::OpenURL(const std::string& url) {
    ReapExited();
    if (!IsAbsoluteUrl(url)) {
        engine::Log::Error("Not opening \"" + engine::LinkForLog(url) + "\": it is no absolute URL");
        return;
    }
    std::vector<std::string> command = BrowserCommand(std::getenv("BROWSER"), url);
    const std::vector<char*> argv = Pointers(command);
    const SpawnSettings settings;
    pid_t pid = 0;
    // posix_spawnp searches PATH for a name without a slash and returns the error number itself,
    // so errno is not consulted.
    const int error =
        posix_spawnp(&pid, argv[0], settings.files(), settings.attributes(), argv.data(), environ);
    if (error != 0) {
        engine::Log::Error("Cannot open " + engine::LinkForLog(url) + ": " + command.front() +
                           " did not start (" + std::strerror(error) + ")");
        return;
    }
    engine::Log::Message("Opening " + engine::LinkForLog(url) + " with " + command.front());
    _started.push_back({pid, command.front()});
}

void DesktopDevice::ReapExited() {
    std::erase_if(_started, [](const Started& started) {
        int status = 0;
        // Zero means still running, so the entry stays. An ended program gives its own id, and a
        // failed wait gives -1, which drops the entry without a log line.
        const pid_t done = waitpid(started.pid, &status, WNOHANG);
        if (done == 0) {
            return false;
        }
        // Exit status 0 passes silently. Status 3 is logged as "exit status 3", and a program
        // killed by signal 15 as "signal 15".
        if (done == started.pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
            engine::Log::Warning(started.program + " ended with " +
                                 (WIFEXITED(status) ? "exit status " + std::to_string(WEXITSTATUS(status))
                                                    : "signal " + std::to_string(WTERMSIG(status))));
        }
        return true;
    });
}

std::string DesktopDevice::Clipboard() {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return DeviceBackend::Clipboard();
    }
    // The buffer belongs to the caller, so it is copied and then released with SDL_free.
    char* text = SDL_GetClipboardText(); // "" (never null) when empty or on failure
    std::string copied = text != nullptr ? text : "";
    SDL_free(text);
    return copied;
}

void DesktopDevice::SetClipboard(const std::string& text) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        DeviceBackend::SetClipboard(text);
        return;
    }
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::Log::Warning(std::string("The clipboard cannot be set: ") + SDL_GetError());
    }
}

} // namespace desktop
