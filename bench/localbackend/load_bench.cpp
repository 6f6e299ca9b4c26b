// Load on the local backend over loopback: 1, 4, 16, 64 and 200 clients at once, each signing in,
// starting a tournament level and posting its score for a bounded time, against a fresh backend per
// count. Reports requests per second, the 99th percentile latency and the error count, which must
// stay zero.
//
//   bench_localbackend [--load_seconds=N] [Google Benchmark flags, e.g. --benchmark_filter=/64]

#include "localbackend/backend_secrets.hpp"
#include "localbackend/local_backend.hpp"
#include "sdk/competition/crypto_helper.hpp"
#include "sdk/l2/eth_signer.hpp"
#include "sdk/l2/hex_text.hpp"

#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <httplib.h>
#include <nlohmann/json.hpp>
#include <thread>

namespace {

// Length of one load run in seconds. main sets it before the benchmarks start; after that it is
// only read.
int s_loadSeconds = 3;

using Clock = std::chrono::steady_clock;

// An account with its signature made in advance: the same signature serves the sign-up and each
// later sign-in, so signing costs nothing during the load.
struct Player {
    std::string address;
    std::string signature;
};

// Results of one client. During the load each thread writes only its own tally, so there is no
// lock; the tallies are merged after the threads are joined.
struct ClientTally {
    std::vector<double> latenciesMs;
    int errors = 0;
    std::string firstError;
};

// One player's connection to the backend, kept open across requests. Each client thread makes its
// own.
class LoadClient {
public:
    LoadClient(int port, const std::string& apiKey, const std::string& encryptionKey)
        : _http("127.0.0.1", port), _encryptionKey(encryptionKey) {
        _headers = {{"X-API-KEY", apiKey}};
        // Without this, small writes may wait for an earlier segment to be acknowledged, and that
        // wait would show up as latency.
        _http.set_tcp_nodelay(true);
        _http.set_keep_alive(true);
    }

    // One timed request; a transport failure or an unexpected status counts as an error.
    std::optional<nlohmann::json> Call(const char* method, const std::string& path, const std::string& body,
                                       ClientTally& tally, const std::string& token = {}) {
        // A copy, so the bearer token belongs to this request alone and the shared headers keep
        // just the API key.
        httplib::Headers headers = _headers;
        if (!token.empty()) {
            headers.emplace("Authorization", "Bearer " + token);
        }
        const auto start = Clock::now();
        const auto result = std::strcmp(method, "POST") == 0
                                ? _http.Post(path.c_str(), headers, body, "application/json")
                                : _http.Patch(path.c_str(), headers, body, "application/json");
        // Recorded before the status is checked, so failed requests count in the rate and the
        // percentile too.
        tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!result || result->status != 200) {
            // Only the first failure stores its text. The number after the path is the request's
            // position in this tally, as its own latency has just been added.
            if (tally.errors++ == 0) {
                tally.firstError = path + " " + std::to_string(tally.latenciesMs.size()) + " " +
                                   std::to_string(tally.latenciesMs.back()) + "ms " +
                                   (result ? std::to_string(result->status) + " " + result->body
                                           : httplib::to_string(result.error()));
            }
            return std::nullopt;
        }
        return nlohmann::json::parse(result->body, nullptr, false);
    }

    // Sign in, start a level, post its score.
    void Round(const Player& player, const std::string& tournamentId, int round, ClientTally& tally) {
        // Each request needs something from the one before: the token, then the level's id. A
        // failed one ends the round, already counted by Call, and the next round signs in again.
        const auto signIn =
            Call("POST", "/api/auth/signin-wallet",
                 nlohmann::json{{"address", player.address}, {"signature", player.signature}}.dump(), tally);
        if (!signIn) {
            return;
        }
        const std::string token = (*signIn)["accessToken"];
        const auto level = Call("POST", "/api/games/breezeway/levels",
                                nlohmann::json{{"tournamentId", tournamentId}}.dump(), tally, token);
        if (!level) {
            return;
        }
        const std::string id = (*level)["id"];
        // The plaintext carries the level's id, so it has to be built anew for each level. The
        // score stays within 0 to 999: round 1234 posts 234. Encryption runs between timed
        // requests and adds to no latency.
        const auto encrypted = bw::CryptoHelper::EncryptWithKey(
            bw::CryptoHelper::ScorePlaintext(id, "bench", round % 1000), _encryptionKey);
        Call("PATCH", "/api/games/breezeway/levels/" + id,
             nlohmann::json{{"encryptedScore", encrypted.text}}.dump(), tally, token);
    }

private:
    httplib::Client _http;
    httplib::Headers _headers;
    std::string _encryptionKey;
};

