#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace bw {

class SqliteDatabase;

struct OrderRow {
    std::string id;
    std::string userId;
    int type = 0;
    int status = 0;
    std::int64_t quantity = 0;
    std::string price;
    int currency = 0;
    int provider = 0;
    std::optional<std::string> transactionId;
    std::int64_t createdMs = 0;
    std::int64_t expiryMs = 0;
};

// Orders of the shop. Every call must run inside a transaction of SqliteDatabase; one that writes, inside
// Transaction().
class OrderStore {
public:
    explicit OrderStore(SqliteDatabase& db) : _db(db) {}

    void Insert(const OrderRow& order);
    std::optional<OrderRow> Find(const std::string& id);
    bool TransactionUsed(const std::string& transactionId);
    void SetStatus(const std::string& id, int status, const std::optional<std::string>& transactionId);

private:
    SqliteDatabase& _db;
};

} // namespace bw
