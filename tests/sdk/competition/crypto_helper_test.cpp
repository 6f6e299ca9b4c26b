#include "sdk/competition/crypto_helper.hpp"

#include <gtest/gtest.h>

namespace {

// Test-only keys; the expected ciphertexts come from the openssl command line with the same key and IV.
constexpr std::string_view KEY_256 = "AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8=";
constexpr std::string_view KEY_128 = "K34VFiiu0qar9xWICc9PPA==";
constexpr std::string_view FIXED_IV = "8ODQwLCgkIBwYFBAMCAQAA==";

TEST(CryptoHelper, ScorePlaintextHasTheExactSpacing) {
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
        const auto plain = bw::CryptoHelper::Decrypt(std::string(FIXED_IV) + cipher.text, c.key);
        ASSERT_TRUE(plain) << plain.error;
        EXPECT_EQ(plain.text, c.plaintext);
    }
}

TEST(CryptoHelper, EveryEncryptionHasAFreshIvAndDecryptsBack) {
    const std::string texts[] = {"", "x", "0123456789abcdef", bw::CryptoHelper::ScorePlaintext("L", "R", 120),
                                 "naïve ünïcödé ✓"};
    for (const std::string& text : texts) {
        const auto first = bw::CryptoHelper::Encrypt(text, KEY_256);
        const auto second = bw::CryptoHelper::Encrypt(text, KEY_256);
        ASSERT_TRUE(first && second) << first.error << second.error;
        EXPECT_NE(first.text, second.text);
        EXPECT_EQ(first.text.substr(22, 2), "==");
        for (const auto& encrypted : {first, second}) {
            const auto plain = bw::CryptoHelper::Decrypt(encrypted.text, KEY_256);
            ASSERT_TRUE(plain) << plain.error;
            EXPECT_EQ(plain.text, text);
        }
    }
}

TEST(CryptoHelper, BadKeysAndTamperedTextsFailCleanly) {
    const std::string sealed =
        std::string(FIXED_IV) +
        bw::CryptoHelper::EncryptDataWithAes(R"({ "id": "L", "randomId": "R", "score": 1, "zips": 1})",
                                             KEY_256, FIXED_IV)
            .text;
    std::string flippedLastBlock = sealed;
    flippedLastBlock[sealed.size() - 4] = flippedLastBlock[sealed.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        std::string name, text, key;
    };
    const Case cases[] = {
        {"key not Base64", sealed, "not base64!"},
        {"key of 10 bytes", sealed, "AAECAwQFBgcICQ=="},
        {"wrong key", sealed, std::string(KEY_128)},
        {"tampered last block", flippedLastBlock, std::string(KEY_256)},
        {"cut ciphertext", sealed.substr(0, sealed.size() - 8), std::string(KEY_256)},
        {"shorter than the IV", "abc", std::string(KEY_256)},
        {"IV not Base64", "%%%%%%%%%%%%%%%%%%%%%%%%" + sealed.substr(24), std::string(KEY_256)},
    };
    for (const Case& c : cases) {
        const auto plain = bw::CryptoHelper::Decrypt(c.text, c.key);
        EXPECT_FALSE(plain) << c.name;
        EXPECT_FALSE(plain.error.empty()) << c.name;
    }
    EXPECT_FALSE(bw::CryptoHelper::Encrypt("x", "AAECAwQFBgcICQ=="));
    EXPECT_FALSE(bw::CryptoHelper::Encrypt("x", ""));
}

} // namespace
