#pragma once

#include "localbackend/backend_context.hpp"
#include "localbackend/backend_router.hpp"
#include "sdk/model/enums.hpp"

namespace bw {

struct LevelRow;
struct UserRow;

// The game catalogue, level creation and scoring, rankings and brawl claims.
class CompetitionRoutes {
public:
    static constexpr int LIMITED_PRICE = 2000;
    static constexpr int EPIC_PRICE = 5000;

    explicit CompetitionRoutes(BackendContext& context) : _context(context) {}
    void Register(BackendRouter& router);

private:
    std::string Games(const ApiRequest& request);
    std::string GameWeeks(const ApiRequest& request);
    std::string BrawlTypes(const ApiRequest& request);
    std::string LiveLevels(const ApiRequest& request);
    std::string PrizePool(const ApiRequest& request);
    std::string StartLevel(const ApiRequest& request);
    std::string PatchLevel(const ApiRequest& request);
    std::string ClaimBrawl(const ApiRequest& request);

    void CheckGame(const ApiRequest& request) const;
    std::string StartSolo(const UserRow& user, Rarity rarity);
    std::string StartTournament(const UserRow& user, const std::string& tournamentId);
    std::string StartBrawl(const UserRow& user, const std::string& brawlTypeId);
    // The answer to a level's start or score: the level as it stands once the change committed.
    std::string LevelAnswer(const std::string& levelId, const std::string& userId);
    std::string TournamentAnswer(const LevelRow& level, const UserRow& user);
    std::string BrawlAnswer(const LevelRow& level, const UserRow& user);
    // Settles a brawl once every seat has a score: seats still empty go to computer players when
    // that is enabled, and the players are told that the results are out.
    void SettleBrawl(const std::string& brawlId);

    BackendContext& _context;
};

} // namespace bw
