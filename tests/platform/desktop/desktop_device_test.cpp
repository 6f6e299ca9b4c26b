/*
 * Checks how the desktop device opens pages and keeps copied text. BrowserCommand turns the
 * BROWSER variable into a program with arguments, and OpenURL starts it as a child process and
 * logs that. How the child ended is logged only when ReapExited collects it, so the tests call
 * that repeatedly while they wait. The fixture puts a script in the browser's place that records
 * its arguments, and gathers the log in a string. The clipboard test needs a display and, without
 * one, runs itself again under Xvfb.
 */
#include "platform/desktop/desktop_device.hpp"
#include "platform/desktop/gl_window.hpp"
#include "platform/engine/base/log.hpp"
#include "tests/common/poll_until.hpp"
#include "tests/common/temp_folder.hpp"
#include "tests/platform/desktop/xvfb_session.hpp"

#include <SDL.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using desktop::DesktopDevice;
namespace fs = std::filesystem;

// A page whose query and fragment carry what must stay out of the log, and shell syntax that a shell would
// run.
const std::string PAGE =
    "http://127.0.0.1:8080/login-network/start?redirect=zarvo://x/auth&client_id=$(touch "
    "ran)#result=secret;touch ran";

TEST(BrowserCommandTest, TheFirstEntryOfBrowserIsTheProgramAndItsArguments) {
    struct Case {
        const char* browser;
        std::vector<std::string> command;
    };
    // Colons separate entries and only the first counts; spaces split it into words, even inside a
    // path. The URL replaces %s, or is added at the end where there is none: "lynx -dump %s:w3m"
    // gives lynx, -dump and the URL, with w3m dropped. An unset or blank variable falls back to
    // xdg-open.
    const std::vector<Case> cases = {
        {nullptr, {"xdg-open", "http://a/"}},
        {"", {"xdg-open", "http://a/"}},
        {"  ", {"xdg-open", "http://a/"}},
        {"firefox", {"firefox", "http://a/"}},
        {"/opt/web browser", {"/opt/web", "browser", "http://a/"}},
        {"chromium --incognito", {"chromium", "--incognito", "http://a/"}},
        {"lynx -dump %s:w3m", {"lynx", "-dump", "http://a/"}},
        {"open --url=%s --new", {"open", "--url=http://a/", "--new"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DesktopDevice::BrowserCommand(c.browser, "http://a/"), c.command)
            << (c.browser != nullptr ? c.browser : "(unset)");
    }
}

class DesktopDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* browser = std::getenv("BROWSER");
        // The value is copied because a later setenv may invalidate the pointer from getenv. The
        // optional keeps an unset variable apart from an empty one, so TearDown can restore
        // either.
        _savedBrowser = browser != nullptr ? std::optional<std::string>(browser) : std::nullopt;
        _log =
            engine::Log::Subscribe([this](const engine::LogEntry& entry) { _logged += entry.text + "\n"; });
    }
    void TearDown() override {
        // The subscriber holds a pointer to this fixture, so it has to go before the fixture does.
        engine::Log::Unsubscribe(_log);
        if (_savedBrowser) {
            setenv("BROWSER", _savedBrowser->c_str(), 1);
        } else {
            unsetenv("BROWSER");
        }
    }

    // A browser that writes each of its arguments on a line of `args`, run from the test's folder, then
    // exits with `exitCode`.
    void UseScriptBrowser(int exitCode) {
        const fs::path script = _folder / "browser.sh";
        // The arguments go to a temporary file that is then renamed, so args is complete as soon
        // as it exists; the tests wait for just that. The stream is closed at the end of this
        // statement, before the script is made executable and run.
        std::ofstream(script) << "#!/bin/sh\ncd \"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" > args.tmp\n"
                                 "mv args.tmp args\nexit "
                              << exitCode << "\n";
        fs::permissions(script, fs::perms::owner_all);
        setenv("BROWSER", script.c_str(), 1);
    }

    // ReapExited has to be called in each step, since the awaited text is logged only once the
    // ended child is collected.
    void WaitUntilReaped(DesktopDevice& device, const std::string& text) {
        bwtest::StepUntil([&] { device.ReapExited(); },
                          [&] { return _logged.find(text) != std::string::npos; });
    }

    std::string Args() const {
        std::ifstream file(_folder / "args");
        return {std::istreambuf_iterator<char>(file), {}};
    }

    bwtest::TempFolder _temp{"bw-browser"};
    const fs::path& _folder = _temp.path();
    std::optional<std::string> _savedBrowser;
    std::string _logged;
    engine::Log::SubscriptionId _log = 0;
};

