/*
 * Gives each test its own running backend and the means to talk to it over HTTP. SetUp makes the
 * folder and calls Start, which builds options, lets Configure change them, starts the backend and
 * connects a client to its port. Requests go through Send, which adds the API key and an optional
 * bearer token, and Decode turns a 200 answer into a record. Wallets sign the welcome text to
 * obtain that token. The helpers need a started backend, because keys and port are read from it.
 */
#pragma once

#include "localbackend/backend_secrets.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/competition/crypto_helper.hpp"
#include "sdk/l2/eth_signer.hpp"
#include "sdk/l2/hex_text.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/records.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>

namespace bw::test {

constexpr const char* WELCOME =
    "Welcome to Zarvo. Sign this message to confirm your wallet ownership and login.";

// Status 0 means that no HTTP answer arrived. Json does not throw on a malformed body but returns
// a discarded value.
struct Reply {
    int status = 0;
    std::string body;
    nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

// A wallet the tests own: a fixed private key per name.
struct TestWallet {
    explicit TestWallet(std::uint8_t seed) {
        std::array<std::uint8_t, 32> key{};
        key.fill(seed);
        // The key is 0x11 followed by 31 copies of the seed, so equal seeds give the same address.
        // The fixed first byte keeps the number above zero and below the secp256k1 group order,
        // even for seed 0 or 255.
        key[0] = 0x11;
        signer = std::make_unique<L2Tools::EthSigner>(key);
    }
    std::string Address() const { return signer->Address(); }
    std::string SignWelcome() const {
        const auto signature = signer->SignPersonalMessage(WELCOME);
        return "0x" + L2Tools::HexText::Encode(signature);
    }
    std::unique_ptr<L2Tools::EthSigner> signer;
};

// A backend on a loopback port over a SQLite file in a fresh temporary folder, with a clock the test
// can move forward.
class BackendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // The random suffix keeps test processes that run side by side out of each other's
        // database.
        _folder = std::filesystem::temp_directory_path() / ("bw-localbackend-" + std::to_string(random()));
        std::filesystem::create_directories(_folder);
        Start();
    }
    void TearDown() override {
        // The backend must let go of its database file before the folder is removed.
        _backend.reset();
        std::filesystem::remove_all(_folder);
    }

    // Runs on each Start, Restart included, after the defaults are set and before the backend is
    // built, so an override can replace any of them.
    virtual void Configure(LocalBackendOptions&) {}

    void Start() {
        LocalBackendOptions options;
        options.databaseFile = _folder / "backend.sqlite";
        // The offset is read at each call of the clock, so Advance takes effect on a running
        // backend.
        options.clock = BackendClock([this] { return std::chrono::system_clock::now() + _offset.load(); });
        Configure(options);
        _backend = std::make_unique<LocalBackend>(options);
        _backend->Start();
        _client = std::make_unique<httplib::Client>("127.0.0.1", _backend->Port());
    }
    // Folder and clock offset survive, so the new backend opens the same database file and carries
    // on from the shifted time.
    void Restart() {
        _client.reset();
        _backend.reset();
        Start();
    }
    // Shifts add up: two calls with one hour put the clock two hours ahead.
    void Advance(std::chrono::seconds by) { _offset = _offset.load() + by; }

    const std::string& ApiKey() const { return _backend->Secrets().apiKey; }

    // A method other than GET, POST or PATCH is sent as DELETE, and the body is dropped for GET
    // and DELETE. Without an explicit apiKey the backend's own is used; an empty token leaves out
    // the Authorization header.
    Reply Send(const std::string& method, const std::string& path, const std::string& body = {},
               const std::string& token = {}, std::optional<std::string> apiKey = {}) {
        httplib::Headers headers{{"X-API-KEY", apiKey.value_or(ApiKey())}};
        if (!token.empty()) {
            headers.emplace("Authorization", "Bearer " + token);
        }
        httplib::Result result =
            method == "GET"     ? _client->Get(path.c_str(), headers)
            : method == "POST"  ? _client->Post(path.c_str(), headers, body, "application/json")
            : method == "PATCH" ? _client->Patch(path.c_str(), headers, body, "application/json")
                                : _client->Delete(path.c_str(), headers);
        return result ? Reply{result->status, result->body} : Reply{};
    }

    // Signs a wallet up and in; returns its access token.
    std::string SignUpWallet(const TestWallet& wallet, const std::string& username) {
        const nlohmann::json body{
            {"signature", wallet.SignWelcome()}, {"address", wallet.Address()}, {"username", username}};
        EXPECT_EQ(Send("POST", "/api/auth/signup", body.dump()).status, 200);
        return SignInWallet(wallet);
    }
    std::string SignInWallet(const TestWallet& wallet) {
        const nlohmann::json body{{"signature", wallet.SignWelcome()}, {"address", wallet.Address()}};
        const auto reply = Send("POST", "/api/auth/signin-wallet", body.dump());
        EXPECT_EQ(reply.status, 200) << reply.body;
        return reply.Json().value("accessToken", "");
    }

    // Uses EXPECT because gtest's ASSERT macros need a void function. After a failure the caller
    // still gets a record, perhaps a default one, so optional fields need a check before use.
    template <class T>
    T Decode(const Reply& reply) {
        EXPECT_EQ(reply.status, 200) << reply.body;
        T record{};
        const auto result = FromJson(reply.body, record);
        EXPECT_TRUE(result) << result.error << " in " << reply.body;
        return record;
    }

    User Me(const std::string& token) { return Decode<User>(Send("GET", "/api/auth/me", {}, token)); }

    // Encrypts with the running backend's key, the level ID being part of the plaintext along with
    // the score.
    std::string EncryptedScore(const std::string& levelId, int score) {
        const auto plain = CryptoHelper::ScorePlaintext(levelId, "analytics-id", score);
        return CryptoHelper::EncryptWithKey(plain, _backend->Secrets().encryptionKey).text;
    }
    Reply PatchScore(const std::string& token, const std::string& levelId, int score) {
        return Send("PATCH", "/api/games/breezeway/levels/" + levelId,
                    nlohmann::json{{"encryptedScore", EncryptedScore(levelId, score)}}.dump(), token);
    }
    Reply StartLevel(const std::string& token, const nlohmann::json& body) {
        return Send("POST", "/api/games/breezeway/levels", body.dump(), token);
    }
    // Looks in the first live week and returns an empty string when no tournament there has the
    // rarity.
    std::string LiveTournamentId(const char* rarity) {
        const auto weeks = Send("GET", "/api/games/game-weeks?live=true").Json();
        for (const auto& tournament : weeks.at(0).at("tournaments")) {
            if (tournament.at("rarity") == rarity) {
                return tournament.at("id");
            }
        }
        return {};
    }

    std::filesystem::path _folder;
    // Atomic because the backend's clock reads it while the test thread may change it. Declared
    // before _backend so that it outlives the clock that refers to it.
    std::atomic<std::chrono::seconds> _offset{std::chrono::seconds(0)};
    std::unique_ptr<LocalBackend> _backend;
    std::unique_ptr<httplib::Client> _client;
};

} // namespace bw::test
