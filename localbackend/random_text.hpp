#pragma once

#include <cstddef>
#include <string>

namespace bw {

// Fresh bytes from the operating system's cryptographic source, as lower-case hexadecimal text.
std::string RandomHex(std::size_t byteCount);
// Fresh random bytes as standard Base64 text (used for AES keys).
std::string RandomBase64(std::size_t byteCount);

} // namespace bw
