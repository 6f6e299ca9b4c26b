/*
 * Fills a database with what the backend needs to be playable: tournament rewards, brawl types,
 * computer players and a game week with their scores. SeedBackend runs the steps in one
 * transaction and skips those whose data is already there, so it can run at every start. The order
 * matters, since the week's levels are made for the computer players found in the database. Ids,
 * addresses and scores are derived from fixed names and hashes, not drawn at random.
 */
#include "localbackend/backend_seed.hpp"

#include "localbackend/catalogue_store.hpp"
#include "localbackend/level_store.hpp"
#include "localbackend/local_backend_options.hpp"
#include "localbackend/sqlite_database.hpp"
#include "localbackend/stable_hash.hpp"
#include "localbackend/user_store.hpp"
#include "sdk/model/enums.hpp"

#include <array>
#include <cstdio>
#include <ctime>

namespace bw {

namespace {

constexpr int BRAWL_SEATS = 6;
constexpr std::int64_t DAY_MS = 24LL * 3600 * 1000;
// The rows of amounts in SeedTournamentRewards follow this order, so a change here needs the same
// change there.
constexpr std::array TOURNAMENT_RARITIES{Rarity::Common, Rarity::Limited, Rarity::Epic};

// The table name is joined into the SQL because a name cannot be bound as a parameter; pass only
// fixed names.
bool Empty(SqliteDatabase& db, const std::string& table) {
    auto& row = db.Prepare("SELECT COUNT(*) FROM " + table);
    row.Step();
    return row.Int(0) == 0;
}

std::string RarityName(Rarity rarity) {
    // Uses the enum value as an index, so MEMBERS has to list the rarities in value order.
    return std::string(EnumInfo<Rarity>::MEMBERS[static_cast<std::size_t>(rarity)].wire);
}

std::string DateText(std::int64_t ms) {
    const std::time_t seconds = ms / 1000;
    std::tm utc{};
    // UTC keeps the text independent of the machine's time zone: 86400000 ms gives "19700102".
    gmtime_r(&seconds, &utc);
    char text[40];
    std::snprintf(text, sizeof text, "%04d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return text;
}

void SeedTournamentRewards(CatalogueStore& catalogue) {
    const std::array<std::array<const char*, 3>, 3> amounts{
        {{"200", "100", "50"}, {"1000", "500", "250"}, {"5000", "3000", "2000"}}};
    for (std::size_t r = 0; r < TOURNAMENT_RARITIES.size(); ++r) {
        for (int position = 1; position <= 3; ++position) {
            catalogue.InsertTournamentReward({static_cast<int>(TOURNAMENT_RARITIES[r]), position,
                                              amounts[r][static_cast<std::size_t>(position - 1)],
                                              static_cast<int>(TournamentRewardUnit::GEM)});
        }
    }
}

void SeedBrawlTypes(CatalogueStore& catalogue) {
    struct Bet {
        Rarity rarity;
        UnitEnum unit;
        std::int64_t amount;
    };
    const std::array bets{Bet{Rarity::Limited, UnitEnum::Zip, 500}, Bet{Rarity::Limited, UnitEnum::Zip, 1000},
                          Bet{Rarity::Limited, UnitEnum::Gem, 10}, Bet{Rarity::Epic, UnitEnum::Zip, 2000},
                          Bet{Rarity::Epic, UnitEnum::Gem, 50}};
    for (const auto& bet : bets) {
        BrawlTypeRow type;
        type.id = RarityName(bet.rarity) + "-" + (bet.unit == UnitEnum::Zip ? "zip" : "gem") + "-" +
                  std::to_string(bet.amount);
        type.rarity = static_cast<int>(bet.rarity);
        type.betAmount = bet.amount;
        type.betUnit = static_cast<int>(bet.unit);
        type.players = BRAWL_SEATS;
        // The six bets go back to the first three places: three, two and one bets.
        for (int position = 1; position <= 3; ++position) {
            // With a bet of 500 the places get 1500, 1000 and 500, together the 3000 that six
            // seats pay in.
            type.rewards.push_back({0, position, std::to_string(bet.amount * (4 - position)), type.betUnit});
        }
        catalogue.InsertBrawlType(type);
    }
}

void SeedComputerPlayers(UserStore& users, int count, std::int64_t nowMs) {
    const std::array<const char*, 12> first{"Swift", "Lucky",  "Brave", "Sunny", "Rapid", "Misty",
                                            "Jolly", "Clever", "Wild",  "Noble", "Calm",  "Bold"};
    const std::array<const char*, 6> second{"Fox", "Otter", "Hawk", "Panda", "Lynx", "Comet"};
    for (int i = 0; i < count; ++i) {
        UserRow user;
        char id[32];
        std::snprintf(id, sizeof id, "computer-%02d", i + 1);
        user.id = id;
        // The first word changes with every player and the second after each twelve: 0 is
        // SwiftFox, 11 BoldFox, 12 SwiftOtter. That makes 72 different names, and usernames are
        // unique, so count must not exceed 72.
        user.username = std::string(first[static_cast<std::size_t>(i) % first.size()]) +
                        second[static_cast<std::size_t>(i) / first.size() % second.size()];
        // Room for "0x", 16 + 16 + 8 hex digits and the terminator. The last eight digits are the
        // player's index, which keeps addresses distinct whatever the hashes are.
        char address[43];
        std::snprintf(address, sizeof address, "0x%016llx%016llx%08x",
                      static_cast<unsigned long long>(StableHash(user.id)),
                      static_cast<unsigned long long>(StableHash(user.id + "/")), static_cast<unsigned>(i));
        user.address = address;
        user.computer = true;
        users.Insert(user, nowMs);
    }
}

// A new live week with the computer players' scores already in its tournaments.
void SeedGameWeek(SqliteDatabase& db, std::int64_t startMs, std::int64_t endMs) {
    GameWeekRow week;
    week.id = "week-" + DateText(startMs);
    week.name = "World Cup " + DateText(startMs);
    week.startMs = startMs;
    week.endMs = endMs;
    CatalogueStore catalogue(db);
    // The id comes from the UTC start date, so a configured week is found again after a restart
    // and its scores are left alone. Two weeks starting on the same UTC day count as one.
    if (catalogue.FindGameWeek(week.id)) {
        return;
    }
    for (const Rarity rarity : TOURNAMENT_RARITIES) {
        week.tournaments.push_back({week.id + "-" + RarityName(rarity), week.id, static_cast<int>(rarity)});
    }
    catalogue.InsertGameWeek(week);

    LevelStore levels(db);
    for (const auto& computer : UserStore(db).Computers()) {
        for (const auto& tournament : week.tournaments) {
            LevelRow level;
            level.id = tournament.id + "-" + computer.id;
            level.type = static_cast<int>(LevelType::Tournament);
            level.userId = computer.id;
            level.rarity = tournament.rarity;
            level.tournamentId = tournament.id;
            level.startMs = startMs;
            levels.Insert(level);
            // The remainder is 0 to 899, so scores run from 50 to 949, and the same level id gives
            // the same score again.
            const auto score = static_cast<std::int64_t>(StableHash(level.id) % 900 + 50);
            levels.Post(level, score, score, startMs);
        }
    }
}

} // namespace

void SeedBackend(SqliteDatabase& db, const LocalBackendOptions& options) {
    const std::int64_t now = options.clock.NowMs();
    db.Transaction([&] {
        CatalogueStore catalogue(db);
        if (Empty(db, "tournament_rewards")) {
            SeedTournamentRewards(catalogue);
        }
        if (Empty(db, "brawl_types")) {
            SeedBrawlTypes(catalogue);
        }
        // Tests for the presence of any computer player, not their number; raising the option
        // later adds none.
        if (UserStore users(db); users.Computers().empty()) {
            SeedComputerPlayers(users, options.computerPlayers, now);
        }
        const auto toMs = [](std::chrono::system_clock::time_point t) {
            return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
        };
        // Both ends must be set; with only one, the choice falls to the live-week test. A
        // configured week is seeded even when another is live.
        if (options.gameWeekStart && options.gameWeekEnd) {
            SeedGameWeek(db, toMs(*options.gameWeekStart), toMs(*options.gameWeekEnd));
        } else if (catalogue.LiveGameWeeks(now).empty()) {
            // Starting a day back makes the week live at once; it spans seven days and ends six
            // days from now.
            SeedGameWeek(db, now - DAY_MS, now + 6 * DAY_MS);
        }
    });
}

} // namespace bw
