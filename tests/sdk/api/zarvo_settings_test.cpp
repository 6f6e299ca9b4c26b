/*
 * Loads the settings from a JSON file and environment variables, and checks the mapping from HTTP
 * method names to debug flags. Each test gets its own folder and log capture. The fixture's
 * destructor clears the variables, because the process environment outlives a test.
 */
#include "platform/headless/log_capture.hpp"
#include "sdk/api/zarvo_settings.hpp"
#include "tests/common/temp_folder.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace bw {
namespace {

class ZarvoSettingsFile : public testing::Test {
protected:
    // Set in the body because _folder is declared after path and does not exist yet while path is
    // being initialized. No file is created here, so a test that never calls Write sees a missing
    // one.
    ZarvoSettingsFile() { path = (_folder.path() / "zarvo-settings.json").string(); }
    ~ZarvoSettingsFile() override {
        unsetenv("ZARVO_DEVELOPMENT_API_KEY");
        unsetenv("ZARVO_DEVELOPMENT_ENCRYPT_KEY");
    }

    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a load. Each call replaces the former content.
    void Write(const std::string& text) const { std::ofstream(path) << text; }

    std::string path;
    engine::LogCapture logs;

private:
    bwtest::TempFolder _folder{"zarvo-settings"};
};

TEST_F(ZarvoSettingsFile, ValuesComeFromTheFileAndSecretsFromTheEnvironment) {
    Write(R"({
        "gameName": "breezeway",
        "useTemp": true,
        "debugRequests": ["GET", "PATCH"],
        "internetProbeUrl": "http://127.0.0.1:9/probe",
        "development": {"apiURL": "http://127.0.0.1:8080/", "immutableUrl": "http://127.0.0.1:8080/imx",
                        "web3ClientId": "client-1", "web3Network": "CYAN",
                        "apiKey": "a key in a file is ignored"}
    })");
    setenv("ZARVO_DEVELOPMENT_API_KEY", "key-from-environment", 1);
    setenv("ZARVO_DEVELOPMENT_ENCRYPT_KEY", "c2VjcmV0", 1);
    std::optional<ZarvoSettings> settings = LoadZarvoSettings(path);

    ASSERT_TRUE(settings.has_value());
    EXPECT_EQ(settings->gameName, "breezeway");
    EXPECT_TRUE(settings->useTemp);
    // The two listed methods combine into one set of flags, 1 | 4 = 5.
    EXPECT_EQ(settings->debugRequests, static_cast<DebugRequestType>(1 | 4));
    EXPECT_EQ(settings->internetProbeUrl, "http://127.0.0.1:9/probe");
    EXPECT_EQ(settings->development.apiURL, "http://127.0.0.1:8080/");
    EXPECT_EQ(settings->development.immutableUrl, "http://127.0.0.1:8080/imx");
    EXPECT_EQ(settings->development.web3ClientId, "client-1");
    EXPECT_EQ(settings->development.web3Network, Web3AuthNetwork::CYAN);
    EXPECT_EQ(settings->development.apiKey, "key-from-environment");
    EXPECT_EQ(settings->development.encryptKey, "c2VjcmV0");
    // The production section is absent from the file and still yields a record, with an empty key.
    EXPECT_EQ(settings->production.apiKey, "");
    EXPECT_TRUE(logs.entries().empty());
}

TEST_F(ZarvoSettingsFile, MissingBrokenOrMistypedFileGivesNoneAndAnError) {
    // Nothing has been written yet, so this is the missing file. The syntax error and the number
    // in place of a text follow, and each load logs one error, which makes the 3 below.
    EXPECT_FALSE(LoadZarvoSettings(path).has_value());
    Write("{ not json");
    EXPECT_FALSE(LoadZarvoSettings(path).has_value());
    Write(R"({"gameName": 7})");
    EXPECT_FALSE(LoadZarvoSettings(path).has_value());
    EXPECT_EQ(logs.Count(engine::LogLevel::Error), 3);
}

TEST(DebugRequestTypes, MethodNamesMapToTheirFlags) {
    EXPECT_TRUE(HasFlag(DebugRequestType::All, ParseDebugRequestType("DELETE")));
    EXPECT_TRUE(HasFlag(DebugRequestType::POST, ParseDebugRequestType("POST")));
    EXPECT_FALSE(HasFlag(DebugRequestType::POST, ParseDebugRequestType("GET")));
    // A name without a flag must not match even All. A test such as (flags & f) == f would accept
    // an empty flag here.
    EXPECT_FALSE(HasFlag(DebugRequestType::All, ParseDebugRequestType("PUT")));
}

} // namespace
} // namespace bw
