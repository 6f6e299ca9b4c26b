/*
 * Stores preferences as plain values beside a salted MD5 digest, and compares the two again on
 * reading. A setter turns its value into text and hands that to SaveEncryption with a type tag;
 * the matching getter must rebuild exactly the same text and tag for CheckEncryption, or the
 * caller gets the default. Bools travel as ints and doubles as two ints, so both rely on the int
 * format. Changing a tag, a suffix, the order of the salt words or a text format makes entries
 * already saved fail their check.
 */
#include "toolbox/encrypted_prefs.hpp"

#include "platform/engine/math/random.hpp"
#include "platform/engine/storage/player_prefs.hpp"
#include "toolbox/encrypted_prefs_settings.hpp"

// Has to come before md5.h: without it Crypto++ does not declare the CryptoPP::Weak namespace that
// Md5 uses.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1
#include <charconv>
#include <cmath>
#include <cryptopp/hex.h>
#include <cryptopp/md5.h>
#include <cstdint>
#include <cstring>

namespace bw {

namespace {

using engine::PlayerPrefs;
namespace settings = encrypted_prefs_settings;

// Excluded upper bound of the salt index, both when drawn and when read back; settings::SALT_WORDS
// needs at least this many entries.
constexpr int SALT_COUNT = 3;
constexpr const char* CHECK_SUFFIX = "_encryption_check";
constexpr const char* USED_KEY_SUFFIX = "_used_key";

std::string Joined(std::string_view key, const char* suffix) {
    return std::string(key) + suffix;
}

// Hashes type, private key, salt word and value joined by underscores. saltIndex is not checked
// here, so callers must pass one in [0, SALT_COUNT).
std::string Digest(std::string_view type, std::string_view value, int saltIndex) {
    return EncryptedPrefs::Md5(std::string(type) + "_" + settings::PRIVATE_KEY + "_" +
                               settings::SALT_WORDS[saltIndex] + "_" + std::string(value));
}

} // namespace

// Gives 32 lower-case hex characters, high nibble first: the byte 0x3F becomes "3f". The length is
// passed along, so the text needs no terminator.
std::string EncryptedPrefs::Md5(std::string_view text) {
    CryptoPP::Weak::MD5 md5;
    CryptoPP::byte digest[CryptoPP::Weak::MD5::DIGESTSIZE];
    md5.CalculateDigest(digest, reinterpret_cast<const CryptoPP::byte*>(text.data()), text.size());
    static constexpr char HEX[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(sizeof digest * 2);
    for (CryptoPP::byte b : digest) {
        hex += HEX[b >> 4];
        hex += HEX[b & 0xF];
    }
    return hex;
}

// Floors instead of truncating, so 1.2345 gives "1234" and -1.2345 gives "-1235". to_chars ignores
// the locale, which keeps the text the same between saving and checking.
std::string EncryptedPrefs::FloatDigestText(float value) {
    const float floored = std::floor(value * 1000.0f);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, floored);
    return std::string(buffer, result.ptr);
}

// Draws a salt anew on each save, so saving the same value twice can leave different digests; the
// index is stored because the check cannot work without it. The setters call this inside their own
// transaction, so PlayerPrefs::Transaction has to allow nesting.
void EncryptedPrefs::SaveEncryption(std::string_view key, std::string_view type, std::string_view value) {
    const int saltIndex = engine::Random::Range(0, SALT_COUNT);
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::SetString(Joined(key, CHECK_SUFFIX), Digest(type, value, saltIndex));
        PlayerPrefs::SetInt(Joined(key, USED_KEY_SUFFIX), saltIndex);
    });
}

bool EncryptedPrefs::CheckEncryption(std::string_view key, std::string_view type, std::string_view value) {
    // A missing index reads as 0, which is in range, so an entry that was never saved is turned
    // down by the HasKey test below.
    const int saltIndex = PlayerPrefs::GetInt(Joined(key, USED_KEY_SUFFIX), 0);
    // The index comes from storage and is about to select an array element, so it is bounded
    // first.
    if (saltIndex < 0 || saltIndex >= SALT_COUNT) {
        return false;
    }
    const std::string checkKey = Joined(key, CHECK_SUFFIX);
    if (!PlayerPrefs::HasKey(checkKey)) {
        return false;
    }
    return PlayerPrefs::GetString(checkKey, "") == Digest(type, value, saltIndex);
}

