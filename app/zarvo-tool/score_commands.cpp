/*
 * Adds the commands that encrypt and decrypt a level's score with an AES key given in Base64.
 * Parsing fills a shared struct, the callback of the chosen command calls CryptoHelper, and Answer
 * turns the result into either a line of JSON or an exception.
 */
#include "app/command_line/command_line.hpp"
#include "app/zarvo-tool/commands.hpp"
#include "app/zarvo-tool/secret_option.hpp"
#include "sdk/competition/crypto_helper.hpp"

#include <iostream>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zarvo_tool {
namespace {

struct ScoreOptions {
    std::string key;
    std::string levelId;
    std::string randomId;
    std::int32_t score = 0;
    std::string iv;
    std::string text;
};

// The name becomes the only key of the JSON object. A failed result is thrown before anything is
// written, so standard output carries answers only.
void Answer(const char* name, const bw::CryptoResult& result) {
    if (!result) {
        throw std::runtime_error(result.error);
    }
    std::cout << nlohmann::json{{name, result.text}}.dump() << '\n';
}

} // namespace

void AddScoreCommands(CLI::App& root) {
    auto options = std::make_shared<ScoreOptions>();
    CLI::App* score = root.add_subcommand("score", "score encryption of the level patch");
    score->require_subcommand(1);

    CLI::App* encrypt = score->add_subcommand("encrypt", "encrypt the score plaintext of a level");
    AddSecretOption(*encrypt, "--key", options->key, "Base64 AES key");
    encrypt->add_option("--id", options->levelId, "level id")->required();
    encrypt->add_option("--random-id", options->randomId, "analytics user id")->required();
    // The bounds are those of the std::int32_t field that receives the value, negative scores
    // included; 2147483648 is one too many.
    encrypt->add_option("--score", options->score, "score")
        ->required()
        ->check(bw::command_line::WholeNumber(std::numeric_limits<std::int32_t>::min(),
                                              std::numeric_limits<std::int32_t>::max()));
    encrypt->add_option("--iv", options->iv, "Base64 IV, only to reproduce test vectors");
    encrypt->callback([options] {
        const std::string plaintext =
            bw::CryptoHelper::ScorePlaintext(options->levelId, options->randomId, options->score);
        if (options->iv.empty()) {
            Answer("encryptedScore", bw::CryptoHelper::EncryptWithKey(plaintext, options->key));
            return;
        }
        // With a given IV the same input can be encrypted again to the same text. The IV is put in
        // front of the ciphertext here, to give the layout that the decrypt command takes as its
        // text.
        bw::CryptoResult cipher = bw::CryptoHelper::EncryptDataWithAes(plaintext, options->key, options->iv);
        cipher.text.insert(0, options->iv);
        Answer("encryptedScore", cipher);
    });

    CLI::App* decrypt = score->add_subcommand("decrypt", "decrypt an encrypted score");
    AddSecretOption(*decrypt, "--key", options->key, "Base64 AES key");
    decrypt->add_option("--text", options->text, "IV and ciphertext as encrypt wrote them")->required();
    decrypt->callback(
        [options] { Answer("plaintext", bw::CryptoHelper::DecryptWithKey(options->text, options->key)); });
}

} // namespace zarvo_tool
