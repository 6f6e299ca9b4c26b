/*
 * Reads and writes the catalogue tables through prepared SQL, mapping columns to plain structs by
 * index. Game weeks own tournaments and brawl types own rewards, each kept in a child table: an
 * insert writes the parent row and then its children, and a read loads the parent and then fills
 * its list with a second query. One insert call can therefore run several statements, which is why
 * the caller's transaction matters: it keeps parent and children together. Lookups by id answer
 * nullopt when no row matches.
 */
#include "localbackend/catalogue_store.hpp"

#include "localbackend/sqlite_database.hpp"

namespace bw {

void CatalogueStore::InsertGameWeek(const GameWeekRow& week) {
    _db.Prepare("INSERT INTO game_weeks(id, name, game_start, game_end) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, week.id)
        .Bind(2, week.name)
        .Bind(3, week.startMs)
        .Bind(4, week.endMs)
        .Run();
    // The gameWeekId inside each tournament is ignored here; the row is linked to week.id instead,
    // so the two cannot disagree in the table.
    for (const auto& tournament : week.tournaments) {
        _db.Prepare("INSERT INTO tournaments(id, game_week_id, rarity) VALUES(?1, ?2, ?3)")
            .Bind(1, tournament.id)
            .Bind(2, week.id)
            .Bind(3, std::int64_t{tournament.rarity})
            .Run();
    }
}

// Both ends of the window count as live, as in GameWeekRow::IsLiveAt: a week from 1000 to 2000 is
// found at 1000 and at 2000, but not at 2001. Overlapping weeks are all returned, earliest start
// first.
std::vector<GameWeekRow> CatalogueStore::LiveGameWeeks(std::int64_t nowMs) {
    auto& statement = _db.Prepare("SELECT id, name, game_start, game_end FROM game_weeks "
                                  "WHERE game_start <= ?1 AND ?1 <= game_end ORDER BY game_start");
    statement.Bind(1, nowMs);
    std::vector<GameWeekRow> weeks;
    while (statement.Step()) {
        weeks.push_back({statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3), {}});
    }
    // The tournaments are loaded only after the loop above has stepped through every week, so no
    // nested query runs while that statement is still being read.
    for (auto& week : weeks) {
        week.tournaments = Tournaments(week.id);
    }
    return weeks;
}

std::optional<GameWeekRow> CatalogueStore::FindGameWeek(const std::string& id) {
    auto& statement = _db.Prepare("SELECT id, name, game_start, game_end FROM game_weeks WHERE id = ?1");
    statement.Bind(1, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    GameWeekRow week{statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3), {}};
    week.tournaments = Tournaments(week.id);
    return week;
}

// An unknown week and a week without tournaments both give an empty list.
std::vector<TournamentRow> CatalogueStore::Tournaments(const std::string& gameWeekId) {
    auto& statement = _db.Prepare(
        "SELECT id, game_week_id, rarity FROM tournaments WHERE game_week_id = ?1 ORDER BY rarity");
    statement.Bind(1, gameWeekId);
    std::vector<TournamentRow> tournaments;
    while (statement.Step()) {
        tournaments.push_back({statement.Text(0), statement.Text(1), static_cast<int>(statement.Int(2))});
    }
    return tournaments;
}

std::optional<TournamentRow> CatalogueStore::FindTournament(const std::string& id) {
    auto& statement = _db.Prepare("SELECT id, game_week_id, rarity FROM tournaments WHERE id = ?1");
    statement.Bind(1, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return TournamentRow{statement.Text(0), statement.Text(1), static_cast<int>(statement.Int(2))};
}

void CatalogueStore::InsertTournamentReward(const RewardRow& reward) {
    _db.Prepare("INSERT INTO tournament_rewards(rarity, position, amount, unit) VALUES(?1, ?2, ?3, ?4)")
        .Bind(1, std::int64_t{reward.rarity})
        .Bind(2, std::int64_t{reward.position})
        .Bind(3, reward.amount)
        .Bind(4, std::int64_t{reward.unit})
        .Run();
}

std::vector<RewardRow> CatalogueStore::TournamentRewards() {
    auto& statement = _db.Prepare(
        "SELECT rarity, position, amount, unit FROM tournament_rewards ORDER BY rarity, position");
    std::vector<RewardRow> rewards;
    while (statement.Step()) {
        rewards.push_back({static_cast<int>(statement.Int(0)), static_cast<int>(statement.Int(1)),
                           statement.Text(2), static_cast<int>(statement.Int(3))});
    }
    return rewards;
}

void CatalogueStore::InsertBrawlType(const BrawlTypeRow& type) {
    _db.Prepare(
           "INSERT INTO brawl_types(id, rarity, bet_amount, bet_unit, players) VALUES(?1, ?2, ?3, ?4, ?5)")
        .Bind(1, type.id)
        .Bind(2, std::int64_t{type.rarity})
        .Bind(3, type.betAmount)
        .Bind(4, std::int64_t{type.betUnit})
        .Bind(5, std::int64_t{type.players})
        .Run();
    // Only position, amount and unit are stored for a brawl reward. Its rarity field is dropped,
    // since the type row already holds one.
    for (const auto& reward : type.rewards) {
        _db.Prepare("INSERT INTO brawl_rewards(brawl_type_id, position, amount, unit) VALUES(?1, ?2, ?3, ?4)")
            .Bind(1, type.id)
            .Bind(2, std::int64_t{reward.position})
            .Bind(3, reward.amount)
            .Bind(4, std::int64_t{reward.unit})
            .Run();
    }
}

// Reads by column index, so both queries that use it must select id, rarity, bet_amount, bet_unit
// and players in exactly this order. The rewards start empty, and the caller fills them.
BrawlTypeRow CatalogueStore::ReadBrawlType(const SqliteStatement& row) {
    return {row.Text(0),
            static_cast<int>(row.Int(1)),
            row.Int(2),
            static_cast<int>(row.Int(3)),
            static_cast<int>(row.Int(4)),
            {}};
}

std::vector<BrawlTypeRow> CatalogueStore::BrawlTypes() {
    auto& statement =
        _db.Prepare("SELECT id, rarity, bet_amount, bet_unit, players FROM brawl_types ORDER BY rarity, id");
    std::vector<BrawlTypeRow> types;
    while (statement.Step()) {
        types.push_back(ReadBrawlType(statement));
    }
    for (auto& type : types) {
        type.rewards = BrawlRewards(type.id);
    }
    return types;
}

std::optional<BrawlTypeRow> CatalogueStore::FindBrawlType(const std::string& id) {
    auto& statement =
        _db.Prepare("SELECT id, rarity, bet_amount, bet_unit, players FROM brawl_types WHERE id = ?1");
    statement.Bind(1, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    auto type = ReadBrawlType(statement);
    type.rewards = BrawlRewards(type.id);
    return type;
}

// The ORDER BY keeps the promise of BrawlTypeRow that rewards are sorted with first place first.
std::vector<RewardRow> CatalogueStore::BrawlRewards(const std::string& brawlTypeId) {
    auto& statement = _db.Prepare(
        "SELECT position, amount, unit FROM brawl_rewards WHERE brawl_type_id = ?1 ORDER BY position");
    statement.Bind(1, brawlTypeId);
    std::vector<RewardRow> rewards;
    while (statement.Step()) {
        // The leading 0 fills RewardRow::rarity, which this query does not select; take the rarity
        // from the brawl type.
        rewards.push_back(
            {0, static_cast<int>(statement.Int(0)), statement.Text(1), static_cast<int>(statement.Int(2))});
    }
    return rewards;
}

} // namespace bw
