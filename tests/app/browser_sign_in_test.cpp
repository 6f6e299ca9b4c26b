#include "tests/app/programs_fixture.hpp"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

namespace bw::test {
namespace {

// The player's browser as a script: it opens the login page it is given, checks that it is the login
// network's form, types the email and presses the button, then opens the page's redirect to the game's
// zarvo:// link the way the desktop opens such links, with the registered handler `breezeway LINK`.
const char* BROWSER_SCRIPT = R"(#!/bin/sh
set -eu
start=$1
curl -fsS "$start" | grep -q 'action="/login-network/authorize"'
link=$(curl -fsS -o /dev/null -w '%{redirect_url}' --data "${start#*\?}" \
    --data-urlencode "email=$PLAYER_EMAIL" "${start%%/login-network/start*}/login-network/authorize")
exec "$BREEZEWAY" "$link"
)";

class BrowserSignInTest : public ProgramsTest {
protected:
    std::string WriteBrowser() const {
        const std::filesystem::path script = _folder / "browser.sh";
        std::ofstream(script) << BROWSER_SCRIPT;
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        return script.string();
    }
};

TEST_F(BrowserSignInTest, TheLoginPagesRedirectReachesTheRunningGameThroughItsSocketAndSignsIn) {
#ifndef BW_HAVE_DESKTOP
    GTEST_SKIP() << "this build has no desktop backend, whose browser --browser opens";
#endif
    if (std::system("command -v curl > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "needs curl";
    }
    const ProgramOutput played = Run(
        {"breezeway", "--headless", "--browser", "--sign-in", "google", "--email", "new@example.com",
         "--username", "alice", "--frames", "30"},
        {},
        {{"BROWSER", WriteBrowser()}, {"BREEZEWAY", BW_BREEZEWAY_BIN}, {"PLAYER_EMAIL", "new@example.com"}});
    ASSERT_EQ(played.exitCode, 0) << played.err;
    EXPECT_NE(played.err.find("/login-network/start with " + (_folder / "browser.sh").string()),
              std::string::npos)
        << played.err;
    EXPECT_EQ(played.err.find("browser.sh ended with"), std::string::npos) << played.err;
    EXPECT_NE(played.err.find("A running program handed over the link zarvo://"), std::string::npos)
        << played.err;
    EXPECT_EQ(played.err.find("result="), std::string::npos) << "the login result was logged:\n"
                                                             << played.err;

    const nlohmann::json account = nlohmann::json::parse(played.out)["account"];
    EXPECT_EQ(account["signedIn"], true) << played.out;
    EXPECT_EQ(account["registered"], true) << played.out;
    EXPECT_EQ(account["email"], "new@example.com") << played.out;
    EXPECT_EQ(account["username"], "alice") << played.out;
}

} // namespace
} // namespace bw::test
