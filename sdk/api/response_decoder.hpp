#pragma once

#include "sdk/model/json.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// What a request's callback receives for an answer of type T: the value, or none on failure (false for a
// boolean).
template <class T>
struct ResponseTraits {
    using Value = std::optional<T>;
};
template <>
struct ResponseTraits<bool> {
    using Value = bool;
};
template <class T>
using ResponseValue = typename ResponseTraits<T>::Value;

// Decodes the JSON text of an answer into `out`; an error text on failure.
std::string DecodeResponse(std::string_view body, bool& out);
// The raw answer text, for answers that no record describes.
std::string DecodeResponse(std::string_view body, std::optional<std::string>& out);

// Records, arrays of records and record lists, through their field tables. The body is taken as the
// transport's string, whose spare capacity lets the reader parse it where it is.
template <class T>
requires requires(const std::string& json, T& value) {
    FromJson(json, value);
}
std::string DecodeResponse(const std::string& body, std::optional<T>& out) {
    T value;
    JsonResult result = FromJson(body, value);
    if (result) {
        out = std::move(value);
    }
    return result.error;
}

// The short name of an answer type, as the decode warning writes it.
template <class T>
struct ResponseTypeName;
template <>
struct ResponseTypeName<bool> {
    static std::string Get() { return "Boolean"; }
};
template <>
struct ResponseTypeName<std::string> {
    static std::string Get() { return "String"; }
};
template <Record T>
struct ResponseTypeName<T> {
    static std::string Get() { return std::string(T::NAME); }
};
template <Record T>
struct ResponseTypeName<std::vector<T>> {
    static std::string Get() { return std::string(T::NAME) + "[]"; }
};
template <Record T>
struct ResponseTypeName<RecordList<T>> {
    static std::string Get() { return std::string(T::NAME) + "[]"; }
};

} // namespace bw
