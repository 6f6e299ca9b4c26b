#pragma once

#include <string>

namespace platform_sdk {

// An identifier nobody can guess: 128 bits from the operating system as 32 lower-case hexadecimal digits.
std::string RandomHexId();

} // namespace platform_sdk
