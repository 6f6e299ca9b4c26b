/*
 * Connects the API layer to the score cipher through a hook in the shared ApiContext. The
 * analytics user id goes into the plaintext as its randomId, and a failed encryption is logged and
 * returned as no value.
 */
#include "sdk/competition/score_encryption.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/sdk/product_analytics.hpp"
#include "sdk/api/api_context.hpp"
#include "sdk/competition/crypto_helper.hpp"

namespace bw {

void ScoreEncryption::Install() {
    ApiContext::Current().encryptScore = &ScoreEncryption::EncryptScore;
}

std::optional<std::string> ScoreEncryption::EncryptScore(std::string_view levelId, int score) {
    const CryptoResult encrypted = CryptoHelper::Encrypt(
        CryptoHelper::ScorePlaintext(levelId, platform_sdk::ProductAnalytics::GetUserID(), score));
    if (!encrypted) {
        engine::Log::Error("The score cannot be encrypted: " + encrypted.error);
        return std::nullopt;
    }
    return encrypted.text;
}

} // namespace bw
