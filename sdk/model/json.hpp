#pragma once

#include "sdk/model/record_list.hpp"

#include <string>
#include <string_view>
#include <vector>

// JSON of the records, derived from their field tables. Decoding never throws: a failure gives the member
// path and the reason, for example `[3].user.wallet: expected an object`.
namespace bw {

struct JsonResult {
    std::string error;
    explicit operator bool() const noexcept { return error.empty(); }
};

enum class JsonStyle { Compact, Indented };

// The text to decode. The reader loads whole blocks and may read up to JSON_PADDING bytes past the end: text
// in a std::string with that much spare capacity is read where it is, any other text is copied first.
inline constexpr std::size_t JSON_PADDING = 64;
struct JsonText {
    JsonText(std::string_view text) : text(text), capacity(text.size()) {}
    JsonText(const char* text) : JsonText(std::string_view(text)) {}
    JsonText(const std::string& text) : text(text), capacity(text.capacity()) {}

    bool Padded() const { return capacity - text.size() >= JSON_PADDING; }

    std::string_view text;
    std::size_t capacity;
};

// Decodes one record into `out` (reset first). Absent members and nulls keep the defaults; unknown members
// are ignored.
template <Record T>
JsonResult FromJson(JsonText json, T& out);

// Decodes a JSON array of records.
template <Record T>
JsonResult FromJson(JsonText json, std::vector<T>& out);

// Decodes a JSON array of records into one arena (see RecordList); the fast way for large answers.
template <Record T>
JsonResult FromJson(JsonText json, RecordList<T>& out);

// Writes the record with the writing rules: members in table order, marked defaults left out, nulls as null.
template <Record T>
std::string ToJson(const T& record, JsonStyle style = JsonStyle::Indented);

template <Record T>
std::string ToJson(const std::vector<T>& records, JsonStyle style = JsonStyle::Indented);

} // namespace bw
