/*
 * Serves the competition endpoints: the public catalogue, rankings and prize pools, and the
 * signed-in player's levels and brawl rewards. A level begins in StartLevel, which charges any
 * price or bet and stores the row, and ends in PatchLevel, which accepts one score for it. Posting
 * a brawl score also runs SettleBrawl, which may seat computer rivals and close the brawl, after
 * which ClaimBrawl pays the reward. Changes run in a write transaction, and tournament and brawl
 * levels are then answered from a separate read in LevelAnswer. Refusals are thrown as ApiError.
 */
#include "localbackend/competition_routes.hpp"

#include "localbackend/brawl_view.hpp"
#include "localbackend/catalogue_store.hpp"
#include "localbackend/level_store.hpp"
#include "localbackend/notification_store.hpp"
#include "localbackend/random_text.hpp"
#include "localbackend/score_ticket.hpp"
#include "localbackend/stable_hash.hpp"
#include "localbackend/user_store.hpp"
#include "localbackend/wire_json.hpp"
#include "localbackend/wire_records.hpp"

#include <algorithm>
#include <charconv>

namespace bw {

namespace {

// Matches the wire name exactly and leaves out Practice, so a request for practice is refused by
// the callers just like an unknown word.
std::optional<Rarity> RarityFromQuery(const std::string& text) {
    for (const auto& member : EnumInfo<Rarity>::MEMBERS) {
        if (member.value != Rarity::Practice && text == member.wire) {
            return member.value;
        }
    }
    return std::nullopt;
}

// Reward amounts are stored as text. The whole text must be a number that fits: "250" gives 250,
// while an empty text, "12.5", "+5" or an overflowing value gives 0, which the callers treat as no
// prize.
std::int64_t AmountOf(const std::string& text) {
    std::int64_t amount = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), amount);
    return error == std::errc() && end == text.data() + text.size() ? amount : 0;
}

// Debits or credits a bet or reward in its unit; units other than zips and gems are settled
// outside the game.
void AddInUnit(UserStore& users, const std::string& userId, UnitEnum unit, std::int64_t amount) {
    if (unit == UnitEnum::Zip) {
        users.AddZips(userId, amount);
    } else if (unit == UnitEnum::Gem) {
        users.AddGems(userId, amount);
    }
}

} // namespace

// Wraps each member function in a lambda that captures this, so the routes object must outlive the
// router's use of the handlers. The groups in each pattern are read by number: Capture(1) is the
// game name, and Capture(2) is the rarity, level or brawl id.
void CompetitionRoutes::Register(BackendRouter& router) {
    const auto bind = [this](std::string (CompetitionRoutes::*handler)(const ApiRequest&)) {
        return [this, handler](const ApiRequest& request) { return (this->*handler)(request); };
    };
    router.Public(HttpMethod::Get, "/api/games/?", bind(&CompetitionRoutes::Games));
    router.Public(HttpMethod::Get, "/api/games/game-weeks", bind(&CompetitionRoutes::GameWeeks));
    router.Public(HttpMethod::Get, "/api/games/([^/]+)/brawl-types", bind(&CompetitionRoutes::BrawlTypes));
    router.Public(HttpMethod::Get, "/api/games/([^/]+)/levels", bind(&CompetitionRoutes::LiveLevels));
    router.Public(HttpMethod::Get, "/api/arcade/games/([^/]+)/([^/]+)/prize",
                  bind(&CompetitionRoutes::PrizePool));
    router.Protected(HttpMethod::Post, "/api/games/([^/]+)/levels", bind(&CompetitionRoutes::StartLevel));
    router.Protected(HttpMethod::Patch, "/api/games/([^/]+)/levels/([^/]+)",
                     bind(&CompetitionRoutes::PatchLevel));
    router.Protected(HttpMethod::Post, "/api/games/([^/]+)/brawls/([^/]+)/claim",
                     bind(&CompetitionRoutes::ClaimBrawl));
}

// Call this first in handlers whose path has a game name, since it reads Capture(1). Games and
// GameWeeks have no such group and skip it.
void CompetitionRoutes::CheckGame(const ApiRequest& request) const {
    if (request.Capture(1) != _context.options.gameName) {
        throw ApiError::NotFound("no game named " + request.Capture(1));
    }
}

