/*
 * Lists a player's notifications and marks single ones as read. Daily-zips and World Cup
 * notifications are created while the list is being asked for: List() first adds what is due, then
 * reads the stored rows and turns each into a wire record. Both routes do their database work in
 * one transaction and build their answers with Record().
 */
#include "localbackend/notification_routes.hpp"

#include "localbackend/brawl_view.hpp"
#include "localbackend/catalogue_store.hpp"
#include "localbackend/notification_store.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/user_store.hpp"
#include "localbackend/wire_json.hpp"
#include "localbackend/wire_records.hpp"

namespace bw {

namespace {

constexpr std::int64_t FINAL_DAY_MS = 24LL * 3600 * 1000;

} // namespace

void NotificationRoutes::Register(BackendRouter& router) {
    router.Protected(HttpMethod::Get, "/api/notifications", [this](const ApiRequest& r) { return List(r); });
    router.Protected(HttpMethod::Patch, "/api/notifications/([^/]+)",
                     [this](const ApiRequest& r) { return MarkRead(r); });
}

// Runs on each listing and offers the same notifications again while their condition holds. The
// store drops repeats by user, type and reference, so the fresh random id does not make a
// duplicate.
void NotificationRoutes::AddDueNotifications(const UserRow& user) {
    const std::int64_t now = _context.NowMs();
    NotificationStore notifications(_context.db);
    const auto add = [&](NotificationType type, const std::string& reference, const char* title,
                         const char* body) {
        notifications.Add({RandomHex(12), user.id, static_cast<int>(type), std::nullopt, reference, false,
                           title, body, now});
    };
    if (user.nextZipsClaimMs <= now) {
        // The claim time is the reference, so a new claim time brings a new notification.
        add(NotificationType::DailyZipsAreLive, std::to_string(user.nextZipsClaimMs), "Daily zips are live",
            "Your daily zips are waiting for you.");
    }
    for (const auto& week : CatalogueStore(_context.db).LiveGameWeeks(now)) {
        add(NotificationType::WorldCupStarts, week.id, "The World Cup has started",
            "Play now and climb the ranking!");
        // With 20 hours left, 72,000,000 ms is below the 86,400,000 ms limit and the second
        // notification is added as well.
        if (week.endMs - now <= FINAL_DAY_MS) {
            add(NotificationType::WorldCupIsAboutToFinish, week.id, "The World Cup is about to finish",
                "Last chance to improve your place.");
        }
    }
}

Notification NotificationRoutes::Record(const NotificationRow& row, const UserRow& owner) {
    auto record = wire::NotificationRecord(row);
    record.Owner = wire::OtherUser(owner);
    if (row.brawlId) {
        // A brawl that is not found leaves the record without one instead of failing the whole
        // list.
        if (const auto brawl = LevelStore(_context.db).FindBrawl(*row.brawlId)) {
            record.Brawl = BrawlRecordOf(_context, *brawl);
        }
    }
    return record;
}

// A GET that writes, hence Transaction() and not Read(). The due notifications go in before the
// rows are read, so they appear in this same answer.
std::string NotificationRoutes::List(const ApiRequest& request) {
    return _context.db.Transaction([&] {
        const UserRow user = UserStore(_context.db).Require(request.UserId());
        AddDueNotifications(user);
        std::vector<Notification> records;
        for (const auto& row : NotificationStore(_context.db).ForUser(user.id)) {
            records.push_back(Record(row, user));
        }
        return WireJson(records);
    });
}

std::string NotificationRoutes::MarkRead(const ApiRequest& request) {
    const auto body = request.JsonBody();
    // Marking as unread is not offered, so a missing or false flag is refused before the database
    // is touched.
    if (!FlagSet(body, "read")) {
        throw ApiError::BadRequest("only {\"read\": true} is accepted");
    }
    return _context.db.Transaction([&] {
        const UserRow user = UserStore(_context.db).Require(request.UserId());
        NotificationStore notifications(_context.db);
        const auto found = notifications.Find(request.Capture(1));
        // Another player's notification is answered like an unknown id, which does not reveal that
        // it exists.
        if (!found || found->userId != user.id) {
            throw ApiError::NotFound("no notification " + request.Capture(1) + " of this player");
        }
        notifications.MarkRead(found->id);
        // Read again after the update, so that the answer shows the read flag as stored.
        return WireJson(Record(*notifications.Find(found->id), user));
    });
}

} // namespace bw
