#pragma once

#include "localbackend/api_error.hpp"
#include "localbackend/api_request.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/records.hpp"

#include <string>
#include <vector>

namespace bw {

template <Record T>
std::string WireJson(const T& record) {
    return ToJson(record, JsonStyle::Compact);
}

template <Record T>
std::string WireJson(const std::vector<T>& records) {
    return ToJson(records, JsonStyle::Compact);
}

// The request body as a record; a body that does not decode is refused with 400.
template <Record T>
T ReadBody(const ApiRequest& request) {
    T record{};
    if (const auto result = FromJson(request.Http().body, record); !result) {
        throw ApiError::BadRequest("body does not decode: " + result.error);
    }
    return record;
}

} // namespace bw
