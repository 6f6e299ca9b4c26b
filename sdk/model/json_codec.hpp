#pragma once

// The JSON reader and writer behind json.hpp, driven by the field tables. Include this only from .cpp files
// that instantiate JSON for their own records (sdk/l2 does for its request bodies); everyone else uses
// json.hpp and never sees a JSON library.

#include "sdk/model/json.hpp"
#include "sdk/model/record_form.hpp"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <limits>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>
#include <span>

namespace bw {
namespace json_reader {

// The On-Demand reader: the structural index comes from the kernel chosen at run time for the CPU, and the
// records are filled straight from it without building a document tree first.
using Value = simdjson::ondemand::value;

// Records and lists are read by recursion, so their nesting is bounded to keep the stack safe; the backend's
// records nest a handful of levels.
inline constexpr int MAX_DEPTH = 64;

struct Context {
    // A decoded list's arena, which keeps everything the records hold; null for records on the heap.
    std::pmr::memory_resource* arena;
    std::string reason;
    // Set when the text itself turns out not to be JSON while it is being read.
    simdjson::error_code malformed = simdjson::SUCCESS;
    // Path segments, innermost first, gathered while a failure unwinds.
    std::vector<std::string> path;
    // The parser's depth at the root value, which counts as the first level.
    std::int32_t rootDepth = 0;

    std::pmr::memory_resource* Resource() const {
        return arena != nullptr ? arena : std::pmr::get_default_resource();
    }

    bool Fail(std::string why) {
        reason = std::move(why);
        return false;
    }
    // A wrong type is the record's fault and gets the reason; any other error means the text is broken.
    bool Fail(simdjson::error_code error, std::string why) {
        if (error != simdjson::INCORRECT_TYPE && error != simdjson::NUMBER_OUT_OF_RANGE) {
            malformed = error;
        }
        return Fail(std::move(why));
    }
    std::string Describe() const {
        if (malformed != simdjson::SUCCESS) {
            return std::string("malformed JSON: ") + simdjson::error_message(malformed);
        }
        std::string text;
        for (auto it = path.rbegin(); it != path.rend(); ++it) {
            text += *it;
        }
        if (!text.empty() && text.front() == '.') {
            text.erase(0, 1);
        }
        return text.empty() ? reason : text + ": " + reason;
    }
};

inline bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

// A member name as a key's raw text reads it (after the opening quote): the name, then the closing quote.
// The first 16 bytes compare as two masked 8-byte words, which settles every name shorter than 16 characters
// and turns most other keys away; the text is padded, so 16 bytes from the start of any key are inside the
// buffer. The rest of a longer name compares byte by byte.
class MemberName {
public:
    static_assert(std::endian::native == std::endian::little, "the words are built in little-endian order");

    constexpr explicit MemberName(std::string_view name) : _name(name) {
        for (std::size_t i = 0; i <= name.size() && i < sizeof _words; ++i) {
            const auto byte = std::uint64_t(std::uint8_t(i < name.size() ? name[i] : '"'));
            _words[i / 8] |= byte << (i % 8 * 8);
            _masks[i / 8] |= std::uint64_t(0xff) << (i % 8 * 8);
        }
    }

    constexpr std::string_view Name() const { return _name; }

