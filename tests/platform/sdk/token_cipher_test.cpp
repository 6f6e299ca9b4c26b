#include "platform/sdk/token_cipher.hpp"

#include <gtest/gtest.h>

namespace platform_sdk {
namespace {

constexpr const char* JWT = "eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhbGljZSJ9.c2lnbmF0dXJl";

CryptoPP::SecByteBlock KeyOf(CryptoPP::byte fill) {
    CryptoPP::SecByteBlock key(TokenCipher::KEY_SIZE);
    std::fill(key.begin(), key.end(), fill);
    return key;
}

class TokenCipherTest : public ::testing::Test {
protected:
    TokenCipher cipher{KeyOf(0x11)};
};

TEST_F(TokenCipherTest, OpensWhatItSealed) {
    for (const std::string& plain :
         {std::string(), std::string(JWT), std::string("é\0x", 4), std::string(5000, 'a')}) {
        const std::string sealed = cipher.Seal(plain);
        EXPECT_TRUE(sealed.starts_with(TokenCipher::VERSION));
        EXPECT_EQ(sealed.find(JWT), std::string::npos);
        EXPECT_EQ(cipher.Open(sealed), plain);
    }
}

TEST_F(TokenCipherTest, EverySealOfOneTextDiffers) {
    const std::string first = cipher.Seal(JWT);
    const std::string second = cipher.Seal(JWT);
    EXPECT_NE(first, second);
    EXPECT_EQ(cipher.Open(second), JWT);
}

TEST_F(TokenCipherTest, RefusesWhatThisKeyDidNotSeal) {
    const std::string sealed = cipher.Seal(JWT);
    const std::string body = sealed.substr(TokenCipher::VERSION.size());
    std::string altered = sealed;
    altered[TokenCipher::VERSION.size() + 20] = altered[TokenCipher::VERSION.size() + 20] == 'A' ? 'B' : 'A';
    std::string otherVersion = sealed;
    otherVersion[1] = '2';
    const struct {
        const char* why;
        std::string text;
    } cases[] = {
        {"sealed under another key", TokenCipher(KeyOf(0x22)).Seal(JWT)},
        {"a token stored in the clear by an older build", JWT},
        {"empty", ""},
        {"the version alone", std::string(TokenCipher::VERSION)},
        {"without its version", body},
        {"another version", otherVersion},
        {"cut short", sealed.substr(0, sealed.size() - 4)},
        {"cut to less than nonce and tag", sealed.substr(0, TokenCipher::VERSION.size() + 24)},
        {"one character altered", altered},
        {"not Base64", std::string(TokenCipher::VERSION) + "not*base64!" + body},
        {"a line break inside",
         std::string(TokenCipher::VERSION) + body.substr(0, 8) + "\n" + body.substr(8)},
        {"trailing text", sealed + "AAAA"},
    };
    for (const auto& refused : cases) {
        EXPECT_EQ(cipher.Open(refused.text), std::nullopt) << refused.why;
    }
}

TEST(TokenCipherKey, MadeKeysAreWholeAndDistinct) {
    const CryptoPP::SecByteBlock first = TokenCipher::MakeKey();
    const CryptoPP::SecByteBlock second = TokenCipher::MakeKey();
    EXPECT_EQ(first.size(), TokenCipher::KEY_SIZE);
    EXPECT_NE(first, second);
    EXPECT_THROW(TokenCipher(CryptoPP::SecByteBlock(16)), std::invalid_argument);
}

} // namespace
} // namespace platform_sdk
