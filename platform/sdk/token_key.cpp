/*
 * Finds the key that seals stored tokens, trying the places from most to least lasting. Obtain
 * asks the Secret Service, then the key file, and at last makes a key that lives only in memory.
 * Each place that fails leaves its reason in a text, which goes into the log line of the place
 * used instead. A key travels to and from the Secret Service as hexadecimal text.
 */
#include "platform/sdk/token_key.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/engine/storage/data_dirs.hpp"
#include "platform/sdk/key_file.hpp"
#include "platform/sdk/secret_store.hpp"
#include "platform/sdk/token_cipher.hpp"

#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cstdlib>

namespace platform_sdk {
namespace {

using engine::Log;

std::string Hex(const CryptoPP::SecByteBlock& key) {
    std::string text;
    CryptoPP::StringSource(key, key.size(), true, new CryptoPP::HexEncoder(new CryptoPP::StringSink(text)));
    return text;
}

// Nothing unless `text` is exactly the hexadecimal form of a whole key.
std::optional<CryptoPP::SecByteBlock> FromHex(const std::string& text) {
    // HexDecoder skips characters that are not hexadecimal digits, so the length and the decoded
    // size are both checked. 64 characters with two stray ones among them pass the first check but
    // decode to 31 bytes and fail the second.
    CryptoPP::SecByteBlock key(TokenCipher::KEY_SIZE);
    CryptoPP::HexDecoder decoder;
    decoder.Put(reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size());
    decoder.MessageEnd();
    if (text.size() != 2 * key.size() || decoder.MaxRetrievable() != key.size()) {
        return std::nullopt;
    }
    decoder.Get(key, key.size());
    return key;
}

// The key kept by the Secret Service, stored there first when it holds none (or a damaged one).
std::optional<CryptoPP::SecByteBlock> FromSecretService(const TokenKeyPlaces& places, std::string& problem) {
    if (!places.sessionBus) {
        problem = "no session bus";
        return std::nullopt;
    }
    SecretStore store(places.secretServiceDeadline);
    std::optional<std::string> stored;
    // A false return means the service failed, while true with nothing in stored means it holds no
    // key yet. Only the second case may go on to make one.
    if (!store.Lookup(TokenKey::SECRET_NAME, stored)) {
        problem = store.Problem();
        return std::nullopt;
    }
    if (stored) {
        if (std::optional<CryptoPP::SecByteBlock> key = FromHex(*stored)) {
            return key;
        }
        Log::Warning("Token key: the Secret Service holds a damaged key; a new key replaces it and stored "
                     "tokens need a new sign-in");
    }
    CryptoPP::SecByteBlock key = TokenCipher::MakeKey();
    // A new key is returned only once the service has taken it. Otherwise the next run could not
    // find it, so the caller moves on to the key file.
    if (!store.Store(TokenKey::SECRET_NAME, "BreezeWay token key", Hex(key))) {
        problem = store.Problem();
        return std::nullopt;
    }
    return key;
}

} // namespace

CryptoPP::SecByteBlock TokenKey::Obtain(const TokenKeyPlaces& places) {
    std::string serviceProblem;
    if (std::optional<CryptoPP::SecByteBlock> key = FromSecretService(places, serviceProblem)) {
        Log::Message("Token key: kept by the Secret Service");
        return *key;
    }
    // This text stays as the reason when there is no data folder; otherwise LoadOrCreate is given
    // it to report its own problem.
    std::string fileProblem = "no data folder";
    if (places.dataFolder) {
        const std::filesystem::path path = *places.dataFolder / FILE_NAME;
        if (std::optional<CryptoPP::SecByteBlock> key = KeyFile::LoadOrCreate(path, fileProblem)) {
            Log::Message("Token key: kept in " + path.string() + " (no Secret Service: " + serviceProblem +
                         ")");
            return *key;
        }
    }
    Log::Warning("Token key: kept in memory for this run, so a stored token lasts only until it ends (no "
                 "Secret Service: " +
                 serviceProblem + "; " + fileProblem + ")");
    // Each call that gets this far makes a different key, so a caller must hold on to the one it
    // got, as TokenVault does with its static cipher.
    return TokenCipher::MakeKey();
}

CryptoPP::SecByteBlock TokenKey::ForInstallation() {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set but empty counts as no bus. The deadline is left at its default of
    // 2000 milliseconds.
    return Obtain(TokenKeyPlaces{bus != nullptr && *bus != '\0', engine::DataDirs::DataFolder()});
}

} // namespace platform_sdk