void BM_SignInStartAndPatchUnderLoad(benchmark::State& state) {
    const int clientCount = static_cast<int>(state.range(0));
    const auto folder = std::filesystem::temp_directory_path() / "bw-bench-localbackend";
    // Clears what an interrupted run may have left, so the accounts load0, load1 and so on start
    // from an empty database.
    std::filesystem::remove_all(folder);
    bw::LocalBackendOptions options;
    options.databaseFile = folder / "backend.sqlite";
    // A keep-alive connection holds a worker, so every client gets one.
    options.threadCount = clientCount + 8;
    bw::LocalBackend backend(options);
    backend.Start();
    const auto& secrets = backend.Secrets();

    // Accounts and their welcome signatures are made before the clock runs.
    std::vector<Player> players;
    LoadClient setup(backend.Port(), secrets.apiKey, secrets.encryptionKey);
    ClientTally ignored;
    for (int i = 0; i < clientCount; ++i) {
        std::array<std::uint8_t, 32> key{};
        // Gives each client its own valid key. The fill byte runs from 1 to 251 and key[1] counts
        // the wraps: clients 0 and 251 both fill with 1 but have 0 and 1 in key[1]. The fixed
        // first byte keeps the key above zero and below the order of the secp256k1 curve.
        key.fill(static_cast<std::uint8_t>(i % 251 + 1));
        key[0] = 0x21;
        key[1] = static_cast<std::uint8_t>(i / 251);
        const bw::L2Tools::EthSigner signer(key);
        const std::string signature = "0x" + bw::L2Tools::HexText::Encode(signer.SignPersonalMessage(
                                                 "Welcome to Zarvo. Sign this message to confirm your wallet "
                                                 "ownership and login."));
        players.push_back({signer.Address(), signature});
        setup.Call("POST", "/api/auth/signup",
                   nlohmann::json{{"address", signer.Address()},
                                  {"signature", signature},
                                  {"username", "load" + std::to_string(i)}}
                       .dump(),
                   ignored);
    }
    httplib::Client catalogue("127.0.0.1", backend.Port());
    const auto weeks = nlohmann::json::parse(
        catalogue.Get("/api/games/game-weeks?live=true", {{"X-API-KEY", secrets.apiKey}})->body);
    const std::string tournamentId = weeks[0]["tournaments"][0]["id"];

    for (auto _ : state) {
        // Sized before the threads start and not resized while they run, because each thread holds
        // a reference to its element.
        std::vector<ClientTally> tallies(static_cast<std::size_t>(clientCount));
        // The deadline is checked only between rounds, so a round under way at the end still
        // finishes. The rate below therefore divides by the measured time, not by s_loadSeconds.
        const auto end = Clock::now() + std::chrono::seconds(s_loadSeconds);
        const auto start = Clock::now();
        std::vector<std::thread> clients;
        for (int i = 0; i < clientCount; ++i) {
            // i is captured by value because the loop changes it while the thread is starting.
            clients.emplace_back([&, i] {
                LoadClient client(backend.Port(), secrets.apiKey, secrets.encryptionKey);
                for (int round = 0; Clock::now() < end; ++round) {
                    client.Round(players[static_cast<std::size_t>(i)], tournamentId, round,
                                 tallies[static_cast<std::size_t>(i)]);
                }
            });
        }
        for (auto& client : clients) {
            client.join();
        }
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        std::vector<double> all;
        int errors = 0;
        for (const auto& tally : tallies) {
            all.insert(all.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
            errors += tally.errors;
        }
        std::sort(all.begin(), all.end());
        state.counters["requests_per_s"] = static_cast<double>(all.size()) / seconds;
        // The index rounds down and stays below the size: 250 latencies give index 247, the third
        // largest, and 50 give 49, the largest.
        state.counters["p99_ms"] = all.empty() ? 0.0 : all[all.size() * 99 / 100];
        state.counters["errors"] = errors;
        if (errors != 0) {
            const auto failed = std::find_if(tallies.begin(), tallies.end(),
                                             [](const ClientTally& t) { return t.errors > 0; });
            // Static, so the text passed on as a bare pointer outlives this call.
            static std::string message;
            message = "requests failed under load, first: " + failed->firstError;
            state.SkipWithError(message.c_str());
        }
    }
    // The database file lies in the folder, so the backend stops before the folder is removed.
    backend.Stop();
    std::filesystem::remove_all(folder);
}
// One iteration is a whole load run that bounds its own time, so the library must not repeat it to
// reach a minimum. Real time is used because the work happens on other threads than the one the
// library measures.
BENCHMARK(BM_SignInStartAndPatchUnderLoad)
    ->ArgName("clients")
    ->Arg(1)
    ->Arg(4)
    ->Arg(16)
    ->Arg(64)
    ->Arg(200)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

// Takes out the program's own flag first and hands the remaining arguments, program name included,
// to the library.
int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--load_seconds=", 15) == 0) {
            // 15 is the length of the flag with its equals sign. Text that is not a number reads
            // as 0 and becomes 1 second.
            s_loadSeconds = std::max(1, std::atoi(argv[i] + 15));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
