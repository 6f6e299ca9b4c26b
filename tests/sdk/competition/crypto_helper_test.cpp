/*
 * Checks the encryption of scores from two sides. The first tests hand over keys and an IV
 * directly and compare the plaintext layout, fixed ciphertexts and the failure cases. The later
 * ones go through the game's settings, with random keys in environment variables, to see which key
 * Encrypt picks. Both rely on one text format: the IV in Base64, followed directly by the
 * ciphertext in Base64.
 */
#include "platform/engine/base/log.hpp"
#include "platform/headless/test_world.hpp"
#include "sdk/competition/crypto_helper.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/osrng.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Test-only keys; the expected ciphertexts come from the openssl command line with the same key and IV.
constexpr std::string_view KEY_256 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
constexpr std::string_view KEY_128 = "K34VFiiu0qar9xWICc9PPA==";
// An IV of 16 bytes takes 24 Base64 characters, so in a sealed text the ciphertext starts at
// position 24.
constexpr std::string_view FIXED_IV = "8ODQwLCgkIBwYFBAMCAQAA==";

TEST(CryptoHelper, ScorePlaintextHasTheExactSpacing) {
    // The score fills both the score and the zips member.
    EXPECT_EQ(bw::CryptoHelper::ScorePlaintext("lvl-42", "rnd-7", 120),
              R"({ "id": "lvl-42", "randomId": "rnd-7", "score": 120, "zips": 120})");
    // The texts go in unescaped, as the backend expects.
    EXPECT_EQ(bw::CryptoHelper::ScorePlaintext("a\"b", "", -3),
              R"({ "id": "a"b", "randomId": "", "score": -3, "zips": -3})");
}

TEST(CryptoHelper, EncryptionWithAFixedIvMatchesOpenssl) {
    struct Case {
        std::string_view plaintext, key, expected;
    };
    const Case cases[] = {
        {R"({ "id": "lvl-42", "randomId": "rnd-7", "score": 120, "zips": 120})", KEY_256,
         "KodSahtIlyVUsS7G6nhkwCY4b018jbrA34WgBxDwh1umLX+"
         "53QNHuDKoSfIbZNgzdNNLxaHhJ6OtPvBymczl06zDmSoxXKkrxc4XLB+zAVs="},
        // 16 bytes of plaintext take a whole block of padding: 32 bytes of ciphertext.
        {"0123456789abcdef", KEY_128, "C9R3StLHV+3DSYo+x9jpkhCFzPLVHv0x3GO9R8NdfCU="},
    };
    for (const Case& c : cases) {
        const auto cipher = bw::CryptoHelper::EncryptDataWithAes(c.plaintext, c.key, FIXED_IV);
        ASSERT_TRUE(cipher) << cipher.error;
        EXPECT_EQ(cipher.text, c.expected);
        // EncryptDataWithAes answers the ciphertext alone, while DecryptWithKey expects the IV in
        // front of it, so the test joins the two.
        const auto plain = bw::CryptoHelper::DecryptWithKey(std::string(FIXED_IV) + cipher.text, c.key);
        ASSERT_TRUE(plain) << plain.error;
        EXPECT_EQ(plain.text, c.plaintext);
    }
}

TEST(CryptoHelper, BadKeysAndTamperedTextsFailCleanly) {
    const std::string sealed =
        std::string(FIXED_IV) +
        bw::CryptoHelper::EncryptDataWithAes(R"({ "id": "L", "randomId": "R", "score": 1, "zips": 1})",
                                             KEY_256, FIXED_IV)
            .text;
    std::string flippedLastBlock = sealed;
    // The fourth character from the end opens the last Base64 group, before its == padding.
    // Changing it alters the last ciphertext byte and leaves the text valid Base64. Choosing B
    // when an A is already there guarantees a real change.
    flippedLastBlock[sealed.size() - 4] = flippedLastBlock[sealed.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        std::string name, text, key;
    };
    // The plaintext has 52 bytes, padded to 64, which is 88 Base64 characters. The cut row drops 8
    // of them and leaves 60 bytes, not a whole number of 16-byte blocks. The last row replaces the
    // IV and keeps the ciphertext from position 24 on.
    const Case cases[] = {
        {"key not Base64", sealed, "not base64!"},
        {"key of 10 bytes", sealed, "AAECAwQFBgcICQ=="},
        {"no key", sealed, ""},
        {"wrong key", sealed, std::string(KEY_128)},
        {"tampered last block", flippedLastBlock, std::string(KEY_256)},
        {"cut ciphertext", sealed.substr(0, sealed.size() - 8), std::string(KEY_256)},
        {"shorter than the IV", "abc", std::string(KEY_256)},
        {"IV not Base64", "%%%%%%%%%%%%%%%%%%%%%%%%" + sealed.substr(24), std::string(KEY_256)},
    };
    for (const Case& c : cases) {
        const auto plain = bw::CryptoHelper::DecryptWithKey(c.text, c.key);
        EXPECT_FALSE(plain) << c.name;
        // A failure has to explain itself, so a false result with an empty error is not enough.
        EXPECT_FALSE(plain.error.empty()) << c.name;
    }
    // The key of 10 bytes is refused for encryption as well, not only for decryption.
    EXPECT_FALSE(bw::CryptoHelper::EncryptWithKey("x", "AAECAwQFBgcICQ=="));
}

