/*
 * Describes users, wallets, avatars, collections and their supplies as plain structs, each with a
 * static table that pairs a member with its name, its JSON name and optional flags. Code that goes
 * by Fields() can handle the records without knowing them, so a new member has to be entered in
 * the table too. The records refer to one another through Ref and List in both directions, for
 * example from Wallet to Avatars and from Avatar back to Wallet. A walk that follows both
 * directions may therefore go round in circles unless it stops itself.
 */
#pragma once

#include "sdk/model/enums.hpp"

namespace bw {

// The records refer to each other in cycles, so no order of definitions would do without these
// declarations. Ref and List are used below with types that are only declared at that point, and
// have to accept that.
struct Wallet;
struct Avatar;
struct Collection;
struct CollectionSupply;

struct User {
    static constexpr std::string_view NAME = "User";
    static constexpr RecordForm FORM = RecordForm::Full;

    // A plain integer has no absent state, so 0 stands both for a balance of zero and for one that
    // was not set. A String can be without a value.
    std::int32_t Gems = 0;
    std::int32_t Zips = 0;
    String PaginationId;
    String Email;
    String Username;
    String StripeCustomerId;
    String DiscordId;
    String DiscordUsername;
    String DiscordDiscriminator;
    String ProfilePictureUrl;
    // The member has the name of its type and hides it inside the struct; bw:: keeps the type
    // reachable. The same holds for the other members named after their types.
    Ref<bw::Wallet> Wallet;
    DateTime NextZipsClaim;
    DateTime ClaimedFirstWorldCupRewardAt;

    static constexpr auto Fields() {
        using namespace field;
        // Flags combine with |, as in the last entry, the one field of this table marked
        // NOT_COMPARED.
        return std::tuple{
            Field{"Gems", "gems", &User::Gems, OMIT_DEFAULT},
            Field{"Zips", "zips", &User::Zips, OMIT_DEFAULT},
            Field{"PaginationId", "paginationId", &User::PaginationId},
            Field{"Email", "email", &User::Email, OMIT_DEFAULT},
            Field{"Username", "username", &User::Username},
            Field{"StripeCustomerId", "stripeCustomerId", &User::StripeCustomerId, OMIT_DEFAULT},
            Field{"DiscordId", "discordId", &User::DiscordId, OMIT_DEFAULT},
            Field{"DiscordUsername", "discordUsername", &User::DiscordUsername, OMIT_DEFAULT},
            Field{"DiscordDiscriminator", "discordDiscriminator", &User::DiscordDiscriminator, OMIT_DEFAULT},
            Field{"ProfilePictureUrl", "profilePictureUrl", &User::ProfilePictureUrl, OMIT_DEFAULT},
            Field{"Wallet", "wallet", &User::Wallet},
            Field{"NextZipsClaim", "nextZipsClaim", &User::NextZipsClaim, OMIT_DEFAULT},
            Field{"ClaimedFirstWorldCupRewardAt", "claimedFirstWorldCupRewardAt",
                  &User::ClaimedFirstWorldCupRewardAt, OMIT_DEFAULT | NOT_COMPARED},
        };
    }
};

struct Wallet {
    static constexpr std::string_view NAME = "Wallet";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Address;
    // The way back to the owner: User::Wallet leads here and this leads to the user. Unlike
    // User::Wallet, its entry is marked OMIT_DEFAULT.
    Ref<bw::User> User;
    List<Avatar> Avatars;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"Address", "address", &Wallet::Address},
            Field{"User", "user", &Wallet::User, OMIT_DEFAULT},
            Field{"Avatars", "avatars", &Wallet::Avatars},
        };
    }
};

struct Avatar {
    static constexpr std::string_view NAME = "Avatar";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Lives = 0;
    String PaginationId;
    // A record whose rarity is not set counts as Practice and cannot be told from one set to
    // Practice.
    bw::Rarity Rarity = bw::Rarity::Practice;
    Ref<bw::Collection> Collection;
    String TokenId;
    Ref<bw::Wallet> Wallet;
    String SkinUrl;
    DateTime CreatedAt;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"Lives", "lives", &Avatar::Lives},
            Field{"PaginationId", "paginationId", &Avatar::PaginationId},
            Field{"Rarity", "rarity", &Avatar::Rarity},
            Field{"Collection", "collection", &Avatar::Collection},
            Field{"TokenId", "tokenId", &Avatar::TokenId},
            Field{"Wallet", "wallet", &Avatar::Wallet},
            Field{"SkinUrl", "skinUrl", &Avatar::SkinUrl, OMIT_DEFAULT},
            Field{"CreatedAt", "createdAt", &Avatar::CreatedAt},
        };
    }
};

struct Collection {
    static constexpr std::string_view NAME = "Collection";
    static constexpr RecordForm FORM = RecordForm::Full;

    bool Live = false;
    String Name;
    String Address;
    List<Avatar> Avatars;
    List<CollectionSupply> Supplies;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Live", "live", &Collection::Live},
            Field{"Name", "name", &Collection::Name},
            Field{"Address", "address", &Collection::Address},
            Field{"Avatars", "avatars", &Collection::Avatars},
            Field{"Supplies", "supplies", &Collection::Supplies},
        };
    }
};

struct CollectionSupply {
    static constexpr std::string_view NAME = "CollectionSupply";
    static constexpr RecordForm FORM = RecordForm::Full;

    // The token range is numeric, while Avatar::TokenId is text, so matching an avatar to a supply
    // takes a conversion.
    std::int32_t TokenIdStart = 0;
    std::int32_t TokenIdEnd = 0;
    bw::Rarity Rarity = bw::Rarity::Practice;
    Ref<bw::Collection> Collection;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"TokenIdStart", "tokenIdStart", &CollectionSupply::TokenIdStart},
            Field{"TokenIdEnd", "tokenIdEnd", &CollectionSupply::TokenIdEnd},
            Field{"Rarity", "rarity", &CollectionSupply::Rarity},
            Field{"Collection", "collection", &CollectionSupply::Collection},
        };
    }
};

} // namespace bw