std::string CompetitionRoutes::Games(const ApiRequest&) {
    const auto rewards = _context.db.Read([&] { return CatalogueStore(_context.db).TournamentRewards(); });
    return WireJson(std::vector<Game>{wire::GameRecord(_context.options.gameName, rewards)});
}

std::string CompetitionRoutes::GameWeeks(const ApiRequest& request) {
    if (request.Http().get_param_value("live") != "true") {
        throw ApiError::BadRequest("only the live game weeks are served: add live=true");
    }
    // The clock is read once, so the weeks are selected and described for the same moment.
    const std::int64_t now = _context.NowMs();
    const auto weeks = _context.db.Read([&] { return CatalogueStore(_context.db).LiveGameWeeks(now); });
    std::vector<GameWeek> records;
    for (const auto& week : weeks) {
        records.push_back(wire::GameWeekRecord(week, _context.options.gameName, now));
    }
    return WireJson(records);
}

std::string CompetitionRoutes::BrawlTypes(const ApiRequest& request) {
    CheckGame(request);
    const auto types = _context.db.Read([&] { return CatalogueStore(_context.db).BrawlTypes(); });
    std::vector<BrawlType> records;
    for (const auto& type : types) {
        records.push_back(wire::BrawlTypeRecord(type, _context.options.gameName));
    }
    return WireJson(records);
}

std::string CompetitionRoutes::LiveLevels(const ApiRequest& request) {
    CheckGame(request);
    if (request.Http().get_param_value("live") != "true") {
        throw ApiError::BadRequest("only the live levels are served: add live=true");
    }
    const auto rarity = RarityFromQuery(request.Http().get_param_value("tournamentRarity"));
    if (!rarity) {
        throw ApiError::BadRequest("\"tournamentRarity\" must be common, limited or epic");
    }
    const std::int64_t now = _context.NowMs();
    // Ranking, players and encoding share one read transaction, because the stores need one and
    // each level looks up its own player.
    return _context.db.Read([&] {
        std::vector<TournamentLevel> records;
        UserStore users(_context.db);
        for (const auto& week : CatalogueStore(_context.db).LiveGameWeeks(now)) {
            for (const auto& tournament : week.tournaments) {
                if (tournament.rarity != static_cast<int>(*rarity)) {
                    continue;
                }
                // Places are counted from 1 in ranking order and restart for each tournament. If
                // two live weeks both have a tournament of this rarity, the answer holds two runs
                // of places, one after the other.
                int position = 0;
                for (const auto& level : LevelStore(_context.db).TournamentRanking(tournament.id)) {
                    auto record =
                        wire::TournamentLevelRecord(level, wire::OtherUser(users.FindById(level.userId)));
                    record.Position = ++position;
                    records.push_back(std::move(record));
                }
            }
        }
        return WireJson(records);
    });
}

std::string CompetitionRoutes::PrizePool(const ApiRequest& request) {
    CheckGame(request);
    const auto rarity = RarityFromQuery(request.Capture(2));
    if (!rarity) {
        throw ApiError::BadRequest("the rarity must be common, limited or epic");
    }
    // The World Cup pool of a rarity: the sum of its paid places, in gems.
    std::int64_t amount = 0;
    for (const auto& reward :
         _context.db.Read([&] { return CatalogueStore(_context.db).TournamentRewards(); })) {
        // Rewards of 500, 250 and 100 for the rarity add up to "850". Amounts that are not whole
        // numbers add 0, and a rarity without rewards answers "0".
        if (reward.rarity == static_cast<int>(*rarity)) {
            amount += AmountOf(reward.amount);
        }
    }
    return nlohmann::json{{"rarity", WireString(*rarity)},
                          {"amount", std::to_string(amount)},
                          {"unit", WireString(TournamentRewardUnit::GEM)}}
        .dump();
}