    bool Matches(const char* raw) const {
        std::uint64_t words[2];
        std::memcpy(words, raw, sizeof words);
        if ((((words[0] ^ _words[0]) & _masks[0]) | ((words[1] ^ _words[1]) & _masks[1])) != 0) {
            return false;
        }
        return _name.size() < sizeof _words || (std::memcmp(raw + sizeof _words, _name.data() + sizeof _words,
                                                            _name.size() - sizeof _words) == 0 &&
                                                raw[_name.size()] == '"');
    }

private:
    std::string_view _name;
    std::uint64_t _words[2] = {};
    std::uint64_t _masks[2] = {};
};

// The characters between a string value's quotes as they stand in the text, escapes and all; empty for any
// other value. The token runs from the opening quote to the next structural character, so the closing quote
// is its last one.
inline std::string_view RawText(Value& value) {
    const std::string_view token = value.raw_json_token();
    if (token.empty() || token.front() != '"') {
        return {};
    }
    return token.substr(1, token.rfind('"') - 1);
}

// A string value. One without escapes is taken straight from the text, so only escaped strings are copied
// into the parser's buffer.
inline simdjson::error_code ReadText(Value& value, std::string_view& text) {
    if (const std::string_view raw = RawText(value);
        !raw.empty() && raw.find('\\') == std::string_view::npos) {
        text = raw;
        return simdjson::SUCCESS;
    }
    return value.get_string().get(text);
}

// The usual integer straight from its token: an optional minus and one to nine digits without a leading
// zero, then only whitespace up to the next structural character. Anything else (a fraction, an exponent,
// more digits, a malformed number) is left to the parser's own reading.
inline bool ReadShortInteger(std::string_view token, std::int32_t& out) {
    const bool negative = !token.empty() && token.front() == '-';
    std::size_t at = negative ? 1 : 0;
    const std::size_t start = at;
    std::int64_t magnitude = 0;
    for (; at < token.size() && at - start < 10 && token[at] >= '0' && token[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (token[at] - '0');
    }
    const std::size_t digits = at - start;
    if (digits == 0 || digits > 9 || (digits > 1 && token[start] == '0')) {
        return false;
    }
    for (; at < token.size(); ++at) {
        if (token[at] != ' ' && token[at] != '\t' && token[at] != '\n' && token[at] != '\r') {
            return false;
        }
    }
    out = std::int32_t(negative ? -magnitude : magnitude);
    return true;
}

inline bool ReadInt32(Value& value, std::int32_t& out, Context& context) {
    if (ReadShortInteger(value.raw_json_token(), out)) {
        return true;
    }
    std::int64_t number = 0;
    if (const auto error = value.get_int64().get(number); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected an int32");
    }
    if (number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max()) {
        return context.Fail("expected an int32");
    }
    out = std::int32_t(number);
    return true;
}

inline bool Read(Value& value, std::int32_t& out, Context& context) {
    return ReadInt32(value, out, context);
}

inline bool Read(Value& value, bool& out, Context& context) {
    if (const auto error = value.get_bool().get(out); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a boolean");
    }
    return true;
}

inline bool Read(Value& value, String& out, Context& context) {
    std::string_view text;
    if (const auto error = ReadText(value, text); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a string");
    }
    out = context.arena != nullptr ? String::InArena(text, *context.arena) : String(text);
    return true;
}

inline bool Read(Value& value, DateTime& out, Context& context) {
    // A date-time has no escapes, so the raw text is tried first; an escaped one is read the long way.
    if (DateTime::Parse(RawText(value), out)) {
        return true;
    }
    std::string_view text;
    if (const auto error = ReadText(value, text); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected an ISO 8601 date-time string");
    }
    if (!DateTime::Parse(text, out)) {
        return context.Fail("\"" + std::string(text) + "\" is not an ISO 8601 date-time");
    }
    return true;
}

// Read from the number's own text, so every digit the decimal can hold is kept exactly.
inline bool Read(Value& value, Decimal& out, Context& context) {
    simdjson::ondemand::json_type kind{};
    if (const auto error = value.type().get(kind); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a number");
    }
    if (kind != simdjson::ondemand::json_type::number) {
        return context.Fail("expected a number");
    }
    std::string_view token = value.raw_json_token();
    token = token.substr(0, token.find_last_not_of(" \t\n\r") + 1);
    const std::optional<Decimal> parsed = Decimal::Parse(token);
    if (!parsed) {
        // A text that is no JSON number at all is reported as malformed once the whole text is checked.
        return context.Fail("the number does not fit a decimal");
    }
    out = *parsed;
    return true;
}

// Enums read from their wire strings, ignoring letter case, or from their integer values.
template <WireEnum E>
bool Read(Value& value, E& out, Context& context) {
    // Answers spell the wire strings exactly (and without escapes), so the raw text is tried first.
    const std::string_view raw = RawText(value);
    for (const auto& member : EnumInfo<E>::MEMBERS) {
        if (!raw.empty() && member.wire == raw) {
            out = member.value;
            return true;
        }
    }
    std::string_view text;
    const auto textError = ReadText(value, text);
    if (textError == simdjson::SUCCESS) {
        for (const auto& member : EnumInfo<E>::MEMBERS) {
            if (EqualsIgnoringCase(member.wire, text)) {
                out = member.value;
                return true;
            }
        }
        return context.Fail("\"" + std::string(text) + "\" is not one of the enum's wire strings");
    }
    if (textError != simdjson::INCORRECT_TYPE) {
        return context.Fail(textError, "expected an enum string or integer");
    }
    // Any integer is taken as the enum's value, a member or not, as long as the enum's type holds it.
    std::int64_t number = 0;
    if (const auto error = value.get_int64().get(number); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected an enum string or integer");
    }
    using Underlying = std::underlying_type_t<E>;
    if (number < std::numeric_limits<Underlying>::min() || number > std::numeric_limits<Underlying>::max()) {
        return context.Fail(std::to_string(number) + " is outside the enum's range");
    }
    out = E(number);
    return true;
}

template <class V>
bool Read(Value& value, std::optional<V>& out, Context& context) {
    V item{};
    if (!Read(value, item, context)) {
        return false;
    }
    out = item;
    return true;
}

template <Record R>
bool ReadRecord(Value& value, R& out, Context& context);

// False, with the reason, for a record or list nested deeper than MAX_DEPTH: the parser counts the levels.
inline bool WithinDepth(const Value& value, Context& context) {
    return value.current_depth() - context.rootDepth < MAX_DEPTH ||
           context.Fail("nested deeper than " + std::to_string(MAX_DEPTH) + " levels");
}

// Anything but an object fails in ReadRecord, and a failed decode is dropped whole.
template <Record R>
bool Read(Value& value, Ref<R>& out, Context& context) {
    return ReadRecord(value, out.EmplaceIn(context.Resource()), context);
}

// One array element as a record, read where the iterator built it (see ReadRecord).
template <class Element, class Items>
bool ReadElement(Element& element, Items& items, Context& context) {
    if (const auto error = element.error(); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a record");
    }
    Value& item = element.value_unsafe();
    if (const std::string_view token = item.raw_json_token(); !token.empty() && token.front() == 'n') {
        bool isNull = false;
        if (const auto error = item.is_null().get(isNull); error != simdjson::SUCCESS) {
            return context.Fail(error, "expected a record");
        }
        if (isNull) {
            return context.Fail("null is not a record");
        }
    }
    return ReadRecord(item, items.emplace_back(), context);
}

template <class Items>
bool ReadItems(Value& value, Items& items, Context& context) {
    if (!WithinDepth(value, context)) {
        return false;
    }
    simdjson::ondemand::array array;
    if (const auto error = value.get_array().get(array); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected an array");
    }
    std::size_t index = 0;
    for (auto element : array) {
        if (!ReadElement(element, items, context)) {
            context.path.push_back("[" + std::to_string(index) + "]");
            return false;
        }
        ++index;
    }
    return true;
}

template <Record R>
bool Read(Value& value, List<R>& out, Context& context) {
    out.emplace(std::pmr::polymorphic_allocator<R>(context.Resource()));
    return ReadItems(value, *out, context);
}

// The int32 carried as a JSON string; a null counts as an invalid integer, not as absent.
inline bool ReadIntString(Value& value, std::int32_t& out, Context& context) {
    bool isNull = false;
    if (const auto error = value.is_null().get(isNull); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a string holding an integer");
    }
    if (isNull) {
        return context.Fail("Invalid integer value");
    }
    std::string_view text;
    if (const auto error = ReadText(value, text); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected a string holding an integer");
    }
    const char* begin = text.data();
    if (!text.empty() && text.front() == '+') {
        ++begin;
    }
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), out);
    if (error != std::errc{} || end != text.data() + text.size() || begin == end) {
        return context.Fail("Invalid integer value");
    }
    return true;
}

template <class Owner, class Member>
bool ReadField(const Field<Owner, Member>& field, Value& value, Member& member, Context& context) {
    if constexpr (std::is_same_v<Member, std::int32_t>) {
        if (field.Has(field::INT_AS_STRING)) {
            return ReadIntString(value, member, context);
        }
    }
    // Only a value starting with 'n' can be null, so the others skip the null test.
    if (const std::string_view token = value.raw_json_token(); !token.empty() && token.front() == 'n') {
        bool isNull = false;
        if (const auto error = value.is_null().get(isNull); error != simdjson::SUCCESS) {
            return context.Fail(error, "expected a value");
        }
        if (isNull) {
            return !field.Has(field::REQUIRED) || context.Fail("required member is null");
        }
    }
    return Read(value, member, context);
}

// The row of a key that matched no name as it is written (`raw`, after the opening quote): a key written
// with escapes ("i\u0064" for "id") is matched again unescaped. names.size() when none matches. Out of line,
// so the loop over plain names stays small.
[[gnu::noinline]] inline simdjson::simdjson_result<std::size_t>
FindEscapedName(simdjson::ondemand::field& entry, const char* raw, std::span<const MemberName> names) {
    for (; *raw != '\\'; ++raw) {
        if (*raw == '"') {
            return names.size();
        }
    }
    std::string_view key;
    if (const auto error = entry.unescaped_key().get(key); error != simdjson::SUCCESS) {
        return error;
    }
    return std::size_t(
        std::find_if(names.begin(), names.end(), [&](const MemberName& name) { return name.Name() == key; }) -
        names.begin());
}

template <Record R>
bool ReadRecord(Value& value, R& out, Context& context) {
    if (!WithinDepth(value, context)) {
        return false;
    }
    simdjson::ondemand::object object;
    if (const auto error = value.get_object().get(object); error != simdjson::SUCCESS) {
        return context.Fail(error, "expected an object");
    }
    static constexpr auto FIELDS = R::Fields();
    constexpr std::size_t COUNT = std::tuple_size_v<decltype(FIELDS)>;
    static constexpr auto NAMES = std::apply(
        [](const auto&... fields) { return std::array<MemberName, COUNT>{MemberName(fields.json)...}; },
        FIELDS);
    std::array<bool, COUNT> seen{};
    // Members mostly arrive in table order, so the search for a name starts after the last row matched.
    std::size_t next = 0;
    for (auto member : object) {
        // The member is used where the iterator built it: copying it out first costs a stall on every member.
        if (const auto error = member.error(); error != simdjson::SUCCESS) {
            return context.Fail(error, "expected a member");
        }
        simdjson::ondemand::field& entry = member.value_unsafe();
        const char* key = entry.key().raw();
        std::size_t row = COUNT;
        for (std::size_t step = 0, candidate = next; step < COUNT;
             ++step, candidate = candidate + 1 == COUNT ? 0 : candidate + 1) {
            if (NAMES[candidate].Matches(key)) {
                row = candidate;
                break;
            }
        }
        if (row == COUNT) {
            if (const auto error = FindEscapedName(entry, key, NAMES).get(row); error != simdjson::SUCCESS) {
                return context.Fail(error, "expected a member name");
            }
            if (row == COUNT) {
                // Unknown members are skipped.
                continue;
            }
        }
        next = row + 1 == COUNT ? 0 : row + 1;
        seen[row] = true;
        Value& memberValue = entry.value();
        bool ok = true;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (void)((row == I && (ok = ReadField(std::get<I>(FIELDS), memberValue,
                                                out.*std::get<I>(FIELDS).member, context),
                                 true)) ||
                   ...);
        }
        (std::make_index_sequence<COUNT>{});
        if (!ok) {
            // The parser may have given up on the text, so the name comes from the table, not the key.
            context.path.push_back("." + std::string(NAMES[row].Name()));
            return false;
        }
    }
    bool complete = true;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (void)((std::get<I>(FIELDS).Has(field::REQUIRED) && !seen[I] &&
                (complete = context.Fail("required member \"" + std::string(std::get<I>(FIELDS).json) +
                                         "\" is missing"),
                 true)) ||
               ...);
    }
    (std::make_index_sequence<COUNT>{});
    return complete;
}

