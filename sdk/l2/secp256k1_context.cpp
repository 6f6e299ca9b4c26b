#include "sdk/l2/secp256k1_context.hpp"

#include <array>
#include <cryptopp/osrng.h>

namespace bw::L2Tools {

namespace {

secp256k1_context* CreateContext() {
    secp256k1_context* context = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    // Blinding against side channels; the results do not depend on it.
    std::array<unsigned char, 32> blinding{};
    CryptoPP::AutoSeededRandomPool random;
    random.GenerateBlock(blinding.data(), blinding.size());
    [[maybe_unused]] const int randomized = secp256k1_context_randomize(context, blinding.data());
    return context;
}

} // namespace

const secp256k1_context* Secp256k1Context() {
    static secp256k1_context* const s_context = CreateContext();
    return s_context;
}

} // namespace bw::L2Tools
