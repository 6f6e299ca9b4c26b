/*
 * Copies stored rows field by field into the record types that are sent as JSON. Text and Time do
 * the basic conversions, and the record functions build on them and on each other: a game week
 * converts its tournaments, a brawl type its rewards. The three kinds of level start from one
 * shared template and then add their own members. The functions hold no state and look nothing up,
 * so whatever a row lacks, such as the user, the game's name or the current time, comes in as an
 * argument.
 */
#include "localbackend/wire_records.hpp"

#include <chrono>

namespace bw::wire {

String Text(const std::string& text) {
    return String(text);
}

// A missing text becomes a default String, while a stored empty text still goes through the
// conversion above.
String Text(const std::optional<std::string>& text) {
    return text ? Text(*text) : String();
}

// Rows hold milliseconds since the system clock's epoch, with 0 standing for "no date". So 0 gives
// a default DateTime instead of the epoch itself, and 1000 gives one second after it.
DateTime Time(std::int64_t ms) {
    if (ms == 0) {
        return {};
    }
    return DateTime::FromSystemTime(std::chrono::system_clock::time_point(std::chrono::milliseconds(ms)));
}

User OwnUser(const UserRow& row) {
    User user;
    // Balances are narrowed to the record's 32 bits, so they have to stay within about 2.1
    // billion.
    user.Gems = static_cast<std::int32_t>(row.gems);
    user.Zips = static_cast<std::int32_t>(row.zips);
    user.PaginationId = Text(row.id);
    user.Email = Text(row.email);
    user.Username = Text(row.username);
    user.ProfilePictureUrl = Text(row.profilePictureUrl);
    auto& wallet = user.Wallet.Emplace();
    wallet.Address = Text(row.address);
    // An emplaced list is present but empty, which is different from one that was left unset.
    wallet.Avatars.emplace();
    user.NextZipsClaim = Time(row.nextZipsClaimMs);
    user.ClaimedFirstWorldCupRewardAt = Time(row.claimedWorldCupAtMs);
    return user;
}

// Starts from an empty user and fills in two members, so the id, email, balances and wallet of
// another player stay at their defaults.
User OtherUser(const std::optional<UserRow>& row) {
    User user;
    if (row) {
        user.Username = Text(row->username);
        user.ProfilePictureUrl = Text(row->profilePictureUrl);
    }
    return user;
}

// Only the name and the rewards vary; the display name and the store identifiers are fixed here.
Game GameRecord(const std::string& gameName, const std::vector<RewardRow>& rewards) {
    Game game;
    game.Name = Text(gameName);
    game.DisplayName = Text(std::string("BreezeWay"));
    game.AppStoreBundleId = Text(std::string("com.zarvo.breezeway"));
    game.PlayStorePackageName = Text(std::string("com.zarvo.breezeway"));
    auto& list = game.Rewards.emplace();
    for (const auto& row : rewards) {
        TournamentReward reward;
        // The cast checks nothing: stored numbers must follow the numbering of the record's enum.
        // The same holds for the other enum casts in these functions.
        reward.Rarity = static_cast<Rarity>(row.rarity);
        reward.Amount = Text(row.amount);
        reward.Unit = static_cast<TournamentRewardUnit>(row.unit);
        reward.Position = Decimal{row.position, 0};
        list.push_back(std::move(reward));
    }
    return game;
}

Tournament TournamentRecord(const TournamentRow& row, const std::string& gameName) {
    Tournament tournament;
    tournament.Id = Text(row.id);
    tournament.Rarity = static_cast<Rarity>(row.rarity);
    // The nested game carries just its name; GameRecord makes the full one.
    tournament.Game.Emplace().Name = Text(gameName);
    return tournament;
}

GameWeek GameWeekRecord(const GameWeekRow& row, const std::string& gameName, std::int64_t nowMs) {
    GameWeek week;
    week.Id = Text(row.id);
    week.Name = Text(row.name);
    // Worked out from the caller's clock at conversion time, so the same row can be live in one
    // answer and not in the next.
    week.Live = row.IsLiveAt(nowMs);
    week.GameStart = Time(row.startMs);
    week.GameEnd = Time(row.endMs);
    auto& tournaments = week.Tournaments.emplace();
    for (const auto& tournament : row.tournaments) {
        tournaments.push_back(TournamentRecord(tournament, gameName));
    }
    return week;
}

BrawlReward BrawlRewardRecord(const RewardRow& row) {
    BrawlReward reward;
    reward.Position = row.position;
    reward.Amount = Text(row.amount);
    reward.Unit = static_cast<UnitEnum>(row.unit);
    return reward;
}

BrawlType BrawlTypeRecord(const BrawlTypeRow& row, const std::string& gameName) {
    BrawlType type;
    type.Players = row.players;
    type.Id = Text(row.id);
    type.Game.Emplace().Name = Text(gameName);
    type.Rarity = static_cast<Rarity>(row.rarity);
    type.BetAmount = static_cast<std::int32_t>(row.betAmount);
    type.BetUnit = static_cast<UnitEnum>(row.betUnit);
    // Present but left empty; levels are not filled in from the row.
    type.Levels.emplace();
    auto& rewards = type.Rewards.emplace();
    for (const auto& reward : row.rewards) {
        rewards.push_back(BrawlRewardRecord(reward));
    }
    return type;
}

namespace {

// The members every level answer shares; each kind adds its own.
template <class Level>
Level LevelRecord(const LevelRow& row, User user, LevelType type) {
    Level level;
    level.Id = Text(row.id);
    level.Type = type;
    level.Score = static_cast<std::int32_t>(row.score);
    // The user arrives by value and is moved along from the public functions, so the caller
    // decides whether OwnUser or OtherUser made it.
    level.User = std::move(user);
    level.StartDate = Time(row.startMs);
    level.EndDate = Time(row.endMs);
    return level;
}

} // namespace

SoloLevel SoloLevelRecord(const LevelRow& row, User user, const std::string& gameName) {
    auto level = LevelRecord<SoloLevel>(row, std::move(user), LevelType::Solo);
    level.Zips = static_cast<std::int32_t>(row.zips);
    level.Game.Emplace().Name = Text(gameName);
    level.AvatarRarity = static_cast<Rarity>(row.rarity);
    return level;
}

TournamentLevel TournamentLevelRecord(const LevelRow& row, User user) {
    auto level = LevelRecord<TournamentLevel>(row, std::move(user), LevelType::Tournament);
    // Until the level is posted its Zips keep the record's default. Solo and brawl levels copy the
    // row's value in either case.
    if (row.Posted()) {
        level.Zips = static_cast<std::int32_t>(row.zips);
    }
    return level;
}

BrawlLevel BrawlLevelRecord(const LevelRow& row, User user) {
    auto level = LevelRecord<BrawlLevel>(row, std::move(user), LevelType::Brawl);
    level.Zips = static_cast<std::int32_t>(row.zips);
    level.BrawlId = Text(row.brawlId);
    return level;
}

Order OrderRecord(const OrderRow& row) {
    Order order;
    order.Id = Text(row.id);
    order.OrderType = static_cast<OrderType>(row.type);
    order.Status = static_cast<OrderStatus>(row.status);
    order.Quantity = static_cast<Quantity>(row.quantity);
    order.Price = Text(row.price);
    order.Currency = static_cast<UnitEnum>(row.currency);
    order.Provider = static_cast<Provider>(row.provider);
    order.TransactionId = Text(row.transactionId);
    // An order stored with an expiry of 0 goes out with a default date, through Time.
    order.ExpiryDate = Time(row.expiryMs);
    return order;
}

Notification NotificationRecord(const NotificationRow& row) {
    Notification notification;
    notification.Id = Text(row.id);
    notification.Type = static_cast<NotificationType>(row.type);
    notification.Read = row.read;
    notification.Title = Text(row.title);
    notification.Body = Text(row.body);
    notification.CreatedAt = Time(row.createdMs);
    return notification;
}

} // namespace bw::wire
