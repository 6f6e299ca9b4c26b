/*
 * Walks a record's Fields() tuple with std::apply and a fold, and hands each member to the
 * record_form overload for its type, which prints, compares or hashes it. Nested records lead back
 * into ToString, operator== and GetHashCode, so whole trees are handled by recursion. Fields
 * flagged NOT_COMPARED are skipped in all three walks, so the hash never depends on something
 * equality ignores. Tuple order sets the order of the text and feeds the hash, so reordering a
 * table changes both.
 */
#pragma once

#include "sdk/model/enums.hpp"

#include <functional>
#include <type_traits>

// The text form, equality and hash of the records, derived from their field tables.
namespace bw {

template <Record T>
std::string ToString(const T& record);
template <FullRecord T>
std::int32_t GetHashCode(const T& record);

namespace record_form {

template <class T>
struct IsList : std::false_type {};
template <class T>
struct IsList<List<T>> : std::true_type {
    using Item = T;
};

inline void AppendValue(std::string& out, std::int32_t value) {
    out += std::to_string(value);
}
inline void AppendValue(std::string& out, bool value) {
    out += value ? "true" : "false";
}
inline void AppendValue(std::string& out, const String& value) {
    if (value) {
        out += *value;
    }
}
inline void AppendValue(std::string& out, const DateTime& value) {
    out += value.ToIso();
}
inline void AppendValue(std::string& out, const Decimal& value) {
    out += value.ToString();
}
// A value without a member (read from an integer outside the table) shows its number.
template <WireEnum E>
void AppendValue(std::string& out, E value) {
    const std::string_view name = MemberName(value);
    out += name.empty() ? std::to_string(int(value)) : std::string(name);
}
template <class V>
void AppendValue(std::string& out, const std::optional<V>& value) {
    // A null appends nothing, so its line ends right after the label.
    if (value) {
        AppendValue(out, *value);
    }
}
template <Record R>
void AppendValue(std::string& out, const Ref<R>& value) {
    if (value) {
        out += ToString(*value);
    }
}
// A list shows its element type and never its items. A null list shows nothing, while an empty one
// still shows the type.
template <Record R>
void AppendValue(std::string& out, const List<R>& value) {
    if (value) {
        out += "List<";
        out += R::NAME;
        out += '>';
    }
}

template <class V>
bool Equal(const V& a, const V& b) {
    return a == b;
}
// Two nulls are equal, a null and a value are not, and two values compare by content rather than
// by address.
template <Record R>
bool Equal(const Ref<R>& a, const Ref<R>& b) {
    return a && b ? *a == *b : a.HasValue() == b.HasValue();
}
template <Record R>
bool Equal(const List<R>& a, const List<R>& b) {
    if (!a || !b) {
        return a.has_value() == b.has_value();
    }
    // The four-iterator form also compares lengths, so a list never equals its own prefix.
    return std::equal(a->begin(), a->end(), b->begin(), b->end());
}

// The field hashes; strings use 32-bit FNV-1a, which is stable across runs.
inline std::uint32_t Hash(std::int32_t value) {
    return std::uint32_t(value);
}
inline std::uint32_t Hash(bool value) {
    return value ? 1u : 0u;
}
inline std::uint32_t Hash(const String& value) {
    std::uint32_t hash = 2166136261u;
    for (const char c : *value) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed.
        hash = (hash ^ std::uint8_t(c)) * 16777619u;
    }
    return hash;
}
inline std::uint32_t Hash(const DateTime& value) {
    // Folds the upper half into the lower: ticks of 0x100000002 give 2 ^ 1 = 3.
    return std::uint32_t(value.ticks) ^ std::uint32_t(std::uint64_t(value.ticks) >> 32);
}
inline std::uint32_t Hash(const Decimal& value) {
    // Values that normalize to the same units and scale hash alike, whatever scale they were
    // stored with.
    const Decimal normal = value.Normalized();
    std::uint32_t hash = normal.scale;
    for (int shift = 0; shift < 128; shift += 32) {
        hash ^= std::uint32_t(normal.units >> shift);
    }
    return hash;
}
template <WireEnum E>
std::uint32_t Hash(E value) {
    return std::uint32_t(value);
}
template <class V>
std::uint32_t Hash(const std::optional<V>& value) {
    return value ? Hash(*value) : 0u;
}
// Needs a value: GetHashCode asks TakesPartInHash first, so a null never gets here.
template <Record R>
std::uint32_t Hash(const Ref<R>& value) {
    return std::uint32_t(GetHashCode(*value));
}
// Lists hash by their length: cheap, and equal lists still hash alike.
template <Record R>
std::uint32_t Hash(const List<R>& value) {
    return std::uint32_t(value->size());
}

// Reference-typed members (strings, records, lists) count only when not null.
template <class V>
bool TakesPartInHash(const V&) {
    return true;
}
// An optional number or enum is left to the general overload above, so when empty it still counts,
// as 0.
template <class V>
requires(!WireEnum<V> && !std::is_arithmetic_v<V>) bool TakesPartInHash(const std::optional<V>& value) {
    return value.has_value();
}
inline bool TakesPartInHash(const String& value) {
    return value.has_value();
}
template <class R>
bool TakesPartInHash(const Ref<R>& value) {
    return value.HasValue();
}

} // namespace record_form

template <Record T>
std::string ToString(const T& record) {
    // A record's own ToString wins; after that, a record whose form is not Full gives just its
    // name.
    if constexpr (requires { record.ToString(); }) {
        return record.ToString();
    } else if constexpr (T::FORM != RecordForm::Full) {
        return std::string(T::NAME);
    } else {
        std::string out = "class ";
        out += T::NAME;
        out += " {\n";
        std::apply(
            [&](const auto&... fields) {
                (
                    [&] {
                        if (!fields.Has(field::NOT_COMPARED)) {
                            out += "  ";
                            out += fields.label;
                            out += ": ";
                            // A nested Full record brings its own closing newline and is not
                            // indented further, so a blank line follows it.
                            record_form::AppendValue(out, record.*fields.member);
                            out += '\n';
                        }
                    }(),
                    ...);
            },
            T::Fields());
        out += "}\n";
        return out;
    }
}

template <FullRecord T>
bool operator==(const T& a, const T& b) {
    return std::apply(
        [&](const auto&... fields) {
            return (
                (fields.Has(field::NOT_COMPARED) || record_form::Equal(a.*fields.member, b.*fields.member)) &&
                ...);
        },
        T::Fields());
}

template <FullRecord T>
std::int32_t GetHashCode(const T& record) {
    // Unsigned arithmetic wraps on overflow, where signed would be undefined. A lone false bool
    // gives 41 * 59 + 0 = 2419; a lone null string is skipped and leaves 41.
    std::uint32_t hash = 41;
    std::apply(
        [&](const auto&... fields) {
            (
                [&] {
                    const auto& value = record.*fields.member;
                    if (!fields.Has(field::NOT_COMPARED) && record_form::TakesPartInHash(value)) {
                        hash = hash * 59u + record_form::Hash(value);
                    }
                }(),
                ...);
        },
        T::Fields());
    return std::int32_t(hash);
}

} // namespace bw

template <bw::FullRecord T>
struct std::hash<T> {
    std::size_t operator()(const T& record) const {
        // Going through uint32_t keeps a negative code from being sign-extended: -1 becomes
        // 4294967295.
        return std::size_t(std::uint32_t(bw::GetHashCode(record)));
    }
};