std::string CompetitionRoutes::StartLevel(const ApiRequest& request) {
    CheckGame(request);
    const auto body = ReadBody<StartLevelDto>(request);
    // This snapshot is taken before any price is charged. The paid paths use only its id and read
    // the player again for the answer, so the balance shown there is the new one.
    const UserRow user = _context.db.Read([&] { return UserStore(_context.db).Require(request.UserId()); });
    // The fields are tried in a fixed order: a brawl type wins over a tournament, and both win
    // over a solo rarity. An empty id counts as absent, so a client may send blank fields for the
    // modes it does not want.
    if (body.BrawlTypeId && !body.BrawlTypeId->empty()) {
        return StartBrawl(user, std::string(*body.BrawlTypeId));
    }
    if (body.TournamentId && !body.TournamentId->empty()) {
        return StartTournament(user, std::string(*body.TournamentId));
    }
    if (!body.AvatarRarity) {
        throw ApiError::BadRequest(
            "one of \"avatarRarity\", \"tournamentId\" or \"brawlTypeId\" is required");
    }
    // The reader takes any integer as an enum value; only the table's rarities can be played.
    if (MemberName(*body.AvatarRarity).empty()) {
        throw ApiError::BadRequest("\"avatarRarity\" is not a rarity");
    }
    return StartSolo(user, *body.AvatarRarity);
}

// Solo play costs nothing and touches no balance, so the answer can be built from the rows already
// at hand without going through LevelAnswer.
std::string CompetitionRoutes::StartSolo(const UserRow& user, Rarity rarity) {
    LevelRow level;
    level.id = RandomHex(12);
    level.type = static_cast<int>(LevelType::Solo);
    level.userId = user.id;
    level.rarity = static_cast<int>(rarity);
    level.startMs = _context.NowMs();
    _context.db.Transaction([&] { LevelStore(_context.db).Insert(level); });
    return WireJson(wire::SoloLevelRecord(level, wire::OwnUser(user), _context.options.gameName));
}

std::string CompetitionRoutes::StartTournament(const UserRow& user, const std::string& tournamentId) {
    LevelRow level;
    level.id = RandomHex(12);
    level.type = static_cast<int>(LevelType::Tournament);
    level.userId = user.id;
    level.tournamentId = tournamentId;
    level.startMs = _context.NowMs();
    // The lookups, the charge and the insert share one transaction, and both checks come before
    // the first write, so a refused start has neither charged the player nor stored a level.
    _context.db.Transaction([&] {
        CatalogueStore catalogue(_context.db);
        const auto tournament = catalogue.FindTournament(tournamentId);
        if (!tournament) {
            throw ApiError::NotFound("no tournament " + tournamentId);
        }
        const auto week = catalogue.FindGameWeek(tournament->gameWeekId);
        // The start time stored in the level is the one checked here, so a level that is inserted
        // always began inside its week's window, ends included.
        if (!week || !week->IsLiveAt(level.startMs)) {
            throw ApiError::Conflict("the game week of this tournament is not live");
        }
        level.rarity = tournament->rarity;
        // Only epic and limited tournaments have a price; any other rarity gives 0. The price is
        // positive and is negated below to make it a debit.
        const int price = tournament->rarity == static_cast<int>(Rarity::Epic)      ? EPIC_PRICE
                          : tournament->rarity == static_cast<int>(Rarity::Limited) ? LIMITED_PRICE
                                                                                    : 0;
        UserStore(_context.db).AddZips(user.id, -price);
        LevelStore(_context.db).Insert(level);
    });
    return LevelAnswer(level.id, user.id);
}

