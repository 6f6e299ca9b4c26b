#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace bw {

// Receipts of the app-store stand-in, in the form the in-app purchase SDK hands the game:
// {"Store": "GooglePlay", "TransactionID": T, "Payload": "{\"json\": purchase data, \"signature\": S}"},
// S being the Base64 HMAC-SHA-256 of the purchase data's text under the store key.
class StoreReceipt {
public:
    static constexpr const char* STORE_NAME = "GooglePlay";

    explicit StoreReceipt(std::string storeKey) : _storeKey(std::move(storeKey)) {}

    // The receipt text of a purchase; `purchase` holds its "orderId" (the transaction id).
    std::string Make(const nlohmann::json& purchase) const;
    // The purchase data of a receipt this key signed whose transaction id is the same throughout; none for
    // anything else.
    std::optional<nlohmann::json> Verify(const std::string& receipt) const;

private:
    std::string _storeKey;
};

} // namespace bw
