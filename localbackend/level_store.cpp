/*
 * Keeps levels, brawls and tournament rankings in SQLite. A level is inserted without a score and
 * posted once; posting a tournament level also updates tournament_best, which holds one row per
 * player and tournament. Rankings are read from that table and joined back to levels for the full
 * row. An end_date of 0 marks a level or brawl as unfinished, and the queries rely on it to guard
 * posting, find open brawls and sort results.
 */
#include "localbackend/level_store.hpp"

#include "localbackend/sqlite_database.hpp"

namespace bw {

namespace {

// ReadLevel reads these by position, so a change of order here must be repeated there. The query
// has to name the levels table `l`.
const std::string COLUMNS =
    "l.id, l.type, l.user_id, l.rarity, l.tournament_id, l.brawl_id, l.score, l.zips, "
    "l.start_date, l.end_date, l.claimed";

LevelRow ReadLevel(const SqliteStatement& row) {
    LevelRow level;
    level.id = row.Text(0);
    level.type = static_cast<int>(row.Int(1));
    level.userId = row.Text(2);
    level.rarity = static_cast<int>(row.Int(3));
    level.tournamentId = row.OptionalText(4);
    level.brawlId = row.OptionalText(5);
    level.score = row.Int(6);
    level.zips = row.Int(7);
    level.startMs = row.Int(8);
    level.endMs = row.Int(9);
    level.claimed = row.Int(10) != 0;
    return level;
}

// Orders ranking entries: higher score, then earlier end, then level id.
const std::string BETTER_THAN = "(b.score > ?2 OR (b.score = ?2 AND (b.end_date < ?3 OR "
                                "(b.end_date = ?3 AND b.level_id < ?4))))";
// The mirror image of BETTER_THAN, with the same parameters: ?2 score, ?3 end, ?4 level id. An
// entry compared with itself meets neither condition, so a player is never counted as their own
// rival or neighbour.
const std::string WORSE_THAN = "(b.score < ?2 OR (b.score = ?2 AND (b.end_date > ?3 OR "
                               "(b.end_date = ?3 AND b.level_id > ?4))))";

} // namespace

// The statement must be fully bound and select COLUMNS first.
std::vector<LevelRow> LevelStore::ReadAll(SqliteStatement& statement) {
    std::vector<LevelRow> levels;
    while (statement.Step()) {
        levels.push_back(ReadLevel(statement));
    }
    return levels;
}

// Score, zips, end_date and claimed are left to the table's defaults; Post can only find the new
// level if its end_date starts at 0.
void LevelStore::Insert(const LevelRow& level) {
    _db.Prepare("INSERT INTO levels(id, type, user_id, rarity, tournament_id, brawl_id, start_date) "
                "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
        .Bind(1, level.id)
        .Bind(2, std::int64_t{level.type})
        .Bind(3, level.userId)
        .Bind(4, std::int64_t{level.rarity})
        .Bind(5, level.tournamentId)
        .Bind(6, level.brawlId)
        .Bind(7, level.startMs)
        .Run();
}

std::optional<LevelRow> LevelStore::Find(const std::string& id) {
    auto& statement = _db.Prepare("SELECT " + COLUMNS + " FROM levels l WHERE l.id = ?1");
    statement.Bind(1, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return ReadLevel(statement);
}

bool LevelStore::Post(const LevelRow& level, std::int64_t score, std::int64_t zips, std::int64_t endMs) {
    _db.Prepare("UPDATE levels SET score = ?1, zips = ?2, end_date = ?3 WHERE id = ?4 AND end_date = 0")
        .Bind(1, score)
        .Bind(2, zips)
        .Bind(3, endMs)
        .Bind(4, level.id)
        .Run();
    // The update matches only while end_date is 0, so a second post changes no row and stops here
    // before it can touch the ranking. `endMs` must not be 0, or the level would still count as
    // unposted.
    if (_db.Changes() != 1) {
        return false;
    }
    if (level.tournamentId) {
        // The strict comparison lets the earlier of two equal scores stand. With a best of 500,
        // another 500 changes nothing, while 501 replaces level, score and end together.
        _db.Prepare("INSERT INTO tournament_best(tournament_id, user_id, level_id, score, end_date) "
                    "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(tournament_id, user_id) DO UPDATE SET "
                    "level_id = excluded.level_id, score = excluded.score, end_date = excluded.end_date "
                    "WHERE excluded.score > tournament_best.score")
            .Bind(1, *level.tournamentId)
            .Bind(2, level.userId)
            .Bind(3, level.id)
            .Bind(4, score)
            .Bind(5, endMs)
            .Run();
    }
    return true;
}

// The sort must stay in step with BETTER_THAN, or a player's index here would no longer agree with
// the position from TournamentStanding.
std::vector<LevelRow> LevelStore::TournamentRanking(const std::string& tournamentId) {
    auto& statement = _db.Prepare("SELECT " + COLUMNS +
                                  " FROM tournament_best b JOIN levels l ON l.id = b.level_id "
                                  "WHERE b.tournament_id = ?1 ORDER BY b.score DESC, b.end_date, b.level_id");
    statement.Bind(1, tournamentId);
    return ReadAll(statement);
}

// None when the player has posted no level in this tournament. The place is counted rather than
// found by loading the whole ranking, and at most four other entries are fetched to build the
// neighbourhood.
std::optional<LevelStore::Standing> LevelStore::TournamentStanding(const std::string& tournamentId,
                                                                   const std::string& userId) {
    auto& best = _db.Prepare("SELECT " + COLUMNS +
                             " FROM tournament_best b JOIN levels l ON l.id = b.level_id "
                             "WHERE b.tournament_id = ?1 AND b.user_id = ?2");
    best.Bind(1, tournamentId).Bind(2, userId);
    if (!best.Step()) {
        return std::nullopt;
    }
    // Score and end come from levels but are compared with tournament_best; the two agree because
    // Post writes the same values to both.
    const LevelRow mine = ReadLevel(best);
    const auto bind = [&](SqliteStatement& statement) -> SqliteStatement& {
        return statement.Bind(1, tournamentId).Bind(2, mine.score).Bind(3, mine.endMs).Bind(4, mine.id);
    };

    Standing standing;
    auto& count = bind(
        _db.Prepare("SELECT COUNT(*) FROM tournament_best b WHERE b.tournament_id = ?1 AND " + BETTER_THAN));
    count.Step();
    // Place is one more than the number of better entries. With scores of 90, 80 and 80, the later
    // of the two 80s has two better entries and is third.
    standing.position = static_cast<int>(count.Int(0)) + 1;

    // Three entries in a row, the player's in the middle unless it is first or last: two below the first,
    // two above the last.
    const auto neighbours = [&](const std::string& side, const char* order) {
        auto& statement = bind(_db.Prepare("SELECT " + COLUMNS +
                                           " FROM tournament_best b JOIN levels l ON l.id = b.level_id "
                                           "WHERE b.tournament_id = ?1 AND " +
                                           side + " ORDER BY " + order + " LIMIT 2"));
        return ReadAll(statement);
    };
    // Sorted from the player outwards, so the nearest better entry comes first. Sorting best first
    // would make LIMIT 2 return the top of the ranking instead.
    std::vector<LevelRow> above = neighbours(BETTER_THAN, "b.score ASC, b.end_date DESC, b.level_id DESC");
    std::vector<LevelRow> below = neighbours(WORSE_THAN, "b.score DESC, b.end_date, b.level_id");
    // A second entry from above is taken only when nobody is below. With two above and two below,
    // one of each is taken; the first player takes 0 above and 2 below, the last 2 above and 0
    // below. Small tournaments give fewer than three entries.
    const std::size_t takeAbove = std::min(above.size(), below.empty() ? std::size_t{2} : std::size_t{1});
    const std::size_t takeBelow = std::min(below.size(), 2 - takeAbove);
    // `above` runs nearest first, so its first takeAbove entries are copied in reverse to put the
    // better one in front.
    standing.neighbourhood.assign(above.rend() - static_cast<std::ptrdiff_t>(takeAbove), above.rend());
    standing.neighbourhood.push_back(mine);
    standing.neighbourhood.insert(standing.neighbourhood.end(), below.begin(),
                                  below.begin() + static_cast<std::ptrdiff_t>(takeBelow));
    return standing;
}

void LevelStore::InsertBrawl(const BrawlRow& brawl) {
    _db.Prepare("INSERT INTO brawls(id, brawl_type_id, created_at) VALUES(?1, ?2, ?3)")
        .Bind(1, brawl.id)
        .Bind(2, brawl.brawlTypeId)
        .Bind(3, brawl.createdMs)
        .Run();
}

std::optional<BrawlRow> LevelStore::FindBrawl(const std::string& id) {
    auto& statement = _db.Prepare("SELECT id, brawl_type_id, created_at, end_date FROM brawls WHERE id = ?1");
    statement.Bind(1, id);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return BrawlRow{statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3)};
}

// A seat is taken as soon as a level is started, posted or not: with 4 seats, a brawl with 3
// levels is open and one with 4 is not. The id breaks ties between brawls created at the same
// time, which keeps the choice stable.
std::optional<BrawlRow> LevelStore::OpenBrawl(const std::string& brawlTypeId, const std::string& userId,
                                              int seats) {
    auto& statement =
        _db.Prepare("SELECT br.id, br.brawl_type_id, br.created_at, br.end_date FROM brawls br "
                    "WHERE br.brawl_type_id = ?1 AND br.end_date = 0 "
                    "AND (SELECT COUNT(*) FROM levels l WHERE l.brawl_id = br.id) < ?2 "
                    "AND NOT EXISTS (SELECT 1 FROM levels l WHERE l.brawl_id = br.id AND l.user_id = ?3) "
                    "ORDER BY br.created_at, br.id LIMIT 1");
    statement.Bind(1, brawlTypeId).Bind(2, std::int64_t{seats}).Bind(3, userId);
    if (!statement.Step()) {
        return std::nullopt;
    }
    return BrawlRow{statement.Text(0), statement.Text(1), statement.Int(2), statement.Int(3)};
}

// `l.end_date = 0` is 0 for posted levels and 1 for the others, so unposted levels sort last, even
// behind a posted score of 0. Passing 0 as ?2 switches the filter off.
std::vector<LevelRow> LevelStore::BrawlLevels(const std::string& brawlId, bool postedOnly) {
    auto& statement = _db.Prepare("SELECT " + COLUMNS +
                                  " FROM levels l WHERE l.brawl_id = ?1 AND (?2 = 0 OR l.end_date > 0) "
                                  "ORDER BY l.end_date = 0, l.score DESC, l.end_date, l.id");
    statement.Bind(1, brawlId).Bind(2, std::int64_t{postedOnly ? 1 : 0});
    return ReadAll(statement);
}

// A nonzero end also takes the brawl out of OpenBrawl's search.
void LevelStore::EndBrawl(const std::string& brawlId, std::int64_t endMs) {
    _db.Prepare("UPDATE brawls SET end_date = ?1 WHERE id = ?2").Bind(1, endMs).Bind(2, brawlId).Run();
}

void LevelStore::MarkClaimed(const std::string& levelId) {
    _db.Prepare("UPDATE levels SET claimed = 1 WHERE id = ?1").Bind(1, levelId).Run();
}

} // namespace bw