// A fresh random AES-256 key in Base64, so no key is written in the tests.
std::string RandomKey() {
    CryptoPP::AutoSeededRandomPool random;
    CryptoPP::byte key[32];
    random.GenerateBlock(key, sizeof key);
    std::string text;
    // The source pumps all its data at once because of the true, and owns the encoder and sink
    // attached to it, so the raw new leaks nothing. The encoder's false turns off line breaks: 32
    // bytes become one line of 44 characters.
    CryptoPP::StringSource source(key, sizeof key, true,
                                  new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

// The game's own settings path: the file named by BW_ZARVO_SETTINGS and each environment's key in its
// ZARVO_<ENVIRONMENT>_ENCRYPT_KEY variable, read when ZarvoProperties is first used.
class CryptoHelperEnvironment : public testing::Test {
protected:
    CryptoHelperEnvironment() {
        const auto* test = testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests that run at the same time in separate folders.
        _folder = std::filesystem::temp_directory_path() /
                  ("crypto-helper-" + std::to_string(::getpid()) + "-" + test->name());
        std::filesystem::create_directories(_folder);
        const std::filesystem::path settings = _folder / "zarvo-settings.json";
        std::ofstream(settings) << R"({"gameName": "breezeway"})";
        setenv("BW_ZARVO_SETTINGS", settings.c_str(), 1);
    }
    ~CryptoHelperEnvironment() override {
        // Covers what the constructor and SetKeys set. Clearing a variable that was never set does
        // no harm, so this also suits a test that sets no keys.
        for (const char* name : {"BW_ZARVO_SETTINGS", "ZARVO_TEMP_ENCRYPT_KEY",
                                 "ZARVO_DEVELOPMENT_ENCRYPT_KEY", "ZARVO_PRODUCTION_ENCRYPT_KEY"}) {
            unsetenv(name);
        }
        std::filesystem::remove_all(_folder);
    }

    // Gives each environment a key of its own; answers the key of the environment the build uses.
    std::string SetKeys() {
        const std::string used = engine::Log::IsDevelopmentBuild() ? "DEVELOPMENT" : "PRODUCTION";
        std::string usedKey;
        for (const std::string environment : {"TEMP", "DEVELOPMENT", "PRODUCTION"}) {
            const std::string key = RandomKey();
            setenv(("ZARVO_" + environment + "_ENCRYPT_KEY").c_str(), key.c_str(), 1);
            if (environment == used) {
                usedKey = key;
            } else {
                // Kept so a test can show that the keys of the other environments do not open the
                // text.
                otherKeys.push_back(key);
            }
        }
        return usedKey;
    }

    std::vector<std::string> otherKeys;

private:
    std::filesystem::path _folder;
};

TEST_F(CryptoHelperEnvironment, EncryptsWithTheActiveEnvironmentsKeyAndAFreshIv) {
    // The keys must be in the environment before the first Encrypt, since the settings are read on
    // first use.
    const std::string key = SetKeys();
    engine::TestWorld world;
    // The lengths matter for padding: nothing, one byte, exactly one block and several blocks. The
    // last text has characters of more than one byte.
    const std::string texts[] = {"", "x", "0123456789abcdef", bw::CryptoHelper::ScorePlaintext("L", "R", 120),
                                 "naïve ünïcödé ✓"};
    for (const std::string& text : texts) {
        const auto first = bw::CryptoHelper::Encrypt(text);
        const auto second = bw::CryptoHelper::Encrypt(text);
        ASSERT_TRUE(first && second) << first.error << second.error;
        // Equal plaintexts must give different texts, which holds only if each call draws a new
        // IV.
        EXPECT_NE(first.text, second.text);
        // The 16 IV bytes end in two padding characters, at positions 22 and 23 of the 24.
        EXPECT_EQ(first.text.substr(22, 2), "==");
        for (const auto& encrypted : {first, second}) {
            EXPECT_EQ(bw::CryptoHelper::Decrypt(encrypted.text).text, text);
            EXPECT_EQ(bw::CryptoHelper::DecryptWithKey(encrypted.text, key).text, text);
            for (const std::string& other : otherKeys) {
                const auto wrong = bw::CryptoHelper::DecryptWithKey(encrypted.text, other);
                // A wrong key usually breaks the padding, but random bytes can look like valid
                // padding by chance. Either a failure or a different text is therefore accepted.
                EXPECT_TRUE(!wrong || wrong.text != text);
            }
        }
    }
}

TEST_F(CryptoHelperEnvironment, EnvironmentWithoutAKeyCannotEncrypt) {
    // SetKeys is not called, so the file supplies a game name but no key.
    engine::TestWorld world;
    const auto encrypted = bw::CryptoHelper::Encrypt(bw::CryptoHelper::ScorePlaintext("L", "R", 1));

    EXPECT_FALSE(encrypted);
    EXPECT_EQ(encrypted.error, "no encryption key is set");
}

} // namespace
