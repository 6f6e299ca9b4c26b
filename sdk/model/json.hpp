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

// Decodes one record into `out` (reset first). Absent members and nulls keep the defaults; unknown members
// are ignored.
template <Record T>
JsonResult FromJson(std::string_view json, T& out);

// Decodes a JSON array of records.
template <Record T>
JsonResult FromJson(std::string_view json, std::vector<T>& out);

// Decodes a JSON array of records into one arena (see RecordList); the fast way for large answers.
template <Record T>
JsonResult FromJson(std::string_view json, RecordList<T>& out);

// Writes the record with the writing rules: members in table order, marked defaults left out, nulls as null.
template <Record T>
std::string ToJson(const T& record, JsonStyle style = JsonStyle::Indented);

template <Record T>
std::string ToJson(const std::vector<T>& records, JsonStyle style = JsonStyle::Indented);

} // namespace bw
