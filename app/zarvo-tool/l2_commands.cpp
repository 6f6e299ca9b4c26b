/*
 * Builds the layer-2 command group, whose subcommands each print their answer as one line of JSON.
 * The parser fills a shared option struct, then runs the callback of the chosen subcommand, which
 * passes those strings to Registration to make a signer or wallet and get the result. Registration
 * on the server is the exception in control flow: it returns a task, so a world has to be stepped
 * until that task completes, while the other commands answer in straight calls.
 */
#include "app/zarvo-tool/commands.hpp"
#include "app/zarvo-tool/secret_option.hpp"
#include "platform/engine/core/world.hpp"
#include "platform/engine/net/http_service.hpp"
#include "sdk/l2/registration.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <functional>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <thread>

namespace zarvo_tool {
namespace {

using bw::L2Tools::Registration;

// One struct can serve all the subcommands, and derive, eth-sign and register can share ethKey,
// because exactly one of them is accepted per call. An empty chainId means the option was not
// given.
struct L2Options {
    std::string ethKey;
    std::string starkKey;
    std::string hash;
    std::string message;
    std::string address;
    std::string chainId;
    std::string url;
};

// Prints the answer; a failure is thrown, and its message never carries the keys given.
void Answer(CLI::App& command, std::function<nlohmann::json()> produce) {
    // The callback owns produce, since it runs after Answer has returned. The JSON text is
    // complete before the first write, so an exception leaves standard output empty.
    command.callback([produce = std::move(produce)] { std::cout << produce().dump() << '\n'; });
}

// Only decimal digits get through, because Crypto++ takes a trailing h, o or b as the base of the
// number: "10h" would be read as 16, but is refused here, as is "-1". Empty text gives no chain id
// rather than zero.
std::optional<CryptoPP::Integer> ParseChainId(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    if (!std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
        throw std::invalid_argument("Invalid chain id");
    }
    return CryptoPP::Integer(text.c_str());
}

nlohmann::json Derive(const std::string& ethKey) {
    const bw::L2Tools::EthSigner signer = Registration::CreateEthSigner(ethKey);
    // The lower-case copy goes into the account path; the address is also reported in the letter
    // case the signer gives.
    std::string addressLower = signer.Address();
    std::transform(addressLower.begin(), addressLower.end(), addressLower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bw::L2Tools::StarkWallet wallet = Registration::GenerateStarkWallet(signer);
    return {{"address", signer.Address()},
            {"addressLower", addressLower},
            {"publicKeyCompressed", signer.CompressedPublicKey()},
            {"accountPath", Registration::GetAccountPath(Registration::DEFAULT_ACCOUNT_LAYER,
                                                         Registration::DEFAULT_ACCOUNT_APPLICATION,
                                                         addressLower, Registration::DEFAULT_ACCOUNT_INDEX)},
            {"starkPrivateKey", wallet.PrivateKey()},
            {"starkPublicKey", wallet.PublicKey()}};
}

// Runs the registration in a world of its own, stepping frames until it ends; the transport's time-outs
// bound the wait.
nlohmann::json Register(const std::string& ethKey, const std::string& url) {
    // Declared first so that it is destroyed last, after the registration and the task that depend
    // on it.
    engine::World world;
    Registration registration(url);
    const engine::Task<bw::L2Tools::RegisterUserResponse> task = registration.RegisterUserOffChain(ethKey);
    while (!task.IsCompleted()) {
        world.RunFrame(1.0f / 60.0f);
        // The loop passes a sixtieth of a second per frame but sleeps for only a millisecond, so
        // frames are not paced to real time. The sleep keeps the wait from occupying a whole core.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const bw::String& txHash = task.Result().TxHash;
    // The key is present either way: a null hash becomes JSON null instead of being left out.
    return {{"txHash", txHash ? nlohmann::json(std::string(*txHash)) : nlohmann::json(nullptr)}};
}

} // namespace

void AddL2Commands(CLI::App& root) {
    // This function returns before parsing starts. The options are bound to the struct's fields by
    // reference, so the shared pointers copied into the callbacks are what keeps those fields
    // alive.
    auto options = std::make_shared<L2Options>();
    CLI::App* l2 = root.add_subcommand("l2", "layer-2 keys, signatures and the Immutable X registration");
    l2->require_subcommand(1);

    CLI::App* derive =
        l2->add_subcommand("derive", "Ethereum address and Stark keys of an Ethereum private key");
    AddSecretOption(*derive, "--eth-key", options->ethKey, "Ethereum private key, 64 hexadecimal digits");
    Answer(*derive, [options] { return Derive(options->ethKey); });

    CLI::App* starkSign = l2->add_subcommand("stark-sign", "Stark signature of a message hash");
    AddSecretOption(*starkSign, "--stark-key", options->starkKey, "Stark private key, 64 hexadecimal digits");
    starkSign->add_option("--hash", options->hash, "message hash, hexadecimal")->required();
    Answer(*starkSign, [options] {
        const bw::L2Tools::StarkWallet wallet = Registration::CreateStarkSigner(options->starkKey);
        return nlohmann::json{{"signature", Registration::GetStarkSignature(options->hash, wallet)}};
    });

    CLI::App* ethSign = l2->add_subcommand("eth-sign", "Ethereum personal-message signature, v as 00 or 01");
    AddSecretOption(*ethSign, "--eth-key", options->ethKey, "Ethereum private key, 64 hexadecimal digits");
    ethSign->add_option("--message", options->message, "text to sign")->required();
    Answer(*ethSign, [options] {
        const bw::L2Tools::EthSigner signer = Registration::CreateEthSigner(options->ethKey);
        return nlohmann::json{{"signature", Registration::SignRaw(options->message, signer)}};
    });

    CLI::App* checksum = l2->add_subcommand("checksum", "mixed-case checksum of an Ethereum address");
    checksum->add_option("--address", options->address, "Ethereum address, 40 hexadecimal digits")
        ->required();
    checksum->add_option("--chain-id", options->chainId, "chain id (EIP-1191), decimal");
    Answer(*checksum, [options] {
        return nlohmann::json{{"address", Registration::ConvertToChecksumAddress(
                                              options->address, ParseChainId(options->chainId))}};
    });

    CLI::App* reg = l2->add_subcommand("register", "off-chain registration of the wallet on Immutable X");
    AddSecretOption(*reg, "--eth-key", options->ethKey, "Ethereum private key, 64 hexadecimal digits");
    reg->add_option("--url", options->url, "Immutable X API base address")->required();
    Answer(*reg, [options] { return Register(options->ethKey, options->url); });
}

} // namespace zarvo_tool
