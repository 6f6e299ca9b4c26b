#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// The result of decoding a text as a named record: its compact re-encoding and text form, or the error.
struct RecordCheck {
    bool ok = false;
    std::string json;
    std::string text;
    std::string error;
};

// Decodes json as the model record called recordName ("TournamentLevel"); nothing for an unknown name.
std::optional<RecordCheck> CheckRecordJson(std::string_view recordName, std::string_view json);

// The names CheckRecordJson knows, in model order.
std::vector<std::string_view> ModelRecordNames();

} // namespace bw