// Parses the text (in place when it is padded, else from a padded copy) and hands the root to
// readRoot(root, context); a root that is a lone scalar fails with scalarRootError. The parser and the copy
// buffer stay with the thread and are reused: their memory is sized by the largest text so far, which spares
// every decode the cost of fresh pages.
template <class ReadRoot>
JsonResult Decode(JsonText json, std::pmr::memory_resource* arena, std::string_view scalarRootError,
                  ReadRoot readRoot) {
    static_assert(JSON_PADDING == simdjson::SIMDJSON_PADDING);
    Context context{arena, {}, simdjson::SUCCESS, {}};
    thread_local simdjson::ondemand::parser parser;
    simdjson::padded_string_view text(json.text, json.capacity);
    if (!json.Padded()) {
        thread_local std::string copy;
        copy.reserve(json.text.size() + JSON_PADDING);
        copy.assign(json.text);
        text = simdjson::padded_string_view(copy);
    }
    // On the failure paths only: the validating parser tells a broken text from a record that does not fit.
    const auto validate = [&text] {
        simdjson::dom::parser validator;
        return validator.parse(text.data(), text.size(), false).error();
    };
    simdjson::ondemand::document document;
    Value root;
    if (const auto error = parser.iterate(text).get(document); error != simdjson::SUCCESS) {
        return {std::string("malformed JSON: ") + simdjson::error_message(error)};
    }
    if (const auto error = document.get_value().get(root); error != simdjson::SUCCESS) {
        // A lone number, string, boolean or null is JSON, just not a record or a list.
        if (error == simdjson::SCALAR_DOCUMENT_AS_VALUE && validate() == simdjson::SUCCESS) {
            return {std::string(scalarRootError)};
        }
        return {std::string("malformed JSON: ") + simdjson::error_message(error)};
    }
    context.rootDepth = root.current_depth();
    const bool ok = readRoot(root, context);
    // Reading the root to its end leaves the iterator past the last token unless something follows it.
    if (ok && document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        return {"malformed JSON: content after the root value"};
    }
    if (!ok) {
        // On-Demand reads only what it visits, so a cut-off text can first look like a wrong member. Too deep
        // for the validator is no fault of the text: the reader has said why it stopped.
        if (const auto error = validate(); error != simdjson::SUCCESS && error != simdjson::DEPTH_ERROR) {
            return {std::string("malformed JSON: ") + simdjson::error_message(error)};
        }
        return {context.Describe()};
    }
    return {};
}

} // namespace json_reader

