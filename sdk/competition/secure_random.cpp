#include "sdk/competition/secure_random.hpp"

#include <cryptopp/osrng.h>

namespace bw {

void FillSecureRandom(void* bytes, std::size_t count) {
    // Crypto++ generators are not safe to share between threads; one per thread needs no lock.
    thread_local CryptoPP::AutoSeededRandomPool generator;
    generator.GenerateBlock(static_cast<CryptoPP::byte*>(bytes), count);
}

} // namespace bw
