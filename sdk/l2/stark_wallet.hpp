#pragma once

#include "sdk/l2/stark_key_pair.hpp"

#include <string>
#include <utility>

namespace bw::L2Tools {

// A Stark key pair as Immutable X sees it.
class StarkWallet {
public:
    StarkWallet(std::string privateKey, std::string publicKey, StarkKeyPair keyPair)
        : _privateKey(std::move(privateKey)), _publicKey(std::move(publicKey)), _keyPair(keyPair) {}

    // 64 lowercase hexadecimal digits, no prefix.
    const std::string& PrivateKey() const { return _privateKey; }
    // "0x" + 64 lowercase hexadecimal digits: the x coordinate of the public point.
    const std::string& PublicKey() const { return _publicKey; }
    const StarkKeyPair& KeyPair() const { return _keyPair; }

private:
    std::string _privateKey;
    std::string _publicKey;
    StarkKeyPair _keyPair;
};

} // namespace bw::L2Tools
