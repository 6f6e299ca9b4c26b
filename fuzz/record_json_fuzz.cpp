#include "fuzz/fuzz_check.hpp"
#include "sdk/model/json.hpp"
#include "sdk/model/record_form.hpp"
#include "sdk/model/records.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The model's decoders on any text: the first byte picks the record, the rest is the answer. Each answer is
// decoded the three ways the client decodes: one record, a list, and a list in one arena. Whatever decodes
// writes back to a text that decodes to the same record, and both lists agree.
namespace {

using bw::fuzz::Require;

template <bw::Record T>
void RequireWritesBackToItself(const T& record) {
    const std::string written = bw::ToJson(record, bw::JsonStyle::Compact);
    T reread;
    Require(bool(bw::FromJson(written, reread)), "a written record decodes");
    Require(bw::ToJson(reread, bw::JsonStyle::Compact) == written, "a written record reads back the same");
    if constexpr (bw::FullRecord<T>) {
        Require(reread == record, "a written record reads back equal");
    }
}

template <bw::Record T>
void Decode(std::string_view json) {
    T record;
    if (bw::FromJson(json, record)) {
        RequireWritesBackToItself(record);
    }
    std::vector<T> list;
    bw::RecordList<T> arena;
    const bw::JsonResult listResult = bw::FromJson(json, list);
    const bw::JsonResult arenaResult = bw::FromJson(json, arena);
    Require(listResult.error == arenaResult.error, "both lists fail alike");
    if (!listResult) {
        return;
    }
    Require(list.size() == arena.Size(), "both lists hold as many items");
    for (std::size_t i = 0; i < list.size(); ++i) {
        Require(bw::ToJson(list[i]) == bw::ToJson(arena[i]), "both lists hold the same items");
        RequireWritesBackToItself(list[i]);
    }
}

template <bw::Record... T>
void DecodeAs(bw::TypeList<T...>, std::size_t index, std::string_view json) {
    std::size_t at = 0;
    (void)((at++ == index && (Decode<T>(json), true)) || ...);
}

template <bw::Record... T>
constexpr std::size_t CountOf(bw::TypeList<T...>) {
    return sizeof...(T);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::size_t record = data[0] % CountOf(bw::ModelRecords{});
    DecodeAs(bw::ModelRecords{}, record, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
