#pragma once

#include <string>

namespace bw::L2Tools {

// The parts of an Ethereum signature: R and S as hexadecimal text, V (the recovery value) as decimal text.
struct SignatureOptions {
    std::string R;
    std::string S;
    std::string V;
};

} // namespace bw::L2Tools
