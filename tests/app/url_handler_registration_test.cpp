/*
 * Runs the script through bash as a separate program and checks its exit code, its printed line
 * and the desktop entry it leaves. Register points HOME and XDG_CONFIG_HOME into a temporary
 * folder, and Entry and EntryText look for the result there. One test registers twice and, where
 * xdg-mime is installed, asks it for the default; the other hands over a PATH that lacks the
 * desktop tools.
 */
#include "tests/app/program_run.hpp"
#include "tests/common/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// scripts/register-url-handler.sh for a user whose folders are all in a temporary one.
class UrlHandlerRegistrationTest : public testing::Test {
protected:
    ProgramOutput Register(std::optional<std::string> path = std::nullopt) const {
        // XDG_DATA_HOME is listed without a value, so the data folder falls back to .local/share
        // under HOME, which is where Entry looks.
        std::vector<std::pair<std::string, std::optional<std::string>>> environment = {
            {"HOME", (_home.path() / "home").string()},
            {"XDG_DATA_HOME", std::nullopt},
            {"XDG_CONFIG_HOME", (_home.path() / "config").string()},
        };
        if (path) {
            environment.emplace_back("PATH", *path);
        }
        return RunProgram(
            {.args = {"/bin/bash", std::string(BW_SOURCE_DIR) + "/scripts/register-url-handler.sh",
                      BW_BREEZEWAY_BIN},
             .input = {},
             .folder = {},
             .environment = std::move(environment)});
    }

    fs::path Entry() const {
        return _home.path() / "home/.local/share/applications/breezeway-url-handler.desktop";
    }

    std::string EntryText() const {
        std::ifstream file(Entry());
        return {std::istreambuf_iterator<char>(file), {}};
    }

    // A PATH of the few programs the script needs, without the desktop tools.
    std::string PathWithoutDesktopTools() const {
        const fs::path bin = _home.path() / "bin";
        fs::create_directories(bin);
        // Bash is started by its full path, so it needs no link here. create_symlink throws when
        // the link already exists, so a test can call this only once.
        for (const char* tool : {"realpath", "cat", "mkdir", "mv", "sed"}) {
            fs::create_symlink(fs::path("/usr/bin") / tool, bin / tool);
        }
        return bin.string();
    }

    bwtest::TempFolder _home{"bw-url-handler"};
};

TEST_F(UrlHandlerRegistrationTest, TheUsersEntryNamesTheBuiltGameForTheSchemeAndIsMadeTheDefault) {
    const ProgramOutput first = Register();
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const std::string program = fs::canonical(BW_BREEZEWAY_BIN).string();
    EXPECT_EQ(first.out, "zarvo:// links open " + program + " (desktop entry " + Entry().string() + ")\n");
    const std::string text = EntryText();
    // The newlines on both sides make the match a whole line, not a part of a longer one.
    EXPECT_NE(text.find("\nExec=" + program + " %u\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\nMimeType=x-scheme-handler/zarvo;\n"), std::string::npos) << text;

    // Registering over an existing entry must leave the same text and print the same line.
    const ProgramOutput again = Register();
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, first.out);
    EXPECT_EQ(EntryText(), text);

    // The query gets the same HOME and XDG folders as Register; otherwise it would read the
    // defaults of whoever runs the tests.
    if (std::system("command -v xdg-mime > /dev/null 2>&1") == 0) {
        const ProgramOutput query =
            RunProgram({.args = {"/bin/sh", "-c", "xdg-mime query default x-scheme-handler/zarvo"},
                        .input = {},
                        .folder = {},
                        .environment = {{"HOME", (_home.path() / "home").string()},
                                        {"XDG_DATA_HOME", std::nullopt},
                                        {"XDG_CONFIG_HOME", (_home.path() / "config").string()}}});
        EXPECT_EQ(query.out, "breezeway-url-handler.desktop\n") << query.err;
    }
}

TEST_F(UrlHandlerRegistrationTest, MissingDesktopToolsAreSkippedWithTheLineAndNoFailure) {
    const ProgramOutput registered = Register(PathWithoutDesktopTools());
    EXPECT_EQ(registered.exitCode, 0) << registered.err;
    EXPECT_NE(registered.out.find(
                  "; update-desktop-database not found, skipped; xdg-mime not found, not made the default\n"),
              std::string::npos)
        << registered.out;
    // The text found above ends in a newline, so a count of one means that the report is a single
    // line ending with it.
    EXPECT_EQ(std::count(registered.out.begin(), registered.out.end(), '\n'), 1) << registered.out;
    EXPECT_TRUE(fs::exists(Entry()));
}

} // namespace
} // namespace bw::test
