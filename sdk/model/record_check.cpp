/*
 * Finds a record type by its run-time name, decodes a text into it and encodes it again, by
 * walking the compile-time list ModelRecords.
 */
#include "sdk/model/record_check.hpp"

#include "sdk/model/json.hpp"
#include "sdk/model/record_form.hpp"
#include "sdk/model/records.hpp"

namespace bw {
namespace {

template <Record T>
RecordCheck Check(std::string_view json) {
    T record;
    const JsonResult result = FromJson(json, record);
    if (!result) {
        return {false, {}, {}, result.error};
    }
    return {true, ToJson(record, JsonStyle::Compact), ToString(record), {}};
}

template <Record... T>
std::optional<RecordCheck> Dispatch(TypeList<T...>, std::string_view name, std::string_view json) {
    // Stays empty when no name matches. The "true" after the comma ends the search at the matching
    // name even if decoding failed, so that error still reaches the caller.
    std::optional<RecordCheck> check;
    (void)((name == T::NAME && (check = Check<T>(json), true)) || ...);
    return check;
}

template <Record... T>
std::vector<std::string_view> Names(TypeList<T...>) {
    return {T::NAME...};
}

} // namespace

std::optional<RecordCheck> CheckRecordJson(std::string_view recordName, std::string_view json) {
    return Dispatch(ModelRecords{}, recordName, json);
}

std::vector<std::string_view> ModelRecordNames() {
    return Names(ModelRecords{});
}

} // namespace bw
