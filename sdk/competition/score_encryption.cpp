#include "sdk/competition/score_encryption.hpp"

#include "platform/engine/base/log.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/competition/crypto_helper.hpp"
#include "toolbox/encrypted_prefs.hpp"

#include <cryptopp/hex.h>
#include <cryptopp/osrng.h>

namespace bw {

void ScoreEncryption::Install() {
    ApiContext::Current().encryptScore = &ScoreEncryption::EncryptScore;
}

std::optional<std::string> ScoreEncryption::EncryptScore(std::string_view levelId, int score) {
    const CryptoResult encrypted =
        CryptoHelper::Encrypt(CryptoHelper::ScorePlaintext(levelId, RandomId(), score));
    if (!encrypted) {
        engine::Log::Error("The score cannot be encrypted: " + encrypted.error);
        return std::nullopt;
    }
    return encrypted.text;
}

std::string ScoreEncryption::RandomId() {
    std::string id = EncryptedPrefs::GetString(RANDOM_ID_KEY);
    if (!id.empty()) {
        return id;
    }
    CryptoPP::byte bytes[16];
    CryptoPP::AutoSeededRandomPool random;
    random.GenerateBlock(bytes, sizeof bytes);
    CryptoPP::StringSource source(bytes, sizeof bytes, true,
                                  new CryptoPP::HexEncoder(new CryptoPP::StringSink(id), false));
    EncryptedPrefs::SetString(RANDOM_ID_KEY, id);
    return id;
}

} // namespace bw
