#pragma once

#include <string>

namespace bw {

// The raw HMAC-SHA-256 of `message` under `key`.
std::string HmacSha256(const std::string& key, const std::string& message);
// Whether two byte strings are equal, in a time that does not depend on where they differ.
bool SameBytes(const std::string& a, const std::string& b);

} // namespace bw
