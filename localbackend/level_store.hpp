#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace bw {

class SqliteDatabase;
class SqliteStatement;

struct LevelRow {
    std::string id;
    int type = 0;
    std::string userId;
    int rarity = 0;
    std::optional<std::string> tournamentId;
    std::optional<std::string> brawlId;
    std::int64_t score = 0;
    std::int64_t zips = 0;
    std::int64_t startMs = 0;
    // 0 until the score is posted.
    std::int64_t endMs = 0;
    bool claimed = false;

    bool Posted() const { return endMs != 0; }
};

struct BrawlRow {
    std::string id;
    std::string brawlTypeId;
    std::int64_t createdMs = 0;
    // 0 until every seat has posted its score.
    std::int64_t endMs = 0;
};

// Levels and brawls. A tournament ranks each player by their best posted level; ties go to the
// earlier score. Every call must run inside a transaction of SqliteDatabase; one that writes, inside
// Transaction().
class LevelStore {
public:
    explicit LevelStore(SqliteDatabase& db) : _db(db) {}

    void Insert(const LevelRow& level);
    std::optional<LevelRow> Find(const std::string& id);
    // Records the score once; false when the level had already been posted.
    bool Post(const LevelRow& level, std::int64_t score, std::int64_t zips, std::int64_t endMs);

    // The best level of every player, best first.
    std::vector<LevelRow> TournamentRanking(const std::string& tournamentId);
    // The player's 1-based place and best level among three entries in a row: the player's, with the one
    // above and the one below, or the two below the first, or the two above the last.
    struct Standing {
        int position = 0;
        std::vector<LevelRow> neighbourhood;
    };
    std::optional<Standing> TournamentStanding(const std::string& tournamentId, const std::string& userId);

    void InsertBrawl(const BrawlRow& brawl);
    std::optional<BrawlRow> FindBrawl(const std::string& id);
    // The oldest brawl of the type that still has a seat and no level of this user.
    std::optional<BrawlRow> OpenBrawl(const std::string& brawlTypeId, const std::string& userId, int seats);
    // The brawl's levels, best score first; only those with a posted score when postedOnly.
    std::vector<LevelRow> BrawlLevels(const std::string& brawlId, bool postedOnly);
    void EndBrawl(const std::string& brawlId, std::int64_t endMs);
    void MarkClaimed(const std::string& levelId);

private:
    std::vector<LevelRow> ReadAll(SqliteStatement& statement);

    SqliteDatabase& _db;
};

} // namespace bw
