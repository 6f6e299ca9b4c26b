/*
 * Builds an identifier digit by digit from std::random_device; 16 divides its range evenly, so no
 * digit is favoured.
 */
#include "platform/sdk/random_id.hpp"

#include <random>

namespace platform_sdk {

std::string RandomHexId() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device device;
    std::string id;
    for (int i = 0; i < 32; ++i) {
        id += HEX[device() % 16];
    }
    return id;
}

} // namespace platform_sdk
