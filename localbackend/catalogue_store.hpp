#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class SqliteDatabase;

struct RewardRow {
    int rarity = 0;
    int position = 0;
    std::string amount;
    int unit = 0;
};

struct TournamentRow {
    std::string id;
    std::string gameWeekId;
    int rarity = 0;
};

struct GameWeekRow {
    std::string id;
    std::string name;
    std::int64_t startMs = 0;
    std::int64_t endMs = 0;
    std::vector<TournamentRow> tournaments;

    bool IsLiveAt(std::int64_t ms) const { return startMs <= ms && ms <= endMs; }
};

struct BrawlTypeRow {
    std::string id;
    int rarity = 0;
    std::int64_t betAmount = 0;
    int betUnit = 0;
    int players = 0;
    // Sorted by position, first place first.
    std::vector<RewardRow> rewards;
};

// The game's fixed catalogue: game weeks with their tournaments, World Cup rewards and brawl types.
// Every call must run inside a transaction of SqliteDatabase; one that writes, inside Transaction().
class CatalogueStore {
public:
    explicit CatalogueStore(SqliteDatabase& db) : _db(db) {}

    void InsertGameWeek(const GameWeekRow& week);
    std::vector<GameWeekRow> LiveGameWeeks(std::int64_t nowMs);
    std::optional<GameWeekRow> FindGameWeek(const std::string& id);
    std::optional<TournamentRow> FindTournament(const std::string& id);

    void InsertTournamentReward(const RewardRow& reward);
    std::vector<RewardRow> TournamentRewards();

    void InsertBrawlType(const BrawlTypeRow& type);
    std::vector<BrawlTypeRow> BrawlTypes();
    std::optional<BrawlTypeRow> FindBrawlType(const std::string& id);

private:
    std::vector<TournamentRow> Tournaments(const std::string& gameWeekId);
    std::vector<RewardRow> BrawlRewards(const std::string& brawlTypeId);
    BrawlTypeRow ReadBrawlType(const class SqliteStatement& row);

    SqliteDatabase& _db;
};

} // namespace bw
