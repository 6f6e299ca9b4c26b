/*
 * Describes games, game weeks, tournaments and brawls, the rewards they offer and the levels
 * played in them. A Tournament ties a GameWeek to a Game, while a Brawl takes its game, rarity and
 * bet from a BrawlType. The solo, tournament and brawl levels share the members of LevelBase, but
 * each lists them again in its own Fields() table. StartLevelDto stands apart as the request that
 * starts a level. Parents list their children and children refer back, so the graph can contain
 * cycles.
 */
#pragma once

#include "sdk/model/account_records.hpp"

namespace bw {

// Game already lists rewards and levels that are defined further down, and those refer back to
// Game, hence the declarations up front.
struct Game;
struct GameWeek;
struct Tournament;
struct TournamentReward;
struct TournamentLevel;
struct BrawlType;
struct BrawlReward;
struct Brawl;
struct BrawlLevel;

struct Game {
    static constexpr std::string_view NAME = "Game";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Name;
    String DisplayName;
    String AppStoreBundleId;
    String PlayStorePackageName;
    List<TournamentReward> Rewards;
    List<TournamentLevel> Levels;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Name", "name", &Game::Name},
            Field{"DisplayName", "displayName", &Game::DisplayName},
            Field{"AppStoreBundleId", "appStoreBundleId", &Game::AppStoreBundleId},
            Field{"PlayStorePackageName", "playStorePackageName", &Game::PlayStorePackageName},
            Field{"Rewards", "rewards", &Game::Rewards},
            Field{"Levels", "levels", &Game::Levels},
        };
    }
};

struct GameWeek {
    static constexpr std::string_view NAME = "GameWeek";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Id;
    String Name;
    // Stored as its own flag; nothing here derives it from GameStart and GameEnd or keeps the
    // three in step.
    bool Live = false;
    DateTime GameStart;
    DateTime GameEnd;
    List<Tournament> Tournaments;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Id", "id", &GameWeek::Id},
            Field{"Name", "name", &GameWeek::Name},
            Field{"Live", "live", &GameWeek::Live},
            Field{"GameStart", "gameStart", &GameWeek::GameStart},
            Field{"GameEnd", "gameEnd", &GameWeek::GameEnd},
            Field{"Tournaments", "tournaments", &GameWeek::Tournaments},
        };
    }
};

struct Tournament {
    static constexpr std::string_view NAME = "Tournament";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Id;
    bw::Rarity Rarity = bw::Rarity::Practice;
    // As in the account records, bw:: is needed because the member hides the type it is named
    // after.
    Ref<bw::GameWeek> GameWeek;
    Ref<bw::Game> Game;
    List<TournamentLevel> Levels;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Id", "id", &Tournament::Id},
            Field{"Rarity", "rarity", &Tournament::Rarity},
            Field{"GameWeek", "gameWeek", &Tournament::GameWeek},
            Field{"Game", "game", &Tournament::Game},
            Field{"Levels", "levels", &Tournament::Levels},
        };
    }
};

struct TournamentReward {
    static constexpr std::string_view NAME = "TournamentReward";
    static constexpr RecordForm FORM = RecordForm::Full;
    using UnitEnum = TournamentRewardUnit;

    Ref<bw::Game> Game;
    bw::Rarity Rarity = bw::Rarity::Practice;
    // The amount is text, so sums and comparisons by size need a conversion first.
    String Amount;
    // UnitEnum is the alias declared in this struct, TournamentRewardUnit. It hides the UnitEnum
    // that BrawlType and BrawlReward use for their units. The braces start it at the enumerator
    // value 0.
    UnitEnum Unit{};
    // A Decimal here, while the position in BrawlReward is an integer; code shared by both rewards
    // has to allow for that.
    Decimal Position;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Game", "game", &TournamentReward::Game},
            Field{"Rarity", "rarity", &TournamentReward::Rarity},
            Field{"Amount", "amount", &TournamentReward::Amount},
            Field{"Unit", "unit", &TournamentReward::Unit},
            Field{"Position", "position", &TournamentReward::Position},
        };
    }
};

// The members every level shares; the level records list them in their own tables.
struct LevelBase {
    // The braces give the value 0 of LevelType until a real type is set.
    LevelType Type{};
    String Id;
    std::int32_t Score = 0;
    Ref<bw::User> User;

