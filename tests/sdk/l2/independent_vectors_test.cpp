/*
 * Compares key derivation, key grinding, signing, address recovery and address checksums with
 * results stored in a JSON file. The tests share one parsed copy of that file, and each walks its
 * own list, feeding the stored inputs to the code and comparing the outputs. The derivation test
 * follows the whole path from an Ethereum key to a Stark wallet and checks the steps on the way,
 * so a mismatch shows at which step the results part.
 */
#include "sdk/l2/bip32_key.hpp"
#include "sdk/l2/hex_text.hpp"
#include "sdk/l2/registration.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

// Results of the JavaScript libraries of the StarkEx and Ethereum ecosystems, written by tools/l2-vectors.
namespace bw::L2Tools {
namespace {

const nlohmann::json& Vectors() {
    // Parsed once, on the first call. Input that cannot be read makes the parse throw instead of
    // yielding an empty document. The returned object is const, so indexing cannot add a missing
    // key: the names used by the tests must exist in the file.
    static const nlohmann::json s_vectors = [] {
        std::ifstream file(BW_TEST_DATA_DIR "/data/independent_vectors.json");
        return nlohmann::json::parse(file);
    }();
    return s_vectors;
}

TEST(IndependentVectors, DerivationFromEthereumKey) {
    // A loop over an empty list would pass without checking anything.
    ASSERT_FALSE(Vectors()["derivations"].empty());
    int reground = 0;
    for (const auto& d : Vectors()["derivations"]) {
        SCOPED_TRACE(d["address"].get<std::string>());
        const EthSigner signer = Registration::CreateEthSigner(d["ethPrivateKey"].get<std::string>());
        EXPECT_EQ(signer.Address(), d["address"]);
        EXPECT_EQ(signer.CompressedPublicKey(), d["publicKeyCompressed"]);
        // The path takes the lowercase address, not the checksummed one, since it is derived from
        // the address text.
        const std::string path =
            Registration::GetAccountPath("starkex", "immutablex", d["addressLower"].get<std::string>(), "1");
        EXPECT_EQ(path, d["accountPath"]);

        const EthSignature personal = signer.SignPersonalMessage(Registration::DEFAULT_SIGNATURE_MESSAGE);
        EXPECT_EQ("0x" + HexText::Encode(personal), d["personalSignature"]);
        // The seed is bytes 32 to 63 of the signature, its s half. The signature must therefore be
        // reproducible: another valid signature of the same message would lead to a different
        // child key.
        const Bip32Key child = Bip32Key::FromSeed(std::span(personal).subspan(32, 32)).DerivePath(path);
        EXPECT_EQ(HexText::Encode(child.PrivateKey()), d["bip32ChildKey"]);

        // Repeats the steps above in a single call, and adds the grinding that turns the child key
        // into a Stark key.
        const StarkWallet wallet = Registration::GenerateStarkWallet(signer);
        EXPECT_EQ(wallet.PrivateKey(), d["starkPrivateKey"]);
        EXPECT_EQ(wallet.PublicKey(), d["starkPublicKey"]);
        reground += d["rehashes"].get<int>() > 0 ? 1 : 0;
    }
    EXPECT_GT(reground, 0) << "the data should hold a key that needed grinding";
}

TEST(IndependentVectors, GrindKey) {
    const CryptoPP::Integer order = StarkCurve::Instance().Order();
    for (const auto& g : Vectors()["grinds"]) {
        SCOPED_TRACE(g["seed"].get<std::string>());
        // The order goes in with the seed because the ground key has to suit that curve.
        EXPECT_EQ(Registration::GrindKey(HexText::ToInteger(g["seed"].get<std::string>()), order), g["key"]);
    }
}

TEST(IndependentVectors, StarkSignaturesVerifyAndMatch) {
    bool textbookNonceCase = false;
    for (const auto& v : Vectors()["starkSignatures"]) {
        SCOPED_TRACE(v["msgHash"].get<std::string>());
        const StarkWallet wallet = Registration::CreateStarkSigner(v["privateKey"].get<std::string>());
        const std::string signature =
            Registration::GetStarkSignature(v["msgHash"].get<std::string>(), wallet);
        // Comparing the exact text works only because the nonce is derived from key and message
        // hash, not drawn at random. Verification then checks the signature against the public key
        // alone.
        EXPECT_EQ(signature, v["signature"]);
        EXPECT_TRUE(Registration::VerifyStarkSignature(v["msgHash"].get<std::string>(), signature,
                                                       wallet.PublicKey()));
        // Once a vector has set the flag it stays set, so one such case in the list is enough.
        textbookNonceCase = textbookNonceCase || v["firstNonceByteZero"].get<bool>();
    }
    EXPECT_TRUE(textbookNonceCase) << "the data should hold a nonce whose first HMAC byte is zero";
}

TEST(IndependentVectors, EthereumSignaturesAndRecovery) {
    for (const auto& v : Vectors()["ethSignatures"]) {
        SCOPED_TRACE(v["message"].get<std::string>());
        const EthSigner signer = Registration::CreateEthSigner(v["ethPrivateKey"].get<std::string>());
        const std::string message = v["message"];
        EXPECT_EQ(Registration::SignRaw(message, signer), v["signRaw"]);
        // Both signature texts, the one from SignRaw and the personal one, must lead back to the
        // same address.
        EXPECT_EQ(Registration::RecoverEthSignerAddress(message, v["signRaw"].get<std::string>()),
                  v["address"]);
        EXPECT_EQ(Registration::RecoverEthSignerAddress(message, v["personalSignature"].get<std::string>()),
                  v["address"]);
        // Recovery from a changed message still yields some address, just not the signer's, so the
        // test compares addresses and expects no exception.
        EXPECT_NE(Registration::RecoverEthSignerAddress(message + ".", v["signRaw"].get<std::string>()),
                  v["address"]);
    }
}

TEST(IndependentVectors, ChecksumAddresses) {
    for (const auto& v : Vectors()["checksums"]) {
        const std::string address = v["address"];
        SCOPED_TRACE(address);
        EXPECT_EQ(Registration::ConvertToChecksumAddress(address), v["eip55"]);
        // With a chain id the casing is computed from different input, so one address has three
        // expected spellings.
        EXPECT_EQ(Registration::ConvertToChecksumAddress(address, CryptoPP::Integer(30L)), v["chainId30"]);
        EXPECT_EQ(Registration::ConvertToChecksumAddress(address, CryptoPP::Integer(31L)), v["chainId31"]);
    }
}

} // namespace
} // namespace bw::L2Tools
