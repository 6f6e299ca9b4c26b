/*
 * Times the work of an L2 sign-up with Google Benchmark, first as one chain and then stage by
 * stage, so a change in the chain's time can be traced to key derivation, the public key or one of
 * the two signatures. Stages that need a signer or wallet build it before their loop, which leaves
 * only the stage itself on the clock. The inputs are constants, so each iteration repeats the same
 * work.
 */
#include "sdk/l2/registration.hpp"
#include "sdk/l2/stark_curve.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

namespace {

using bw::L2Tools::Registration;

// A throw-away development key; any valid key costs the same.
constexpr std::string_view ETH_KEY = "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";
constexpr std::string_view PAYLOAD_HASH =
    "0x02fa3a9d6e6b1f37cf4f8a2c5f46c0b42b5ee2ea0b6a7ff3d7d1b0c83d40a6e1";
constexpr std::string_view SIGNABLE_MESSAGE = "Only sign this key linking request from Immutable X";

// The whole sign-up chain: Stark key from the Ethereum key, its public key, one Stark and one Ethereum
// signature.
void SignUpChain(benchmark::State& state) {
    // Touched ahead of the loop so that the first iteration does not pay for building the table.
    bw::L2Tools::StarkCurve::Instance(); // the generator table is built once per process
    double totalUs = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bw::L2Tools::EthSigner signer = Registration::CreateEthSigner(ETH_KEY);
        const bw::L2Tools::StarkWallet wallet =
            Registration::CreateStarkSigner(Registration::GenerateLegacyStarkPrivateKey(signer));
        // DoNotOptimize keeps the result in use; without it the compiler could drop work whose
        // result nobody reads.
        benchmark::DoNotOptimize(Registration::GetStarkSignature(PAYLOAD_HASH, wallet));
        benchmark::DoNotOptimize(Registration::SignRaw(SIGNABLE_MESSAGE, signer));
        totalUs +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    }
    // A plain Counter is reported as given, so the mean is taken here: 3 iterations totalling 4500
    // us show as 1500.
    state.counters["chain_us"] = benchmark::Counter(totalUs / static_cast<double>(state.iterations()));
}
BENCHMARK(SignUpChain)->Unit(benchmark::kMicrosecond);

void StarkPublicKey(benchmark::State& state) {
    for (auto _ : state) {
        // Starts from a ready private key, so deriving one from the Ethereum key is not part of
        // this figure.
        benchmark::DoNotOptimize(Registration::CreateStarkSigner(
            "03c1e9550e66958296d11b60f8e8e7a7ad990d07fa65d5f7652c4a6c87d4e3cc"));
    }
}
BENCHMARK(StarkPublicKey)->Unit(benchmark::kMicrosecond);

void StarkSignature(benchmark::State& state) {
    const bw::L2Tools::StarkWallet wallet =
        Registration::CreateStarkSigner("03c1e9550e66958296d11b60f8e8e7a7ad990d07fa65d5f7652c4a6c87d4e3cc");
    for (auto _ : state) {
        benchmark::DoNotOptimize(Registration::GetStarkSignature(PAYLOAD_HASH, wallet));
    }
}
BENCHMARK(StarkSignature)->Unit(benchmark::kMicrosecond);

void DeriveStarkPrivateKey(benchmark::State& state) {
    const bw::L2Tools::EthSigner signer = Registration::CreateEthSigner(ETH_KEY);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Registration::GenerateLegacyStarkPrivateKey(signer));
    }
}
BENCHMARK(DeriveStarkPrivateKey)->Unit(benchmark::kMicrosecond);

void EthereumSignature(benchmark::State& state) {
    const bw::L2Tools::EthSigner signer = Registration::CreateEthSigner(ETH_KEY);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Registration::SignRaw(SIGNABLE_MESSAGE, signer));
    }
}
BENCHMARK(EthereumSignature)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