std::string CompetitionRoutes::StartBrawl(const UserRow& user, const std::string& brawlTypeId) {
    LevelRow level;
    level.id = RandomHex(12);
    level.type = static_cast<int>(LevelType::Brawl);
    level.userId = user.id;
    level.startMs = _context.NowMs();
    // Finding a brawl and taking the seat happen in one transaction, so another writer cannot take
    // the same seat in between.
    _context.db.Transaction([&] {
        const auto type = CatalogueStore(_context.db).FindBrawlType(brawlTypeId);
        if (!type) {
            throw ApiError::NotFound("no brawl type " + brawlTypeId);
        }
        UserStore users(_context.db);
        // The bet is taken whether the player joins a brawl or opens one. For units other than
        // zips and gems nothing is debited.
        AddInUnit(users, user.id, static_cast<UnitEnum>(type->betUnit), -type->betAmount);
        LevelStore levels(_context.db);
        auto brawl = levels.OpenBrawl(type->id, user.id, type->players);
        // With no brawl to join, the player opens a new one. A brawl counts as unfinished while
        // its endMs is 0, which SettleBrawl and ClaimBrawl both test.
        if (!brawl) {
            brawl = BrawlRow{RandomHex(12), type->id, level.startMs, 0};
            levels.InsertBrawl(*brawl);
        }
        level.rarity = type->rarity;
        level.brawlId = brawl->id;
        levels.Insert(level);
    });
    return LevelAnswer(level.id, user.id);
}

std::string CompetitionRoutes::PatchLevel(const ApiRequest& request) {
    CheckGame(request);
    const std::string levelId = request.Capture(2);
    const auto body = ReadBody<EncryptedScoresDto>(request);
    if (!body.EncryptedScore || body.EncryptedScore->empty()) {
        throw ApiError::BadRequest("\"encryptedScore\" is required");
    }
    const auto ticket = ScoreTicket::Open(std::string(*body.EncryptedScore), _context.secrets.encryptionKey);
    if (!ticket) {
        throw ApiError::BadRequest("the encrypted score does not decrypt");
    }
    // The id inside the ticket must equal the one in the path, so a score made for one level
    // cannot be posted to another.
    if (ticket->id != levelId) {
        throw ApiError::BadRequest("the encrypted score belongs to another level");
    }
    // Zips are limited by the score itself: with a score of 120, zips from 0 to 120 pass and 121
    // is refused. The score may equal maxScore.
    if (ticket->score < 0 || ticket->score > _context.options.maxScore || ticket->zips < 0 ||
        ticket->zips > ticket->score) {
        throw ApiError::BadRequest("the score is out of bounds");
    }
    const std::int64_t now = _context.NowMs();
    const std::string userId = _context.db.Transaction([&] {
        UserStore users(_context.db);
        LevelStore levels(_context.db);
        const UserRow user = users.Require(request.UserId());
        const auto level = levels.Find(levelId);
        // A level of another player gets the same answer as one that does not exist.
        if (!level || level->userId != user.id) {
            throw ApiError::NotFound("no level " + levelId + " of this player");
        }
        // Post reports false when the level already has a score. Zips are credited only after it
        // succeeds, so sending the same ticket twice pays once.
        if (!levels.Post(*level, ticket->score, ticket->zips, now)) {
            throw ApiError::Conflict("this level already has its score");
        }
        users.AddZips(user.id, ticket->zips);
        // Settling runs in the same transaction, after the post, so it already counts this score
        // and the brawl closes together with the score that completes it.
        if (static_cast<LevelType>(level->type) == LevelType::Brawl) {
            SettleBrawl(*level->brawlId);
        }
        return user.id;
    });
    return LevelAnswer(levelId, userId);
}

// Loads the level and its player afresh and picks the answer by level type. TournamentAnswer and
// BrawlAnswer open no transaction themselves and rely on the read started here.
std::string CompetitionRoutes::LevelAnswer(const std::string& levelId, const std::string& userId) {
    // Read after the change committed, so that writers do not queue behind the answer's queries and
    // encoding.
    return _context.db.Read([&] {
        const UserRow user = UserStore(_context.db).Require(userId);
        const auto level = LevelStore(_context.db).Find(levelId);
        if (!level) {
            throw ApiError::NotFound("no level " + levelId + " of this player");
        }
        switch (static_cast<LevelType>(level->type)) {
        case LevelType::Tournament:
            return TournamentAnswer(*level, user);
        case LevelType::Brawl:
            return BrawlAnswer(*level, user);
        case LevelType::Solo:
            break;
        }
        return WireJson(wire::SoloLevelRecord(*level, wire::OwnUser(user), _context.options.gameName));
    });
}

