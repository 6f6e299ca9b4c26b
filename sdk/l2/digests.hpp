#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace bw::L2Tools {

using Digest32 = std::array<std::uint8_t, 32>;
using Digest64 = std::array<std::uint8_t, 64>;

// The hash functions of the layer-2 code, over Crypto++.
struct Digests {
    static Digest32 Sha256(std::span<const std::uint8_t> data);
    static Digest32 Sha256(std::string_view text);
    // The original Keccak padding of Ethereum, not the standardised SHA3-256.
    static Digest32 Keccak256(std::span<const std::uint8_t> data);
    static Digest32 Keccak256(std::string_view text);
    static Digest64 HmacSha512(std::span<const std::uint8_t> key, std::span<const std::uint8_t> data);
};

std::span<const std::uint8_t> AsBytes(std::string_view text);

} // namespace bw::L2Tools
