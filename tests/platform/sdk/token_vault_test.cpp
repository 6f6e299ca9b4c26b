// TokenVault as the game uses it: each run is a process of its own, with the key of its installation.
#include "platform/sdk/token_key.hpp"
#include "tests/app/program_run.hpp"
#include "tests/platform/sdk/temp_folder.hpp"

#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <sstream>
#include <unistd.h>

namespace platform_sdk {
namespace {

using bw::test::ProgramCall;
using bw::test::ProgramOutput;
using bw::test::RunProgram;

constexpr const char* JWT = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJib2IifQ.dG9rZW4";

// The full path of `program` on PATH; empty when it is not installed.
std::string Installed(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / program;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

// An installation: a home with its own data folder, and no session bus unless a test starts one.
class Installation {
public:
    explicit Installation(std::vector<std::string> launcher = {}) : _launcher(std::move(launcher)) {
        std::filesystem::create_directories(_home.Path() / "run");
        std::filesystem::permissions(_home.Path() / "run", std::filesystem::perms::owner_all);
    }

    ProgramOutput Probe(const std::string& command, const std::string& text) const {
        ProgramCall call;
        call.args = _launcher;
        for (const std::string& arg : {std::string(BW_TOKEN_VAULT_PROBE), command, text}) {
            call.args.push_back(arg);
        }
        const std::string home = _home.Path().string();
        call.environment = {{"HOME", home},
                            {"XDG_DATA_HOME", home + "/data"},
                            {"XDG_CONFIG_HOME", home + "/config"},
                            {"XDG_CACHE_HOME", home + "/cache"},
                            {"XDG_RUNTIME_DIR", home + "/run"},
                            {"DBUS_SESSION_BUS_ADDRESS", std::nullopt}};
        return RunProgram(call);
    }
    std::string Seal(const std::string& plain) const {
        const ProgramOutput run = Probe("seal", plain);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return run.out;
    }
    std::filesystem::path DataFolder() const { return _home.Path() / "data" / "breezeway"; }

private:
    std::vector<std::string> _launcher;
    test::TempFolder _home;
};

TEST(TokenVaultWithoutSecretService, TheKeyFileServesEveryRunOfTheInstallation) {
    const Installation installation;
    const ProgramOutput sealing = installation.Probe("seal", JWT);
    ASSERT_EQ(sealing.exitCode, 0) << sealing.err;
    const std::filesystem::path keyFile = installation.DataFolder() / TokenKey::FILE_NAME;
    EXPECT_NE(
        sealing.err.find("Token key: kept in " + keyFile.string() + " (no Secret Service: no session bus)"),
        std::string::npos)
        << sealing.err;
    EXPECT_EQ(test::Permissions(keyFile), 0600u);
    const std::string key = test::Contents(keyFile);

    const ProgramOutput opening = installation.Probe("open", sealing.out);
    EXPECT_EQ(opening.exitCode, 0) << opening.err;
    EXPECT_EQ(opening.out, JWT);
    EXPECT_EQ(test::Contents(keyFile), key);
    EXPECT_NE(installation.Seal(JWT), sealing.out);
}

TEST(TokenVaultWithoutSecretService, WhatItDidNotSealReadsAsNoToken) {
    const Installation installation;
    const Installation other;
    std::string altered = installation.Seal(JWT);
    altered[altered.size() / 2] = altered[altered.size() / 2] == 'x' ? 'y' : 'x';
    for (const std::string& refused : {other.Seal(JWT), std::string(JWT), altered, std::string()}) {
        const ProgramOutput opening = installation.Probe("open", refused);
        EXPECT_EQ(opening.exitCode, 1) << refused << "\n" << opening.err;
        EXPECT_EQ(opening.out, "");
    }
}

TEST(TokenVaultWithoutSecretService, RunsStartedTogetherAgreeOnOneKey) {
    const Installation installation;
    std::vector<std::future<std::string>> seals;
    for (int run = 0; run < 6; ++run) {
        seals.push_back(std::async(std::launch::async, [&] { return installation.Seal(JWT); }));
    }
    for (std::future<std::string>& sealed : seals) {
        EXPECT_EQ(installation.Probe("open", sealed.get()).out, JWT);
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(installation.DataFolder()), {}), 1);
}

// A real Secret Service: gnome-keyring in a session bus of its own, its login keyring unlocked with a
// fixed password in the installation's home, where it persists from one run to the next.
class TokenVaultWithSecretService : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string session = Installed("dbus-run-session");
        const std::string keyring = Installed("gnome-keyring-daemon");
        if (session.empty() || keyring.empty()) {
            GTEST_SKIP()
                << "dbus-run-session and gnome-keyring-daemon (Debian's dbus-daemon and gnome-keyring) "
                   "are needed for a real Secret Service";
        }
        installation = std::make_unique<Installation>(std::vector<std::string>{
            session, "--", "/bin/sh", "-c",
            R"(printf pw | "$0" --unlock --components=secrets >/dev/null && exec "$@")", keyring});
    }

    std::unique_ptr<Installation> installation;
};

TEST_F(TokenVaultWithSecretService, TheServiceKeepsTheKeyAcrossRuns) {
    const ProgramOutput sealing = installation->Probe("seal", JWT);
    ASSERT_EQ(sealing.exitCode, 0) << sealing.err;
    EXPECT_NE(sealing.err.find("Token key: kept by the Secret Service"), std::string::npos) << sealing.err;

    const ProgramOutput opening = installation->Probe("open", sealing.out);
    EXPECT_EQ(opening.exitCode, 0) << opening.err;
    EXPECT_EQ(opening.out, JWT);
    EXPECT_NE(opening.err.find("Token key: kept by the Secret Service"), std::string::npos) << opening.err;
    EXPECT_FALSE(std::filesystem::exists(installation->DataFolder() / TokenKey::FILE_NAME));

    const Installation withoutService;
    EXPECT_EQ(withoutService.Probe("open", sealing.out).exitCode, 1);
}

TEST_F(TokenVaultWithSecretService, ADamagedKeyThereIsReplaced) {
    const std::string earlier = installation->Seal(JWT);
    ASSERT_EQ(installation->Probe("plant", "not a key").exitCode, 0);

    const ProgramOutput sealing = installation->Probe("seal", JWT);
    ASSERT_EQ(sealing.exitCode, 0) << sealing.err;
    EXPECT_NE(sealing.err.find("Token key: the Secret Service holds a damaged key"), std::string::npos)
        << sealing.err;
    EXPECT_NE(sealing.err.find("Token key: kept by the Secret Service"), std::string::npos) << sealing.err;
    EXPECT_EQ(installation->Probe("open", sealing.out).out, JWT);
    EXPECT_EQ(installation->Probe("open", earlier).exitCode, 1);
}

} // namespace
} // namespace platform_sdk
