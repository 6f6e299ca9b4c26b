/*
 * Keeps shop orders as rows of the orders table, through statements prepared on the SqliteDatabase
 * it is given. A row is inserted whole, found by id, and later changed only in its status and
 * transaction id. Expiry and status are returned as stored, so judging them is left to the caller.
 */
#include "localbackend/order_store.hpp"

#include "localbackend/sqlite_database.hpp"

namespace bw {

void OrderStore::Insert(const OrderRow& order) {
    _db.Prepare(
           "INSERT INTO orders(id, user_id, type, status, quantity, price, currency, provider, "
           "transaction_id, created_at, expiry_date) VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)")
        .Bind(1, order.id)
        .Bind(2, order.userId)
        .Bind(3, std::int64_t{order.type})
        .Bind(4, std::int64_t{order.status})
        .Bind(5, order.quantity)
        .Bind(6, order.price)
        .Bind(7, std::int64_t{order.currency})
        .Bind(8, std::int64_t{order.provider})
        .Bind(9, order.transactionId)
        .Bind(10, order.createdMs)
        .Bind(11, order.expiryMs)
        .Run();
}

std::optional<OrderRow> OrderStore::Find(const std::string& id) {
    auto& row = _db.Prepare("SELECT id, user_id, type, status, quantity, price, currency, provider, "
                            "transaction_id, created_at, expiry_date FROM orders WHERE id = ?1");
    row.Bind(1, id);
    if (!row.Step()) {
        return std::nullopt;
    }
    // Filled by position: the SELECT list, these indexes and the member order of OrderRow must
    // change together. Column 8 may be null.
    return OrderRow{row.Text(0),
                    row.Text(1),
                    static_cast<int>(row.Int(2)),
                    static_cast<int>(row.Int(3)),
                    row.Int(4),
                    row.Text(5),
                    static_cast<int>(row.Int(6)),
                    static_cast<int>(row.Int(7)),
                    row.OptionalText(8),
                    row.Int(9),
                    row.Int(10)};
}

// Matches orders of any user and any status.
bool OrderStore::TransactionUsed(const std::string& transactionId) {
    auto& row = _db.Prepare("SELECT 1 FROM orders WHERE transaction_id = ?1");
    row.Bind(1, transactionId);
    return row.Step();
}

void OrderStore::SetStatus(const std::string& id, int status,
                           const std::optional<std::string>& transactionId) {
    // COALESCE keeps the stored transaction id when ?2 is null. An id that matches no row updates
    // nothing and raises no error.
    _db.Prepare("UPDATE orders SET status = ?1, transaction_id = COALESCE(?2, transaction_id) WHERE id = ?3")
        .Bind(1, std::int64_t{status})
        .Bind(2, transactionId)
        .Bind(3, id)
        .Run();
}

} // namespace bw
