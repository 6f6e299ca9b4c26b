#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class SqliteDatabase;

struct NotificationRow {
    std::string id;
    std::string userId;
    int type = 0;
    std::optional<std::string> brawlId;
    // What the notification is about (a brawl, a game week, a claim date); one notification per
    // user, type and reference.
    std::string reference;
    bool read = false;
    std::string title;
    std::string body;
    std::int64_t createdMs = 0;
};

// Notifications. Every call must run inside a transaction of SqliteDatabase; one that writes, inside
// Transaction().
class NotificationStore {
public:
    explicit NotificationStore(SqliteDatabase& db) : _db(db) {}

    // Adds the notification unless the user already has one of that type and reference.
    void Add(const NotificationRow& notification);
    std::vector<NotificationRow> ForUser(const std::string& userId);
    std::optional<NotificationRow> Find(const std::string& id);
    void MarkRead(const std::string& id);

private:
    SqliteDatabase& _db;
};

} // namespace bw
