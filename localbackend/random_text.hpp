#pragma once

#include <cstddef>
#include <string>

namespace bw {

// Fresh bytes from a cryptographically secure generator (FillSecureRandom), as lower-case hexadecimal
// text.
std::string RandomHex(std::size_t byteCount);
// Fresh random bytes as standard Base64 text (used for AES keys).
std::string RandomBase64(std::size_t byteCount);

} // namespace bw