namespace json_writer {

template <class Writer>
void Write(Writer& writer, std::int32_t value) {
    writer.Int(value);
}
template <class Writer>
void Write(Writer& writer, bool value) {
    writer.Bool(value);
}
template <class Writer>
void Write(Writer& writer, const String& value) {
    if (value) {
        writer.String(value->data(), rapidjson::SizeType(value->size()));
    } else {
        writer.Null();
    }
}
template <class Writer>
void Write(Writer& writer, const DateTime& value) {
    const std::string text = value.ToIso();
    writer.String(text.data(), rapidjson::SizeType(text.size()));
}
template <class Writer>
void Write(Writer& writer, const Decimal& value) {
    const std::string text = value.ToString();
    writer.RawValue(text.data(), text.size(), rapidjson::kNumberType);
}
template <class Writer, WireEnum E>
void Write(Writer& writer, E value) {
    const std::string_view wire = WireString(value);
    // A value without a member (the zero default of an enum starting at one) is written as its number.
    if (EnumInfo<E>::WRITE_AS_STRING && !wire.empty()) {
        writer.String(wire.data(), rapidjson::SizeType(wire.size()));
    } else {
        writer.Int(int(value));
    }
}
template <class Writer, class V>
void Write(Writer& writer, const std::optional<V>& value) {
    if (value) {
        Write(writer, *value);
    } else {
        writer.Null();
    }
}
template <class Writer, Record R>
void WriteRecord(Writer& writer, const R& record);
template <class Writer, Record R>
void Write(Writer& writer, const Ref<R>& value) {
    if (value) {
        WriteRecord(writer, *value);
    } else {
        writer.Null();
    }
}
template <class Writer, class Items>
void WriteItems(Writer& writer, const Items& items) {
    writer.StartArray();
    for (const auto& item : items) {
        WriteRecord(writer, item);
    }
    writer.EndArray();
}
template <class Writer, Record R>
void Write(Writer& writer, const List<R>& value) {
    if (value) {
        WriteItems(writer, *value);
    } else {
        writer.Null();
    }
}

template <class V>
bool IsDefault(const V& value) {
    return value == V{};
}
template <class R>
bool IsDefault(const Ref<R>& value) {
    return !value;
}
inline bool IsDefault(const Decimal& value) {
    return value.IsZero();
}

template <class Writer, class Owner, class Member>
void WriteField(Writer& writer, const Field<Owner, Member>& field, const Member& value) {
    if (field.Has(field::OMIT_DEFAULT) && IsDefault(value)) {
        return;
    }
    if constexpr (std::is_same_v<Member, String>) {
        if (field.Has(field::OMIT_EMPTY) && (!value || value->empty())) {
            return;
        }
    }
    writer.Key(field.json.data(), rapidjson::SizeType(field.json.size()));
    if constexpr (std::is_same_v<Member, std::int32_t>) {
        if (field.Has(field::INT_AS_STRING)) {
            const std::string text = std::to_string(value);
            writer.String(text.data(), rapidjson::SizeType(text.size()));
            return;
        }
    }
    Write(writer, value);
}

template <class Writer, Record R>
void WriteRecord(Writer& writer, const R& record) {
    writer.StartObject();
    std::apply([&](const auto&... fields) { (WriteField(writer, fields, record.*fields.member), ...); },
               R::Fields());
    writer.EndObject();
}

template <class WriteRoot>
std::string Encode(JsonStyle style, WriteRoot writeRoot) {
    rapidjson::StringBuffer buffer;
    if (style == JsonStyle::Indented) {
        rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
        writer.SetIndent(' ', 2);
        writeRoot(writer);
    } else {
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writeRoot(writer);
    }
    return std::string(buffer.GetString(), buffer.GetSize());
}

} // namespace json_writer