TEST_F(DesktopDeviceTest, BrowserGetsThePageAsOneArgumentWithoutAShell) {
    UseScriptBrowser(0);
    DesktopDevice device;
    device.OpenURL(PAGE);
    bwtest::StepUntil([&] { device.ReapExited(); }, [&] { return fs::exists(_folder / "args"); });

    // The script writes one line per argument, so a single line with the spaces, the ampersand and
    // the semicolon intact shows that nothing split the URL.
    EXPECT_EQ(Args(), PAGE + "\n");
    EXPECT_FALSE(fs::exists(_folder / "ran"));
    // The logged address stops before the question mark, which keeps both the query and the
    // fragment out of the log.
    EXPECT_NE(_logged.find("Opening http://127.0.0.1:8080/login-network/start with " +
                           (_folder / "browser.sh").string()),
              std::string::npos)
        << _logged;
    EXPECT_EQ(_logged.find("secret"), std::string::npos) << _logged;
    EXPECT_EQ(_logged.find("redirect"), std::string::npos) << _logged;
}

TEST_F(DesktopDeviceTest, ABrowserThatFailsOrIsMissingIsLoggedAndTheGameGoesOn) {
    UseScriptBrowser(3);
    DesktopDevice device;
    device.OpenURL("http://127.0.0.1/page");
    WaitUntilReaped(device, "ended with exit status 3");
    EXPECT_NE(_logged.find("browser.sh ended with exit status 3"), std::string::npos) << _logged;

    setenv("BROWSER", (_folder / "no-such-browser").c_str(), 1);
    device.OpenURL("http://127.0.0.1/page?token=abc");
    // A program that cannot be started is reported within OpenURL itself, so nothing is reaped
    // before this check.
    EXPECT_NE(_logged.find("Cannot open http://127.0.0.1/page: " + (_folder / "no-such-browser").string() +
                           " did not start"),
              std::string::npos)
        << _logged;
    EXPECT_EQ(_logged.find("token"), std::string::npos) << _logged;
}

TEST_F(DesktopDeviceTest, TextThatIsNoAbsoluteUrlNeverReachesTheBrowser) {
    UseScriptBrowser(0);
    DesktopDevice device;
    // A leading dash could be taken for an option of the browser. The others have no valid scheme,
    // which must start with a letter and hold no space: it is missing, starts with a digit,
    // contains a space or is empty.
    for (const char* text : {"--help", "", "/etc/passwd", "1http://a/", "ht tp://a/", ":x"}) {
        device.OpenURL(text);
        EXPECT_NE(_logged.find("it is no absolute URL"), std::string::npos) << text;
        // Emptied so that each text has to bring its own message.
        _logged.clear();
    }
    // A scheme is enough to be absolute; no slashes are needed.
    device.OpenURL("mailto:help@example.org");
    bwtest::StepUntil([&] { device.ReapExited(); }, [&] { return fs::exists(_folder / "args"); });
    EXPECT_EQ(Args(), "mailto:help@example.org\n");
}

} // namespace

namespace desktop {
namespace {

// With the window's video session the copied text goes to the display's clipboard through SDL, not to the
// in-memory one; without a session it stays in memory.
TEST(DesktopClipboard, TextGoesToTheDisplaysClipboardWhileAWindowIsOpen) {
    DesktopDevice device;
    // Stored before any window exists, so the last check can tell the in-memory text from the
    // display's.
    device.SetClipboard("before the window");
    EXPECT_EQ(device.Clipboard(), "before the window");
    if (!HasDisplay()) {
        if (!desktop_test::HaveXvfb()) {
            GTEST_SKIP() << "xvfb-run is not installed";
        }
        // The second run has a display and goes past this branch; its exit code stands for the
        // result of this one.
        EXPECT_EQ(desktop_test::RerunCurrentTestUnderXvfb(), 0);
        return;
    }
    std::string error;
    WindowOptions options;
    // The window is needed only for the SDL video session it brings, so it need not be shown.
    options.hidden = true;
    const std::unique_ptr<GlWindow> window = GlWindow::Open(options, error);
    ASSERT_NE(window, nullptr) << error;
    device.SetClipboard("0xA11CE");
    EXPECT_EQ(device.Clipboard(), "0xA11CE");
    // SDL hands out an allocated copy that the caller has to release with SDL_free.
    char* system = SDL_GetClipboardText();
    EXPECT_STREQ(system, "0xA11CE");
    SDL_free(system);
    // The qualified call skips the override and reads the in-memory text, which the copy made with
    // the window open must not have changed.
    EXPECT_EQ(device.DeviceBackend::Clipboard(), "before the window");
}

} // namespace
} // namespace desktop
