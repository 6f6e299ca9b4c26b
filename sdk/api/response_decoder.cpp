/*
 * Decodes the two kinds of answer that need no field table, a JSON boolean and raw text. An empty
 * return means success.
 */
#include "sdk/api/response_decoder.hpp"

#include <simdjson.h>

namespace bw {

std::string DecodeResponse(std::string_view body, bool& out) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    if (auto error = parser.parse(body.data(), body.size()).get(root)) {
        return simdjson::error_message(error);
    }
    if (!root.is_bool()) {
        return "expected a JSON boolean";
    }
    // The unchecked read is valid only after the type test above.
    out = root.get_bool().value_unsafe();
    return {};
}

std::string DecodeResponse(std::string_view body, std::optional<std::string>& out) {
    out = std::string(body);
    return {};
}

} // namespace bw
