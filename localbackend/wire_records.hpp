#pragma once

#include "localbackend/catalogue_store.hpp"
#include "localbackend/level_store.hpp"
#include "localbackend/notification_store.hpp"
#include "localbackend/order_store.hpp"
#include "localbackend/user_store.hpp"
#include "sdk/model/records.hpp"

#include <optional>
#include <string>

namespace bw {

// Turns stored rows into the records the game reads.
namespace wire {

String Text(const std::string& text);
String Text(const std::optional<std::string>& text);
DateTime Time(std::int64_t ms);

// The account holder's own record, balances and claim dates included.
User OwnUser(const UserRow& user);
// How other players appear in rankings and brawls: name and picture only. A deleted account
// shows as a nameless entry.
User OtherUser(const std::optional<UserRow>& user);

Game GameRecord(const std::string& gameName, const std::vector<RewardRow>& rewards);
Tournament TournamentRecord(const TournamentRow& tournament, const std::string& gameName);
GameWeek GameWeekRecord(const GameWeekRow& week, const std::string& gameName, std::int64_t nowMs);
BrawlType BrawlTypeRecord(const BrawlTypeRow& type, const std::string& gameName);
BrawlReward BrawlRewardRecord(const RewardRow& reward);

SoloLevel SoloLevelRecord(const LevelRow& level, User user, const std::string& gameName);
TournamentLevel TournamentLevelRecord(const LevelRow& level, User user);
BrawlLevel BrawlLevelRecord(const LevelRow& level, User user);

Order OrderRecord(const OrderRow& order);
Notification NotificationRecord(const NotificationRow& notification);

} // namespace wire

} // namespace bw
