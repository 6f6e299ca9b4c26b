/*
 * Gives a test its own temporary folder and runs programs inside it. CommandLine resolves
 * placeholders and the program's name, the run methods put their settings ahead of the caller's,
 * and RunProgram does the rest. SetUp has to come first, since the working folder, the data folder
 * and the socket path all derive from `_folder`.
 */
#include "tests/app/programs_fixture.hpp"

#include <cstdlib>
#include <filesystem>

namespace bw::test {
namespace {

// A name that is none of the three comes back unchanged, so a plain path works too.
std::string ProgramPath(const std::string& name) {
    if (name == "breezeway") {
        return BW_BREEZEWAY_BIN;
    }
    if (name == "zarvo-local") {
        return BW_ZARVO_LOCAL_BIN;
    }
    if (name == "zarvo-tool") {
        return BW_ZARVO_TOOL_BIN;
    }
    return name;
}

} // namespace

void ProgramsTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "bw-programs-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `pattern` is the real path only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    _folder = pattern;
}

void ProgramsTest::TearDown() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the teardown.
    std::filesystem::remove_all(_folder, ignored);
}

std::string ProgramsTest::Expand(std::string text) const {
    const std::string marker = "{folder}";
    for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at)) {
        text.replace(at, marker.size(), _folder.string());
    }
    return text;
}

std::vector<std::string> ProgramsTest::CommandLine(std::vector<std::string> args) const {
    for (std::string& arg : args) {
        arg = Expand(arg);
    }
    // `args` must not be empty, as front() needs an element.
    args.front() = ProgramPath(args.front());
    return args;
}

ProgramOutput ProgramsTest::Run(std::vector<std::string> args, std::string input,
                                Environment environment) const {
    // An entry without a value removes the variable, so the program does not inherit the display
    // of whoever runs the tests.
    environment.insert(environment.begin(), {{"DISPLAY", std::nullopt},
                                             {"WAYLAND_DISPLAY", std::nullopt},
                                             {"BW_LOCAL_SETTINGS", std::nullopt},
                                             {"XDG_DATA_HOME", (_folder / "data").string()},
                                             {"BW_DEEPLINK_SOCKET", LinkSocket().string()}});
    return RunProgram({.args = CommandLine(std::move(args)),
                       .input = std::move(input),
                       .folder = _folder,
                       .environment = std::move(environment)});
}

std::filesystem::path ProgramsTest::LinkSocket() const {
    return _folder / "run" / "deeplink.sock";
}

bool ProgramsTest::HaveXvfb() {
    return std::system("command -v xvfb-run > /dev/null 2>&1") == 0;
}

ProgramOutput ProgramsTest::RunWithDisplay(std::vector<std::string> args, Environment environment) const {
    // Resolved before the wrapper goes in front, because only the first argument is mapped to a
    // program. In the shell command "xvfb" becomes $0, so "$@" starts at the program's path and
    // keeps arguments with spaces whole.
    args = CommandLine(std::move(args));
    args.insert(args.begin(),
                {"/bin/sh", "-c", "exec xvfb-run -a -s '-screen 0 1280x1024x24' \"$@\"", "xvfb"});
    // The software OpenGL driver keeps allocations past exit that are not ours to free.
    environment.insert(environment.begin(), {{"XDG_DATA_HOME", (_folder / "data").string()},
                                             {"BW_DEEPLINK_SOCKET", LinkSocket().string()},
                                             {"LIBGL_ALWAYS_SOFTWARE", "1"},
                                             {"SDL_AUDIODRIVER", "dummy"},
                                             {"ASAN_OPTIONS", "detect_leaks=0"}});
    return RunProgram(
        {.args = std::move(args), .input = {}, .folder = _folder, .environment = std::move(environment)});
}

} // namespace bw::test
