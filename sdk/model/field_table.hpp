#pragma once

#include "sdk/model/date_time.hpp"
#include "sdk/model/decimal.hpp"
#include "sdk/model/record_string.hpp"
#include "sdk/model/ref.hpp"

#include <array>
#include <cstdint>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

// Every record describes its members once, in one ordered table (see Field); JSON reading and writing, the
// text form, equality and hash are all derived from that table.
namespace bw {

// A list member that may be null.
template <class T>
using List = std::optional<std::pmr::vector<T>>;

namespace field {
// Left out of written JSON when it holds its type's default (null, 0, false, minimum date-time, no value).
constexpr unsigned OMIT_DEFAULT = 1u << 0;
// Left out of written JSON when null or empty (strings only).
constexpr unsigned OMIT_EMPTY = 1u << 1;
// Must be present and not null, or the whole answer is undecodable.
constexpr unsigned REQUIRED = 1u << 2;
// Takes no part in the text form, equality or hash.
constexpr unsigned NOT_COMPARED = 1u << 3;
// An int32 carried as a JSON string holding a decimal integer.
constexpr unsigned INT_AS_STRING = 1u << 4;
} // namespace field

// One row of a record's table: the label of the text form, the JSON member name, the member and its rules.
template <class Owner, class Member>
struct Field {
    std::string_view label;
    std::string_view json;
    Member Owner::*member;
    unsigned flags = 0;

    constexpr bool Has(unsigned flag) const { return (flags & flag) != 0; }
};

template <class Owner, class Member>
Field(std::string_view, std::string_view, Member Owner::*, unsigned) -> Field<Owner, Member>;
template <class Owner, class Member>
Field(std::string_view, std::string_view, Member Owner::*) -> Field<Owner, Member>;

// How a record takes part in the conventions besides JSON.
enum class RecordForm {
    // Text form, equality and hash derived from the table.
    Full,
    // JSON only; the text form is the record name, and there is no value equality or hash.
    JsonOnly,
};

// A record: `static constexpr std::string_view NAME`, `static constexpr RecordForm FORM` and
// `static constexpr auto Fields()` returning a tuple of Field rows in written order.
template <class T>
concept Record = requires {
    { T::NAME } -> std::convertible_to<std::string_view>;
    T::FORM;
    T::Fields();
};

template <class T>
concept FullRecord = Record<T> && T::FORM == RecordForm::Full;

// The members of an enum: the value, the member name of the text form and the wire string.
template <class E>
struct EnumMember {
    E value;
    std::string_view name;
    std::string_view wire;
};

// Specialised per enum: `static constexpr std::array MEMBERS` and `static constexpr bool WRITE_AS_STRING`.
template <class E>
struct EnumInfo;

template <class E>
concept WireEnum = requires {
    EnumInfo<E>::MEMBERS;
    EnumInfo<E>::WRITE_AS_STRING;
};

} // namespace bw
