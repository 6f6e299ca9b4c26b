/*
 * Converts text to and from percent-encoding one byte at a time, without shared state. FormEncoded
 * builds on PercentEncoded, and PercentDecoded reverses it while also reading "+" as a space.
 */
#include "platform/sdk/form_encoding.hpp"

#include <cctype>

namespace platform_sdk {

std::string PercentEncoded(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        // A negative char would be undefined for isalnum and give a wrong index into HEX. The byte
        // 0xC3 becomes "%C3".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += HEX[byte >> 4];
            encoded += HEX[byte & 0x0F];
        }
    }
    return encoded;
}

std::string PercentDecoded(std::string_view text) {
    const auto digit = [](char c) -> int {
        if (std::isxdigit(static_cast<unsigned char>(c)) == 0) {
            return -1;
        }
        return std::isdigit(static_cast<unsigned char>(c)) != 0
                   ? c - '0'
                   : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    };
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            // A real plus sign survives the round trip because PercentEncoded writes it as "%2B".
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && digit(text[i + 1]) >= 0 &&
                   digit(text[i + 2]) >= 0) {
            // "%41" gives 4 * 16 + 1 = 65, "A"; the loop's own step then passes the "%". A cut-off
            // "%4" at the end stays as it is.
            decoded += static_cast<char>(digit(text[i + 1]) * 16 + digit(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

std::string FormEncoded(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string form;
    for (const auto& [name, value] : fields) {
        // Even an empty name and value leave "=", so an empty form means the first field.
        if (!form.empty()) {
            form += '&';
        }
        form += PercentEncoded(name) + "=" + PercentEncoded(value);
    }
    return form;
}

} // namespace platform_sdk