// An entry's value and its check entries go in one transaction: a kill in between would leave a value
// whose check fails, which reads as the default.
void EncryptedPrefs::SetInt(std::string_view key, int value) {
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::SetInt(key, value);
        SaveEncryption(key, "int", std::to_string(value));
    });
}

// The float goes to PlayerPrefs unrounded; only the text for its digest is floored.
void EncryptedPrefs::SetFloat(std::string_view key, float value) {
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::SetFloat(key, value);
        SaveEncryption(key, "float", FloatDigestText(value));
    });
}

void EncryptedPrefs::SetString(std::string_view key, std::string_view value) {
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::SetString(key, value);
        SaveEncryption(key, "string", value);
    });
}

// Saved under the "int" tag, which is why GetBool must read through GetInt.
void EncryptedPrefs::SetBool(std::string_view key, bool value) {
    SetInt(key, value ? 1 : 0);
}

void EncryptedPrefs::SetDouble(std::string_view key, double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    // The halves are bit patterns, not numbers, and may come out negative. For 1.0 the bits are
    // 0x3FF0000000000000, so low is 0 and high is 1072693248.
    const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits & 0xFFFFFFFFu));
    const auto high = static_cast<std::int32_t>(static_cast<std::uint32_t>(bits >> 32));
    const std::string lowKey = Joined(key, "_low");
    const std::string highKey = Joined(key, "_high");
    // Both halves at once, or a crash could pair the new low half with the old high one.
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::SetInt(lowKey, low);
        PlayerPrefs::SetInt(highKey, high);
        SaveEncryption(lowKey, "int", std::to_string(low));
        SaveEncryption(highKey, "int", std::to_string(high));
    });
}

// The 0 used for reading is only a placeholder: a key that was never saved has no digest, so the
// check fails and defaultValue is returned.
int EncryptedPrefs::GetInt(std::string_view key, int defaultValue) {
    const int value = PlayerPrefs::GetInt(std::string(key), 0);
    return CheckEncryption(key, "int", std::to_string(value)) ? value : defaultValue;
}

float EncryptedPrefs::GetFloat(std::string_view key, float defaultValue) {
    const float value = PlayerPrefs::GetFloat(std::string(key), 0.0f);
    return CheckEncryption(key, "float", FloatDigestText(value)) ? value : defaultValue;
}

std::string EncryptedPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::string value = PlayerPrefs::GetString(std::string(key), "");
    return CheckEncryption(key, "string", value) ? value : std::string(defaultValue);
}

bool EncryptedPrefs::GetBool(std::string_view key, bool defaultValue) {
    return GetInt(key, defaultValue ? 1 : 0) != 0;
}

double EncryptedPrefs::GetDouble(std::string_view key, double defaultValue) {
    const std::string lowKey = Joined(key, "_low");
    const std::string highKey = Joined(key, "_high");
    const int low = PlayerPrefs::GetInt(lowKey, 0);
    const int high = PlayerPrefs::GetInt(highKey, 0);
    // One failing half rejects the whole double, since half of the bits would form an unrelated
    // number.
    if (!CheckEncryption(lowKey, "int", std::to_string(low)) ||
        !CheckEncryption(highKey, "int", std::to_string(high))) {
        return defaultValue;
    }
    // Each half passes through uint32_t before widening. A low half of -1 would otherwise
    // sign-extend to 64 one bits and overwrite the high half.
    const std::uint64_t bits = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) |
                               static_cast<std::uint32_t>(low);
    double value = 0.0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool EncryptedPrefs::HasKey(std::string_view key) {
    return PlayerPrefs::HasKey(std::string(key));
}

// Removes the value and both check entries together, so no digest stays behind for a key without a
// value.
void EncryptedPrefs::DeleteKey(std::string_view key) {
    PlayerPrefs::Transaction([&] {
        PlayerPrefs::DeleteKey(key);
        PlayerPrefs::DeleteKey(Joined(key, CHECK_SUFFIX));
        PlayerPrefs::DeleteKey(Joined(key, USED_KEY_SUFFIX));
    });
}

} // namespace bw
