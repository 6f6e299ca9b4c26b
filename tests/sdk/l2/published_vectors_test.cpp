/*
 * Checks the cryptographic building blocks against published examples: BIP-32 key derivation,
 * EIP-55 address casing and RFC 6979 nonces. Inputs and expected results are written out as hex
 * text, so these tests need no data file. The BIP-32 vectors go through a shared helper that
 * derives a list of paths from one seed, and a separate test covers paths and seeds that must be
 * refused.
 */
#include "sdk/l2/bip32_key.hpp"
#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/registration.hpp"
#include "sdk/l2/rfc6979_nonce.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace bw::L2Tools {
namespace {

struct Bip32Case {
    std::string path;
    std::string privateKey;
    std::string chainCode;
};

void ExpectBip32Chain(const std::string& seed, const std::vector<Bip32Case>& cases) {
    const Bip32Key master = Bip32Key::FromSeed(HexText::Decode(seed));
    for (const Bip32Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Each path is derived from the master key, not from the previous row, so one wrong step
        // does not hide the result of rows on other paths. The path m alone must return the master
        // key itself.
        const Bip32Key key = master.DerivePath(c.path);
        EXPECT_EQ(HexText::Encode(key.PrivateKey()), c.privateKey);
        EXPECT_EQ(HexText::Encode(key.ChainCode()), c.chainCode);
    }
}

TEST(Bip32, TestVector1) {
    // A 16-byte seed. The apostrophe marks a hardened index, which has 2^31 added to it, so 0' and
    // 0 give unrelated keys; the chain mixes both kinds.
    ExpectBip32Chain(
        "000102030405060708090a0b0c0d0e0f",
        {{"m", "e8f32e723decf4051aefac8e2c93c9c5b214313817cdb01a1494b917c8436b35",
          "873dff81c02f525623fd1fe5167eac3a55a049de3d314bb42ee227ffed37d508"},
         {"m/0'", "edb2e14f9ee77d26dd93b4ecede8d16ed408ce149b6cd80b0715a2d911a0afea",
          "47fdacbd0f1097043b78c63c20c34ef4ed9a111d980047ad16282c7ae6236141"},
         {"m/0'/1", "3c6cb8d0f6a264c91ea8b5030fadaa8e538b020f0a387421a12de9319dc93368",
          "2a7857631386ba23dacac34180dd1983734e444fdbf774041578e9b6adb37c19"},
         {"m/0'/1/2'", "cbce0d719ecf7431d88e6a89fa1483e02e35092af60c042b1df2ff59fa424dca",
          "04466b9cc8e161e966409ca52986c584f07e9dc81f735db683c3ff6ec7b1503f"},
         {"m/0'/1/2'/2", "0f479245fb19a38a1954c5c7c0ebab2f9bdfd96a17563ef28a6a4b1a2a764ef4",
          "cfb71883f01676f587d023cc53a35bc7f88f724b1f8c2892ac1275ac822a3edd"},
         {"m/0'/1/2'/2/1000000000", "471b76e389e528d6de6d816857e012c5455051cad6660850e58372a6c3e6e7c8",
          "c783e67b921d2beb8f6b389cc646d7263b4145701dadd2161548a8b078e65e9e"}});
}

TEST(Bip32, TestVector2) {
    // The two literals join into one 64-byte seed. The index 2147483647' is the highest there is:
    // 2147483647 + 2^31 = 4294967295, the largest 32-bit value, so any signed arithmetic on the
    // index would show here.
    ExpectBip32Chain(
        "fffcf9f6f3f0edeae7e4e1dedbd8d5d2cfccc9c6c3c0bdbab7b4b1aeaba8a5a29f9c999693908d8a8784817e7b7875726f6c"
        "696663605d5a5754514e4b484542",
        {{"m", "4b03d6fc340455b363f51020ad3ecca4f0850280cf436c70c727923f6db46c3e",
          "60499f801b896d83179a4374aeb7822aaeaceaa0db1f85ee3e904c4defbd9689"},
         {"m/0", "abe74a98f6c7eabee0428f53798f0ab8aa1bd37873999041703c742f15ac7e1e",
          "f0909affaa7ee7abe5dd4e100598d4dc53cd709d5a5c2cac40e7412f232f7c9c"},
         {"m/0/2147483647'", "877c779ad9687164e9c2f4f0f4ff0340814392330693ce95a58fe18fd52e6e93",
          "be17a268474a6bb9c61e1d720cf6215e2a88c5406c4aee7b38547f585c9a37d9"},
         {"m/0/2147483647'/1", "704addf544a06e5ee4bea37098463c23613da32020d604506da8c0518e1da4b7",
          "f366f48f1ea9f2d1d3fe958c95ca84ea18e4c4ddb9366c336c927eb246fb38cb"},
         {"m/0/2147483647'/1/2147483646'", "f1c7c871a54a804afe328b4c83a1c33b8e5ff48f5087273f04efa83b247d6a2d",
          "637807030d55d01f9a0cb3a7839515d796bd07706386a6eddf06cc29a65a0e29"},
         {"m/0/2147483647'/1/2147483646'/2",
          "bb7d39bdb83ecf58f2fd82b6d918341cbef428661ef01ab97c28a4842125ac23",
          "9452b549be8cea3ecb7a84bec10dcfd94afe4d129ebfd3b3cb58eedf394ed271"}});
}

TEST(Bip32, RefusesMalformedPaths) {
    const Bip32Key master = Bip32Key::FromSeed(HexText::Decode("000102030405060708090a0b0c0d0e0f"));
    // In order: an empty path, a missing m, a trailing slash, an empty step, a step that is no
    // number, a doubled apostrophe, an index of 2^31, which would run into the hardened range, and
    // a negative index.
    for (const char* path : {"", "0'/1", "m/", "m//1", "m/x", "m/1''", "m/2147483648", "m/-1"}) {
        SCOPED_TRACE(path);
        EXPECT_THROW(master.DerivePath(path), std::invalid_argument);
    }
    // Eight bytes are too few: BIP-32 seeds have at least 16.
    EXPECT_THROW(Bip32Key::FromSeed(HexText::Decode("0001020304050607")), std::invalid_argument);
}

TEST(Eip55, PublishedExamplesAreReproducedFromAnyCase) {
    for (const std::string_view expected :
         {"0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
          "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
          "0x52908400098527886E0F7030069857D2E4169EE7", "0x8617E340B3D01FA5F11F306F4090FD50E238070D",
          "0xde709f2102306220921060314715629080e2fb77", "0x27b1fdb04752bbc536007a920d24acb045561c26"}) {
        // Uppercasing the whole text also turns the prefix into 0X, so that spelling has to be
        // accepted as well.
        std::string upper(expected);
        for (char& c : upper) {
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        // The output depends on the hex digits alone: checksummed, uppercase and unprefixed input
        // give the same text, and a missing 0x is added.
        EXPECT_EQ(Registration::ConvertToChecksumAddress(expected), expected);
        EXPECT_EQ(Registration::ConvertToChecksumAddress(upper), expected);
        EXPECT_EQ(Registration::ConvertToChecksumAddress(expected.substr(2)), expected);
    }
}

// RFC 6979 A.2.5: the P-256 key with SHA-256, whose nonces are published for two messages.
TEST(Rfc6979, P256Sha256Nonces) {
    // This order has 256 bits, as wide as a SHA-256 output, so nothing has to be cut off here.
    const CryptoPP::Integer order =
        HexText::ToInteger("ffffffff00000000ffffffffffffffffbce6faada7179e84f3b9cac2fc632551");
    const CryptoPP::Integer privateKey =
        HexText::ToInteger("c9afa9d845ba75166b5c215767b1d6934e50c3db36e89b127b8a622b120f6721");
    const std::pair<std::string, std::string> cases[] = {
        {"sample", "a6e3c57dd01abe90086538398355dd4c3b17aa873382b0f24d6129493d8aad60"},
        {"test", "d16b6ae827f17175e040871a1c7ec3500192c4c92677336ec2537acaee0008e0"}};
    for (const auto& [message, nonce] : cases) {
        SCOPED_TRACE(message);
        // The generator takes the digest, not the message, and a new one is needed for each
        // message. Only its first candidate is compared.
        Rfc6979Nonce nonces(order, privateKey, Digests::Sha256(message));
        // Padding to 64 digits keeps a nonce with leading zeros comparable to the published text.
        EXPECT_EQ(HexText::FromInteger(nonces.Next(), 64), nonce);
    }
}

// With a 163-bit order the 256-bit HMAC output is cut to its leftmost bits: the case of RFC 6979 A.1.
TEST(Rfc6979, ShortOrderTakesLeftmostBits) {
    const CryptoPP::Integer order = HexText::ToInteger("04000000000000000000020108a2e0cc0d99f8a5ef");
    const CryptoPP::Integer privateKey = HexText::ToInteger("00d95faa3d786f509c9b1539a2ff43aa2b5f570f8a");
    // The digest is given directly. It is 256 - 163 = 93 bits longer than the order, and those
    // lowest 93 bits must be dropped; reducing the full number modulo the order instead would give
    // another nonce.
    const std::vector<std::uint8_t> hash =
        HexText::Decode("af2bdbe1aa9b6ec1e2ade1d694f41fc71a831d0268e9891562113d8a62add1bf");
    Rfc6979Nonce nonces(order, privateKey, hash);
    // No width is given, so the expected text has no leading zero: 41 digits, which is what 163
    // bits need.
    EXPECT_EQ(HexText::FromInteger(nonces.Next()), "23af4074c90a02b3fe61d286d5c87f425e6bdd81b");
}

} // namespace
} // namespace bw::L2Tools
