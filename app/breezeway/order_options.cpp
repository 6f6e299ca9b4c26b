/*
 * Writes an order's outcome as JSON with a fixed key order, and finds a catalogue item by its
 * exact, case-sensitive member name.
 */
#include "app/breezeway/order_options.hpp"

namespace bw {

nlohmann::ordered_json OrderOutcome::ToJson() const {
    nlohmann::ordered_json json;
    json["order"] = std::string(MemberName(order));
    json["created"] = created;
    json["confirmed"] = confirmed;
    // The key is present even without a status, then as null.
    json["status"] = status ? nlohmann::ordered_json(*status) : nlohmann::ordered_json(nullptr);
    json["feedback"] = feedback;
    return json;
}

std::optional<ZarvoOrder> OrderNamed(std::string_view name) {
    for (const auto& entry : EnumEntries(ZarvoOrder{})) {
        if (entry.name == name) {
            return entry.value;
        }
    }
    return std::nullopt;
}

} // namespace bw