std::string CompetitionRoutes::TournamentAnswer(const LevelRow& level, const UserRow& user) {
    auto record = wire::TournamentLevelRecord(level, wire::OwnUser(user));
    CatalogueStore catalogue(_context.db);
    if (const auto tournament = catalogue.FindTournament(*level.tournamentId)) {
        auto& target =
            record.Tournament.Emplace(wire::TournamentRecord(*tournament, _context.options.gameName));
        if (const auto week = catalogue.FindGameWeek(tournament->gameWeekId)) {
            auto& gameWeek = target.GameWeek.Emplace(
                wire::GameWeekRecord(*week, _context.options.gameName, _context.NowMs()));
            // The week is nested inside one of its own tournaments, so its tournament list is left
            // out of this answer.
            gameWeek.Tournaments.reset();
        }
    }
    LevelStore levels(_context.db);
    // Without a standing, the record keeps its Position and Scores as the level alone gave them.
    if (const auto standing = levels.TournamentStanding(*level.tournamentId, user.id)) {
        UserStore users(_context.db);
        record.Position = standing->position;
        auto& scores = record.Scores.emplace();
        // The neighbours' places follow from the player's own.
        int first = standing->position;
        for (std::size_t i = 0; i < standing->neighbourhood.size(); ++i) {
            if (standing->neighbourhood[i].userId == user.id) {
                // Counts back from the player's own row to the place of the first entry: at
                // position 7 and index 2, the list starts at 5 and its rows get 5, 6, 7 and so on.
                first = standing->position - static_cast<int>(i);
            }
        }
        for (std::size_t i = 0; i < standing->neighbourhood.size(); ++i) {
            const auto& entry = standing->neighbourhood[i];
            auto neighbour =
                wire::TournamentLevelRecord(entry, wire::OtherUser(users.FindById(entry.userId)));
            neighbour.Position = first + static_cast<int>(i);
            scores.push_back(std::move(neighbour));
        }
    }
    return WireJson(record);
}

std::string CompetitionRoutes::BrawlAnswer(const LevelRow& level, const UserRow& user) {
    auto record = wire::BrawlLevelRecord(level, wire::OwnUser(user));
    if (const auto brawl = LevelStore(_context.db).FindBrawl(*level.brawlId)) {
        auto& target = record.Brawl.Emplace(BrawlRecordOf(_context, *brawl));
        // The type is repeated beside the brawl; it stays unset when the brawl's type is no longer
        // found.
        if (target.Type) {
            record.BrawlType = *target.Type;
        }
    }
    return WireJson(record);
}

