/*
 * Draws bytes from FillSecureRandom into a block that Crypto++ wipes when it is freed, then
 * encodes them as text through a Crypto++ pipeline.
 */
#include "localbackend/random_text.hpp"

#include "sdk/competition/secure_random.hpp"

#include <cryptopp/base64.h>
#include <cryptopp/filters.h>
#include <cryptopp/hex.h>
#include <cryptopp/secblock.h>

namespace bw {

namespace {

CryptoPP::SecByteBlock RandomBytes(std::size_t byteCount) {
    CryptoPP::SecByteBlock bytes(byteCount);
    FillSecureRandom(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

std::string RandomHex(std::size_t byteCount) {
    const auto bytes = RandomBytes(byteCount);
    std::string text;
    // With true the source pumps everything in its constructor, so text is complete on the next
    // line. The source owns and deletes the encoder and sink.
    CryptoPP::StringSource(bytes, bytes.size(), true,
                           new CryptoPP::HexEncoder(new CryptoPP::StringSink(text), false));
    return text;
}

std::string RandomBase64(std::size_t byteCount) {
    const auto bytes = RandomBytes(byteCount);
    std::string text;
    // False leaves out line breaks; 32 bytes give 44 characters, padding included.
    CryptoPP::StringSource(bytes, bytes.size(), true,
                           new CryptoPP::Base64Encoder(new CryptoPP::StringSink(text), false));
    return text;
}

} // namespace bw
