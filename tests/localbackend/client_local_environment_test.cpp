/*
 * Checks how StartLocalEnvironment connects the client to a backend. Without a settings file it
 * starts a backend of its own and passes the keys on in memory; with one it uses the backend the
 * file names, and an unusable file yields null and a single error. SetUp first removes the
 * settings object that the base fixture made, so whatever the client knows afterwards comes from
 * the call under test.
 */
#include "app/breezeway/local_environment.hpp"
#include "sdk/api/api_games.hpp"
#include "tests/localbackend/client_fixture.hpp"

#include <fstream>

namespace bw::test {
namespace {

// The game's start-up with its local environment. The fixture's own backend plays a separately running
// zarvo-local; the client starts out pointing nowhere.
class ClientLocalEnvironmentTest : public ClientFixture {
protected:
    // Once the object is destroyed, _properties must not be used, which rules out
    // PointClientAtBackend in these tests. Clearing the log drops messages from the base set-up,
    // which the log checks would otherwise count.
    void SetUp() override {
        ClientFixture::SetUp();
        engine::Destroy(_properties->gameObject());
        _world->Step();
        _logs.Clear();
    }

    bool GamesAnswer() {
        return Call<std::vector<Game>>([](auto callback) { return APIGames::GetGames(callback); })
            .has_value();
    }
    // An empty text would be found in any entry, which is why the API key is checked for being
    // non-empty before it is searched for.
    bool LogsMention(const std::string& text) const {
        for (const engine::LogEntry& entry : _logs.entries()) {
            if (entry.text.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ClientLocalEnvironmentTest, InProcessBackendHandsItsKeysToTheClientInMemory) {
    const std::filesystem::path folder = _folder / "in-process";
    auto environment = StartLocalEnvironment({.settingsFile = {}, .databaseFile = folder / "game.sqlite"});
    ASSERT_TRUE(environment && environment->OwnsBackend());
    EXPECT_EQ(ZarvoProperties::ApiUrl(), environment->ApiUrl());
    // Two backends run at this point, and the client must be using the new one, not the fixture's.
    EXPECT_NE(environment->ApiUrl(), _backend->ApiUrl());

    SignUpAndIn(TestWallet(51), "hugo");
    EXPECT_EQ(std::string_view(CurrentUser().Username.value_or("")), "hugo");
    ASSERT_TRUE(Call<SoloLevel>([](auto callback) { return APIGames::PostSoloLevel(callback); }));
    EXPECT_FALSE(LogsMention("Zarvo settings file")) << "the local settings must not be read over";
    EXPECT_FALSE(ZarvoProperties::ApiKey().empty());
    EXPECT_FALSE(LogsMention(ZarvoProperties::ApiKey()));
    EXPECT_FALSE(LogsMention(ZarvoProperties::EncryptionKey()));
    // Each file has to start with the database name, which also admits SQLite's side files such as
    // the journal. A separate file holding the keys would fail here.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        EXPECT_EQ(entry.path().filename().string().rfind("game.sqlite", 0), 0u) << entry.path();
    }

    // As at the game's exit: the world's transport closes, then the backend stops.
    const std::string serverUrl = ZarvoProperties::ImmutableUrl();
    _world.reset();
    environment.reset();
    // The last character, the trailing slash, is cut off because the client expects scheme, host
    // and port. An empty result means that nobody answers there any more.
    EXPECT_FALSE(httplib::Client(serverUrl.substr(0, serverUrl.size() - 1)).Get("/api/games/"));
}

TEST_F(ClientLocalEnvironmentTest, RunningBackendIsReachedThroughTheFileItWrote) {
    const std::filesystem::path file = _folder / "environments" / "local.json";
    // The values go in this order: API address, API key, encryption key, server address.
    WriteEnvironmentFile(file, {_backend->ApiUrl(), _backend->Secrets().apiKey,
                                _backend->Secrets().encryptionKey, _backend->ServerUrl()});
    const auto environment = StartLocalEnvironment({.settingsFile = file, .databaseFile = {}});
    ASSERT_TRUE(environment);
    EXPECT_FALSE(environment->OwnsBackend());
    EXPECT_EQ(ZarvoProperties::ApiUrl(), _backend->ApiUrl());
    EXPECT_EQ(ZarvoProperties::ImmutableUrl(), _backend->ServerUrl());
    SignUpAndIn(TestWallet(52), "iris");
    EXPECT_EQ(std::string_view(CurrentUser().Username.value_or("")), "iris");
}

TEST_F(ClientLocalEnvironmentTest, UnusableSettingsFileIsReportedAndChangesNothing) {
    const struct {
        const char* name;
        const char* text; // none: no file
    } cases[] = {
        {"missing", nullptr},
        {"not JSON", "{\"baseUrl\": "},
        {"a key missing", R"({"baseUrl": "http://127.0.0.1:1/api/", "apiKey": "k", "immutableXUrl": "x"})"},
        {"a key not text", R"({"baseUrl": 1, "apiKey": "k", "encryptionKey": "e", "immutableXUrl": "x"})"},
    };
    // Each case has a file named after it; "missing" writes none, so its path leads nowhere.
    for (const auto& broken : cases) {
        SCOPED_TRACE(broken.name);
        const std::filesystem::path file = _folder / (std::string(broken.name) + ".json");
        if (broken.text != nullptr) {
            // The temporary stream closes at the end of the statement, so the text is on disk
            // before it is read.
            std::ofstream(file) << broken.text;
        }
        _logs.Clear();
        EXPECT_EQ(StartLocalEnvironment({.settingsFile = file, .databaseFile = {}}), nullptr);
        EXPECT_EQ(_logs.Count(engine::LogLevel::Error, "Local environment: "), 1);
        // No settings object may be left behind, or the client would point somewhere after a
        // failed start.
        EXPECT_FALSE(engine::FindObjectOfType<ZarvoProperties>(true));
    }
}

} // namespace
} // namespace bw::test