    // Needed because the constructor below suppresses the implicit one, and the level records are
    // default-constructed through it.
    LevelBase() = default;
    // The arguments come as id, type, score, user, while the members are declared with Type first;
    // the initialiser list follows the declaration. The derived levels declare no constructors and
    // stay aggregates, so SoloLevel{LevelBase(id, type, 50, user), 10} sets Score to 50 and Zips
    // to 10.
    LevelBase(String id, LevelType type, std::int32_t score, Ref<bw::User> user)
        : Type(type), Id(std::move(id)), Score(score), User(std::move(user)) {}
};

// A level tied to a game and an avatar rarity, with no tournament or brawl behind it. Its table
// covers the four inherited members too; leaving one out would hide it from code that goes by the
// table.
struct SoloLevel : LevelBase {
    static constexpr std::string_view NAME = "SoloLevel";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Zips = 0;
    Ref<bw::Game> Game;
    Rarity AvatarRarity = Rarity::Practice;
    DateTime StartDate;
    DateTime EndDate;

    static constexpr auto Fields() {
        using namespace field;
        // &SoloLevel::Score names an inherited member, so its type is a pointer into LevelBase,
        // not into SoloLevel. Id, Type and User are the same case, and code that applies the table
        // has to accept both kinds. The entries also stand in another order than the members, so
        // do not infer one order from the other.
        return std::tuple{
            Field{"Score", "score", &SoloLevel::Score},
            Field{"Zips", "zips", &SoloLevel::Zips, OMIT_DEFAULT},
            Field{"Game", "game", &SoloLevel::Game, OMIT_DEFAULT},
            Field{"AvatarRarity", "avatarRarity", &SoloLevel::AvatarRarity},
            Field{"Id", "id", &SoloLevel::Id, REQUIRED},
            Field{"Type", "type", &SoloLevel::Type},
            Field{"User", "user", &SoloLevel::User},
            Field{"StartDate", "startDate", &SoloLevel::StartDate},
            Field{"EndDate", "endDate", &SoloLevel::EndDate, OMIT_DEFAULT},
        };
    }
};

// A level played in a tournament. It can hold further levels of its own type in Scores, so code
// that descends into it has to cope with nesting.
struct TournamentLevel : LevelBase {
    static constexpr std::string_view NAME = "TournamentLevel";
    static constexpr RecordForm FORM = RecordForm::Full;

    // Optional, unlike the Zips of the other two level records: no value and a value of 0 stay
    // distinct. The same goes for Position.
    std::optional<std::int32_t> Zips;
    std::optional<std::int32_t> Position;
    List<TournamentLevel> Scores;
    Ref<bw::Tournament> Tournament;
    DateTime StartDate;
    DateTime EndDate;

    static constexpr auto Fields() {
        using namespace field;
        // EndDate carries no flag here, while the solo and brawl levels mark theirs OMIT_DEFAULT.
        // Id is REQUIRED in all three.
        return std::tuple{
            Field{"Score", "score", &TournamentLevel::Score},
            Field{"Zips", "zips", &TournamentLevel::Zips},
            Field{"Position", "position", &TournamentLevel::Position},
            Field{"Scores", "scores", &TournamentLevel::Scores, OMIT_DEFAULT},
            Field{"Tournament", "tournament", &TournamentLevel::Tournament},
            Field{"Id", "id", &TournamentLevel::Id, REQUIRED},
            Field{"Type", "type", &TournamentLevel::Type},
            Field{"User", "user", &TournamentLevel::User},
            Field{"StartDate", "startDate", &TournamentLevel::StartDate},
            Field{"EndDate", "endDate", &TournamentLevel::EndDate},
        };
    }
};