// Called after a score is posted, inside that transaction. It fills free seats with computers if
// the options allow it, then ends the brawl once every seat has a score. With four seats and one
// player, three computers join and the brawl ends at once. With two players seated and one still
// playing, two computers join, three scores are in, and the brawl waits for the last post.
void CompetitionRoutes::SettleBrawl(const std::string& brawlId) {
    LevelStore levels(_context.db);
    const auto brawl = levels.FindBrawl(brawlId);
    const auto type = brawl ? CatalogueStore(_context.db).FindBrawlType(brawl->brawlTypeId) : std::nullopt;
    // A missing brawl also leaves type empty, so this one test covers both cases before brawl is
    // read. A brawl that has ended is left alone, which keeps its end time and notifications from
    // being repeated.
    if (!type || brawl->endMs != 0) {
        return;
    }
    const std::int64_t now = _context.NowMs();
    // Levels without a score are included, so a player who is still playing keeps the seat and no
    // computer is put there.
    auto seated = levels.BrawlLevels(brawlId, false);
    if (_context.options.computerRivalsInBrawls) {
        auto computers = UserStore(_context.db).Computers();
        // A different, reproducible choice of rivals for every brawl.
        std::sort(computers.begin(), computers.end(), [&](const UserRow& a, const UserRow& b) {
            return StableHash(brawlId + a.id) < StableHash(brawlId + b.id);
        });
        for (const auto& computer : computers) {
            if (static_cast<int>(seated.size()) >= type->players) {
                break;
            }
            // A computer seated by an earlier call is skipped, so it cannot hold two seats in one
            // brawl.
            if (std::any_of(seated.begin(), seated.end(),
                            [&](const LevelRow& l) { return l.userId == computer.id; })) {
                continue;
            }
            // The values are positional and must follow the field order of LevelRow. The rival
            // pays no bet and has no tournament.
            LevelRow rival{RandomHex(12),
                           static_cast<int>(LevelType::Brawl),
                           computer.id,
                           type->rarity,
                           std::nullopt,
                           brawlId,
                           0,
                           0,
                           now,
                           0,
                           false};
            levels.Insert(rival);
            // The score comes from the rival's level id: a hash of 1234 gives 1234 % 400 + 40 =
            // 74. The remainder keeps it below 440.
            const auto score = static_cast<std::int64_t>(StableHash(rival.id) % 400 + 40);
            levels.Post(rival, score, score, now);
            seated.push_back(rival);
        }
    }
    // Read again from the database, because the rivals inserted above have posted scores since the
    // seats were listed. With too few computers to fill the seats, the brawl stays open.
    const auto posted = levels.BrawlLevels(brawlId, true);
    if (static_cast<int>(posted.size()) < type->players) {
        return;
    }
    levels.EndBrawl(brawlId, now);
    NotificationStore notifications(_context.db);
    UserStore users(_context.db);
    for (const auto& level : posted) {
        const auto player = users.FindById(level.userId);
        // Only people are notified; computers and players no longer found are passed over.
        if (player && !player->computer) {
            notifications.Add({RandomHex(12), player->id,
                               static_cast<int>(NotificationType::BrawlResultsAreOut), brawlId, brawlId,
                               false, "Brawl results are out",
                               "Your brawl has finished. See where you placed!", now});
        }
    }
}

// The claimed check, the credit and the mark share one transaction, so a reward is paid at most
// once per level.
std::string CompetitionRoutes::ClaimBrawl(const ApiRequest& request) {
    CheckGame(request);
    const std::string brawlId = request.Capture(2);
    return _context.db.Transaction([&] {
        UserStore users(_context.db);
        LevelStore levels(_context.db);
        const UserRow user = users.Require(request.UserId());
        const auto brawl = levels.FindBrawl(brawlId);
        if (!brawl) {
            throw ApiError::NotFound("no brawl " + brawlId);
        }
        const auto posted = levels.BrawlLevels(brawlId, true);
        const auto mine = std::find_if(posted.begin(), posted.end(),
                                       [&](const LevelRow& l) { return l.userId == user.id; });
        // Checked before the finish, so a player without a score here gets "not found" even while
        // the brawl is running.
        if (mine == posted.end()) {
            throw ApiError::NotFound("this player has no score in brawl " + brawlId);
        }
        if (brawl->endMs == 0) {
            throw ApiError::Conflict("the brawl has not finished");
        }
        if (mine->claimed) {
            throw ApiError::Conflict("the reward of this brawl was already claimed");
        }
        // The list is sorted best first, so the place is the index plus one: the second entry, at
        // index 1, takes position 2.
        const int position = static_cast<int>(mine - posted.begin()) + 1;
        const auto type = CatalogueStore(_context.db).FindBrawlType(brawl->brawlTypeId);
        const auto reward = std::find_if(type->rewards.begin(), type->rewards.end(),
                                         [&](const RewardRow& r) { return r.position == position; });
        // A place without a reward, or with an amount that AmountOf reads as 0, is refused before
        // anything is credited or marked.
        if (reward == type->rewards.end() || AmountOf(reward->amount) <= 0) {
            throw ApiError::Conflict("position " + std::to_string(position) + " earns no reward");
        }
        AddInUnit(users, user.id, static_cast<UnitEnum>(reward->unit), AmountOf(reward->amount));
        // The level is marked even when the unit is neither zips nor gems and AddInUnit changed no
        // balance.
        levels.MarkClaimed(mine->id);
        auto record = wire::BrawlRewardRecord(*reward);
        record.BrawlType = wire::BrawlTypeRecord(*type, _context.options.gameName);
        return WireJson(record);
    });
}

} // namespace bw
