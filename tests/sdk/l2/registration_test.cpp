/*
 * Checks the key, hash, path and signature helpers of Registration, and the hexadecimal
 * conversions beside them, through direct calls without a server or an engine world. Fixed inputs
 * are compared with literal results, while signatures are proved by feeding them back through
 * address recovery or Stark verification. Failures go through ThrownMessage and are mostly
 * compared as whole texts, so rewording an error in the library breaks these tests. Stark keys of
 * small value pass through StarkKey first, because key creation refuses a key that is not written
 * with 64 digits.
 */
#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/registration.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace bw::L2Tools {
namespace {

// The account example of the web3.js documentation, with its published address.
constexpr std::string_view ETH_KEY = "4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

// A Stark private key of a small value, written the way keys are: 64 digits.
std::string StarkKey(std::string_view digits) {
    return HexText::PadLeft(digits, 64);
}

// Turns a failure into its text, so one EXPECT_EQ covers both that the call fails and why. A call
// that returns gives "no failure", which then shows up in the mismatch; a thrown object that is
// not a std::exception escapes to the test framework.
std::string ThrownMessage(const auto& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no failure";
}

TEST(HexText, OddLengthDecodesWithLeadingZeroAndBadDigitsFail) {
    // With three digits the first one stands alone as the low half of a byte: "abc" is read as 0a
    // bc, not as ab c0.
    EXPECT_EQ(HexText::Decode("abc"), (std::vector<std::uint8_t>{0x0a, 0xbc}));
    EXPECT_EQ(HexText::Decode("ABCD"), (std::vector<std::uint8_t>{0xab, 0xcd}));
    EXPECT_TRUE(HexText::Decode("").empty());
    // Decode takes bare digits: the "0x" prefix is refused like a space or a sign, so callers have
    // to remove it first.
    for (const char* bad : {"0x12", "12 34", "g0", "-1"}) {
        EXPECT_EQ(ThrownMessage([&] { HexText::Decode(bad); }), "Invalid hexadecimal text") << bad;
    }
    // Empty text decodes to no bytes, yet as a number it is an error instead of a silent zero.
    EXPECT_EQ(ThrownMessage([] { HexText::ToInteger(""); }), "Invalid hexadecimal text: no digits");
    EXPECT_EQ(HexText::FromInteger(CryptoPP::Integer::Zero()), "0");
    EXPECT_EQ(HexText::FromInteger(CryptoPP::Integer(0x1abL), 6), "0001ab");
}

TEST(Registration, HexPrefixes) {
    // One prefix is removed per call, so a doubled prefix leaves "0x12" behind.
    EXPECT_EQ(Registration::RemoveHexPrefix("0x0x12"), "0x12");
    EXPECT_EQ(Registration::RemoveHexPrefix("12"), "12");
    EXPECT_EQ(Registration::AddHexPrefix("12"), "0x12");
}

TEST(Registration, GetIntFromBitsCountsFromTheEnd) {
    // The offsets count bits back from the end of the number, and without a second offset the
    // range runs to the end. "f0" is 11110000: the last four bits give 0, and the range from -8 to
    // -4 gives 1111, which is 15.
    EXPECT_EQ(Registration::GetIntFromBits("f0", -4), 0);
    EXPECT_EQ(Registration::GetIntFromBits("f0", -8, -4), 15);
    // The last twelve bits of 0123 are 0001 0010 0011; leaving out the final four gives 0001 0010,
    // which is 0x12.
    EXPECT_EQ(Registration::GetIntFromBits("0123", -12, -4), 0x12);
    // 31 bits is the widest range whose value is sure to fit a signed 32-bit int, so asking for 32
    // bits throws.
    EXPECT_EQ(Registration::GetIntFromBits("ffffffff", -31), 0x7fffffff);
    EXPECT_THROW(Registration::GetIntFromBits("ffffffffff", -32), std::invalid_argument);
}

TEST(Registration, AccountPathHasSixLevelsAndIgnoresAddressCase) {
    const std::string lower = "0xa4864d977b944315389d1765ffa7e66f74ee8cd7";
    const std::string path = Registration::GetAccountPath("starkex", "immutablex", lower, "1");
    // The layer and application levels are fixed by their names.
    EXPECT_TRUE(path.starts_with("m/2645'/579218131'/211006541'/")) << path;
    EXPECT_TRUE(path.ends_with("'/1")) << path;
    // Six slashes and five apostrophes mean that the levels after "m" are hardened except for the
    // last one, the index.
    EXPECT_EQ(std::count(path.begin(), path.end(), '/'), 6);
    EXPECT_EQ(std::count(path.begin(), path.end(), '\''), 5);
    EXPECT_EQ(Registration::GetAccountPath("starkex", "immutablex",
                                           Registration::ConvertToChecksumAddress(lower), "1"),
              path);
    // The two address levels are taken from the low end of the address: e1 is its last 31 bits and
    // e2 the 31 bits before them. The "0x" is cut off because GetIntFromBits is given bare digits.
    const int e1 = Registration::GetIntFromBits(lower.substr(2), -31);
    const int e2 = Registration::GetIntFromBits(lower.substr(2), -62, -31);
    EXPECT_NE(path.find("/" + std::to_string(e1) + "'/" + std::to_string(e2) + "'/"), std::string::npos);
}

TEST(Registration, FixMsgHashLen) {
    const std::string digits63(63, 'a');
    // Leading zeros go first, then the length decides. Exactly 63 remaining digits get a zero
    // appended, which makes 64; the shorter results here, of 62, 3 and 1 digits, come back without
    // padding.
    const std::pair<std::string, std::string> cases[] = {
        {"0x" + digits63, digits63 + "0"},
        {"0x0" + digits63, digits63 + "0"},
        {"0x00" + std::string(62, 'b'), std::string(62, 'b')},
        {"000123", "123"},
        {"0x1", "1"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(Registration::FixMsgHashLen(input), expected) << input;
    }
    // The limit concerns digits left after the leading zeros: "0x1" followed by 63 digits has 64
    // of them and is refused, while "0x0" followed by the same 63 passes above.
    for (const std::string& tooLong : {"0x1" + digits63, "0x" + std::string(64, 'f'), std::string(70, '1')}) {
        EXPECT_EQ(ThrownMessage([&] { Registration::FixMsgHashLen(tooLong); }), "Invalid message length");
    }
    EXPECT_EQ(ThrownMessage([&] { Registration::FixMsgHashLen("0xzz"); }), "Invalid hexadecimal text");
    for (const char* empty : {"", "0x"}) {
        EXPECT_EQ(ThrownMessage([&] { Registration::FixMsgHashLen(empty); }),
                  "Invalid hexadecimal text: no digits")
            << empty;
    }
}

TEST(Registration, RecoveryParameterAndSignatureLayout) {
    // Both conventions for the recovery value are accepted: 1b and 1c are 27 and 28, which map to
    // 0 and 1, and the plain values 00 and 01 map to themselves.
    const std::pair<std::string, std::string> recovery[] = {
        {"1b", "0"}, {"1c", "1"}, {"01", "1"}, {"00", "0"}};
    for (const auto& [v, expected] : recovery) {
        EXPECT_EQ(Registration::ImportRecoveryParam(v), expected) << v;
    }
    const std::string serialized = Registration::SerializeEthSignature({"abc", "1", "1"});
    // The first two parts are padded to 64 digits and the last to two, so the text has 2 + 64 + 64
    // + 2 = 132 characters whatever the values are.
    EXPECT_EQ(serialized, "0x" + std::string(61, '0') + "abc" + std::string(63, '0') + "1" + "01");
    EXPECT_EQ(serialized.size(), 132U);

    const std::string r(64, 'a');
    const std::string s(64, 'b');
    // The second argument is the number of digits in each of the two long parts. The trailing 1c
    // comes back already reduced to "1".
    const SignatureOptions parts = Registration::DeserializeSignature("0x" + r + s + "1c", 64);
    EXPECT_EQ(parts.R, r);
    EXPECT_EQ(parts.S, s);
    EXPECT_EQ(parts.V, "1");
    EXPECT_THROW(Registration::DeserializeSignature("0x" + r, 64), std::invalid_argument);
}

TEST(Registration, SignRawIsRecoverableWithVAsZeroOrOne) {
    const EthSigner signer = Registration::CreateEthSigner(ETH_KEY);
    const std::string signature = Registration::SignRaw("payload", signer);
    ASSERT_EQ(signature.size(), 132U);
    // The recovery digits start after the prefix and two parts of 64 digits: 2 + 128 = 130.
    const std::string v = signature.substr(130);
    EXPECT_TRUE(v == "00" || v == "01") << v;
    EXPECT_EQ(Registration::RecoverEthSignerAddress("payload", signature), signer.Address());
    // Cutting at 100 characters leaves 98 digits, so the text ends inside the second part and is
    // refused before an address can be returned.
    EXPECT_THROW(Registration::RecoverEthSignerAddress("payload", signature.substr(0, 100)),
                 std::invalid_argument);
}

TEST(Registration, PrivateKeyPrefixIsOptional) {
    const EthSigner plain = Registration::CreateEthSigner(ETH_KEY);
    const EthSigner prefixed = Registration::CreateEthSigner("0x" + std::string(ETH_KEY));
    EXPECT_EQ(plain.Address(), prefixed.Address());
    EXPECT_EQ(plain.Address(), "0x2c7536E3605D9C16a7a3D7b1898e529396a65c23");
    // The Stark wallet is derived from the Ethereum signer, so both spellings of the key must lead
    // to the same Stark key as well.
    EXPECT_EQ(Registration::GenerateStarkWallet(plain).PublicKey(),
              Registration::GenerateStarkWallet(prefixed).PublicKey());
    EXPECT_EQ(Registration::CreateStarkSigner("0x" + StarkKey("1")).PrivateKey(), StarkKey("1"));
}

TEST(Registration, InvalidKeysFail) {
    // Padding to 64 digits gives the order the length of a valid key, so below it is refused for
    // its value and not for its length.
    const std::string order = StarkKey(HexText::FromInteger(StarkCurve::Instance().Order()));
    // A key one digit short still reads as a number, but it is not the key that was meant.
    const struct {
        std::string ethKey;
        // Keys of wrong form get a reason after the colon. A key of 64 zeros has the right form
        // but an unusable value, and its message is the bare "Invalid private key".
        std::string message;
    } ethCases[] = {
        {"0x" + std::string(62, 'a') + "zz", "Invalid private key: not hexadecimal"},
        {std::string(ETH_KEY.substr(1)), "Invalid private key: 64 hexadecimal digits expected, 63 given"},
        {"0x" + std::string(ETH_KEY) + "1", "Invalid private key: 64 hexadecimal digits expected, 65 given"},
        {"", "Invalid private key: 64 hexadecimal digits expected, 0 given"},
        {std::string(64, '0'), "Invalid private key"},
    };
    for (const auto& [key, message] : ethCases) {
        EXPECT_EQ(ThrownMessage([&] { Registration::CreateEthSigner(key); }), message) << key;
    }
    // Usable Stark keys run from 1 to the order minus 1, so both zero and the order itself are
    // refused. The first two entries fail earlier, on their length.
    const std::pair<std::string, std::string> starkCases[] = {
        {order.substr(1), "Invalid Stark private key: 64 hexadecimal digits expected, 63 given"},
        {"1", "Invalid Stark private key: 64 hexadecimal digits expected, 1 given"},
        {StarkKey("0"), "Invalid Stark private key"},
        {order, "Invalid Stark private key"},
    };
    for (const auto& [key, message] : starkCases) {
        EXPECT_EQ(ThrownMessage([&] { Registration::CreateStarkSigner(key); }), message) << key;
    }
}

TEST(Registration, ChecksumRefusesWhatIsNotAnAddress) {
    const std::string address = "0xa4864d977b944315389d1765ffa7e66f74ee8cd7";
    EXPECT_EQ(Registration::ConvertToChecksumAddress(address.substr(2)),
              Registration::ConvertToChecksumAddress(address));
    // The 41 characters kept in the second case are "0x" and 39 digits: the count in the message
    // leaves the prefix out.
    const std::pair<std::string, std::string> cases[] = {
        {"0x" + std::string(40, 'z'), "Invalid address: not hexadecimal"},
        {address.substr(0, 41), "Invalid address: 40 hexadecimal digits expected, 39 given"},
        {"0x", "Invalid address: 40 hexadecimal digits expected, 0 given"},
    };
    for (const auto& [text, message] : cases) {
        EXPECT_EQ(ThrownMessage([&] { Registration::ConvertToChecksumAddress(text); }), message) << text;
    }
}

TEST(Registration, StarkPublicKeyIsPaddedToSixtyFourDigits) {
    // The generator's x coordinate has 63 significant digits.
    const StarkWallet wallet = Registration::CreateStarkSigner(StarkKey("1"));
    // Private key 1 times the generator is the generator itself, so the expected public key is
    // known without another implementation.
    EXPECT_EQ(wallet.PublicKey(), "0x0" + std::string(Registration::X));
}

TEST(Registration, GrindKeyWithoutRehashIsTheFirstHashModuloTheOrder) {
    const CryptoPP::Integer order = StarkCurve::Instance().Order();
    const CryptoPP::Integer seed(7L);
    const CryptoPP::Integer first = Registration::HashKeyWithIndex(std::string(63, '0') + "7", 0);
    // The comparison below is right only if the first hash is accepted. A hash close to the top of
    // the 256-bit range may be hashed again with the next index, so the test stops here instead of
    // comparing with the wrong round.
    ASSERT_LT(first, HexText::ToInteger("f" + std::string(63, '0')));
    EXPECT_EQ(Registration::GrindKey(seed, order), HexText::FromInteger(first % order));
}

TEST(Registration, StarkSignatureRejectsLongHashesAndTampering) {
    const StarkWallet wallet =
        Registration::CreateStarkSigner("03c1e9550e66958296d11b60f8e8e7a7ad990d07fa65d5f7652c4a6c87d4e3cc");
    EXPECT_EQ(ThrownMessage([&] { Registration::GetStarkSignature("0x" + std::string(64, '1'), wallet); }),
              "Invalid message length");

    const std::string hash = "0x" + std::string(62, '7');
    const std::string signature = Registration::GetStarkSignature(hash, wallet);
    // A Stark signature is the prefix and two parts of 64 digits, 2 + 128 = 130, without the
    // recovery digits that an Ethereum signature carries.
    ASSERT_EQ(signature.size(), 130U);
    EXPECT_TRUE(Registration::VerifyStarkSignature(hash, signature, wallet.PublicKey()));
    EXPECT_FALSE(
        Registration::VerifyStarkSignature("0x" + std::string(62, '6'), signature, wallet.PublicKey()));
    EXPECT_FALSE(Registration::VerifyStarkSignature(
        hash, signature, Registration::CreateStarkSigner(StarkKey("2")).PublicKey()));
    std::string tampered = signature;
    // Position 70 lies in the second part, which starts at 66. Choosing between '1' and '2'
    // guarantees that the digit really changes.
    tampered[70] = tampered[70] == '1' ? '2' : '1';
    EXPECT_FALSE(Registration::VerifyStarkSignature(hash, tampered, wallet.PublicKey()));
}

} // namespace
} // namespace bw::L2Tools