// The template a Brawl refers to: game, rarity, number of players and bet are kept here once, and
// the brawl itself holds only its type, levels and end.
struct BrawlType {
    static constexpr std::string_view NAME = "BrawlType";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Players = 0;
    String Id;
    Ref<bw::Game> Game;
    bw::Rarity Rarity = bw::Rarity::Practice;
    // A number in memory, but its entry carries INT_AS_STRING. The reward amounts are Strings in
    // memory as well, so the two do not compare directly.
    std::int32_t BetAmount = 0;
    UnitEnum BetUnit{};
    List<BrawlLevel> Levels;
    List<BrawlReward> Rewards;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"Players", "players", &BrawlType::Players},
            Field{"Id", "id", &BrawlType::Id},
            Field{"Game", "game", &BrawlType::Game},
            Field{"Rarity", "rarity", &BrawlType::Rarity},
            Field{"BetAmount", "betAmount", &BrawlType::BetAmount, INT_AS_STRING},
            Field{"BetUnit", "betUnit", &BrawlType::BetUnit},
            Field{"Levels", "levels", &BrawlType::Levels},
            Field{"Rewards", "rewards", &BrawlType::Rewards},
        };
    }
};

struct BrawlReward {
    static constexpr std::string_view NAME = "BrawlReward";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Position = 0;
    // Leads back to the type whose Rewards may list this record, which closes a cycle.
    Ref<bw::BrawlType> BrawlType;
    String Amount;
    UnitEnum Unit{};

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Position", "position", &BrawlReward::Position},
            Field{"BrawlType", "brawlType", &BrawlReward::BrawlType},
            Field{"Amount", "amount", &BrawlReward::Amount},
            Field{"Unit", "unit", &BrawlReward::Unit},
        };
    }
};

struct Brawl {
    static constexpr std::string_view NAME = "Brawl";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Id;
    // No bw:: is needed, since the member is called Type and does not hide BrawlType.
    Ref<BrawlType> Type;
    List<BrawlLevel> Levels;
    DateTime EndDate;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"Id", "id", &Brawl::Id},
            Field{"Type", "type", &Brawl::Type},
            Field{"Levels", "levels", &Brawl::Levels},
            Field{"EndDate", "endDate", &Brawl::EndDate, OMIT_DEFAULT},
        };
    }
};

struct BrawlLevel : LevelBase {
    static constexpr std::string_view NAME = "BrawlLevel";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Zips = 0;
    Ref<bw::Brawl> Brawl;
    // The id stands beside the reference and can be set without it. Nothing here keeps it equal to
    // Brawl->Id, so code that sets both has to see to that.
    String BrawlId;
    // The type can also be reached through Brawl->Type; the two references are set separately.
    Ref<bw::BrawlType> BrawlType;
    DateTime StartDate;
    DateTime EndDate;

    static constexpr auto Fields() {
        using namespace field;
        // Both ways of naming the brawl, Brawl and BrawlId, are marked OMIT_DEFAULT, whereas
        // BrawlType is not.
        return std::tuple{
            Field{"Score", "score", &BrawlLevel::Score},
            Field{"Zips", "zips", &BrawlLevel::Zips, OMIT_DEFAULT},
            Field{"Brawl", "brawl", &BrawlLevel::Brawl, OMIT_DEFAULT},
            Field{"BrawlId", "brawlId", &BrawlLevel::BrawlId, OMIT_DEFAULT},
            Field{"BrawlType", "brawlType", &BrawlLevel::BrawlType},
            Field{"Id", "id", &BrawlLevel::Id, REQUIRED},
            Field{"Type", "type", &BrawlLevel::Type},
            Field{"User", "user", &BrawlLevel::User},
            Field{"StartDate", "startDate", &BrawlLevel::StartDate},
            Field{"EndDate", "endDate", &BrawlLevel::EndDate, OMIT_DEFAULT},
        };
    }
};

// The body of the three level-start requests; each start sets one member.
struct StartLevelDto {
    static constexpr std::string_view NAME = "StartLevelDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    // Optional because a plain Rarity would start as Practice, and a brawl or tournament start
    // would then look like a solo start with practice avatars.
    std::optional<Rarity> AvatarRarity;
    String BrawlTypeId;
    String TournamentId;

    static constexpr auto Fields() {
        using namespace field;
        // All three entries need OMIT_DEFAULT, as one start leaves the other two members unset.
        return std::tuple{
            Field{"AvatarRarity", "avatarRarity", &StartLevelDto::AvatarRarity, OMIT_DEFAULT},
            Field{"BrawlTypeId", "brawlTypeId", &StartLevelDto::BrawlTypeId, OMIT_DEFAULT},
            Field{"TournamentId", "tournamentId", &StartLevelDto::TournamentId, OMIT_DEFAULT},
        };
    }
};

} // namespace bw
