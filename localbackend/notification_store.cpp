/*
 * Maps NotificationRow to the notifications table and back. Writing and reading share one column
 * list, so a row is bound and read in the same order.
 */
#include "localbackend/notification_store.hpp"

#include "localbackend/sqlite_database.hpp"

namespace bw {

namespace {

// The order is fixed by position: Add() binds ?1 to ?9 and ReadNotification() reads 0 to 8. A new
// column has to be added in all three places.
const std::string COLUMNS = "id, user_id, type, brawl_id, reference, read, title, body, created_at";

NotificationRow ReadNotification(const SqliteStatement& row) {
    return {row.Text(0),         row.Text(1), static_cast<int>(row.Int(2)),
            row.OptionalText(3), row.Text(4), row.Int(5) != 0,
            row.Text(6),         row.Text(7), row.Int(8)};
}

} // namespace

// OR IGNORE skips a row that breaks a uniqueness constraint without an error, and the caller is
// not told.
void NotificationStore::Add(const NotificationRow& n) {
    _db.Prepare("INSERT OR IGNORE INTO notifications(" + COLUMNS +
                ") VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")
        .Bind(1, n.id)
        .Bind(2, n.userId)
        .Bind(3, std::int64_t{n.type})
        .Bind(4, n.brawlId)
        .Bind(5, n.reference)
        .Bind(6, std::int64_t{n.read ? 1 : 0})
        .Bind(7, n.title)
        .Bind(8, n.body)
        .Bind(9, n.createdMs)
        .Run();
}

// Newest first, at most 100 rows; the id settles ties so that notifications of the same
// millisecond keep a stable order.
std::vector<NotificationRow> NotificationStore::ForUser(const std::string& userId) {
    auto& row = _db.Prepare("SELECT " + COLUMNS +
                            " FROM notifications WHERE user_id = ?1 ORDER BY created_at DESC, id LIMIT 100");
    row.Bind(1, userId);
    std::vector<NotificationRow> notifications;
    while (row.Step()) {
        notifications.push_back(ReadNotification(row));
    }
    return notifications;
}

// Does not look at the owner, so the caller compares userId.
std::optional<NotificationRow> NotificationStore::Find(const std::string& id) {
    auto& row = _db.Prepare("SELECT " + COLUMNS + " FROM notifications WHERE id = ?1");
    row.Bind(1, id);
    if (!row.Step()) {
        return std::nullopt;
    }
    return ReadNotification(row);
}

// Repeating the call changes nothing more, and an unknown id updates no row.
void NotificationStore::MarkRead(const std::string& id) {
    _db.Prepare("UPDATE notifications SET read = 1 WHERE id = ?1").Bind(1, id).Run();
}

} // namespace bw