template <Record T>
JsonResult FromJson(JsonText json, T& out) {
    out = T{};
    return json_reader::Decode(json, nullptr, "expected an object",
                               [&](json_reader::Value& root, json_reader::Context& c) {
                                   return json_reader::ReadRecord(root, out, c);
                               });
}

template <Record T>
JsonResult FromJson(JsonText json, std::vector<T>& out) {
    out.clear();
    return json_reader::Decode(json, nullptr, "expected an array",
                               [&](json_reader::Value& root, json_reader::Context& c) {
                                   return json_reader::ReadItems(root, out, c);
                               });
}

template <Record T>
struct JsonListDecoder {
    static JsonResult Decode(JsonText json, RecordList<T>& out) {
        // The first block is twice the text: the records of a usual answer, strings included, take about
        // 1.3 times the text, so they fit it whole. The arena adds blocks as it goes, and only the pages
        // written to become resident.
        auto storage = std::make_unique<typename RecordList<T>::Storage>(2 * json.text.size());
        JsonResult result = json_reader::Decode(json, &storage->arena, "expected an array",
                                                [&](json_reader::Value& root, json_reader::Context& c) {
                                                    return json_reader::ReadItems(root, storage->items, c);
                                                });
        if (result) {
            out._storage = std::move(storage);
        } else {
            out = RecordList<T>{};
        }
        return result;
    }
};

template <Record T>
JsonResult FromJson(JsonText json, RecordList<T>& out) {
    return JsonListDecoder<T>::Decode(json, out);
}

template <Record T>
std::string ToJson(const T& record, JsonStyle style) {
    return json_writer::Encode(style, [&](auto& writer) { json_writer::WriteRecord(writer, record); });
}

template <Record T>
std::string ToJson(const std::vector<T>& records, JsonStyle style) {
    return json_writer::Encode(style, [&](auto& writer) { json_writer::WriteItems(writer, records); });
}

} // namespace bw
