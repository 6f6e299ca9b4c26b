/*
 * Declares data-only records, each described by a constexpr Fields() table that pairs a
 * capitalized name and a camelCase key with a pointer to the member. Text form, equality and hash
 * all work from that table, so a member added without a Field entry is left out of all three.
 * String members start out null, which is distinct from an empty text, while numbers and flags
 * start at zero or false.
 */
#pragma once

#include "sdk/model/enums.hpp"

// Records of the backend's schema that no operation sends or reads today; they follow the same conventions.
namespace bw {

struct EncryptedScoresDto {
    static constexpr std::string_view NAME = "EncryptedScoresDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    // Null and empty differ: a null score is skipped and the record hashes to 41, while an empty
    // one gives 41 * 59 + 2166136261, which is -2128828616 as a signed 32-bit code.
    String EncryptedScore;

    static constexpr auto Fields() {
        return std::tuple{Field{"EncryptedScore", "encryptedScore", &EncryptedScoresDto::EncryptedScore}};
    }
};

struct ExistDto {
    static constexpr std::string_view NAME = "ExistDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    // A null text leaves no trace in the hash, so the same text hashes alike in Username alone or
    // in Address alone; equality still tells the two records apart.
    String Username;
    String Address;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"Username", "username", &ExistDto::Username, OMIT_DEFAULT},
            Field{"Address", "address", &ExistDto::Address, OMIT_DEFAULT},
        };
    }
};

struct ExistReturnDto {
    static constexpr std::string_view NAME = "ExistReturnDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    bool Exist = false;

    // True hashes to 41 * 59 + 1 = 2420 and false to 2419.
    static constexpr auto Fields() { return std::tuple{Field{"Exist", "exist", &ExistReturnDto::Exist}}; }
};

struct SignInInputExternalWalletDto {
    static constexpr std::string_view NAME = "SignInInputExternalWalletDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Address;

    static constexpr auto Fields() {
        return std::tuple{Field{"Address", "address", &SignInInputExternalWalletDto::Address}};
    }
};

struct SignInInputSocialLoginDto {
    static constexpr std::string_view NAME = "SignInInputSocialLoginDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String AppPubKey;

    static constexpr auto Fields() {
        return std::tuple{Field{"AppPubKey", "appPubKey", &SignInInputSocialLoginDto::AppPubKey}};
    }
};

struct SignInInputWalletDto {
    static constexpr std::string_view NAME = "SignInInputWalletDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String Address;
    String Signature;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Address", "address", &SignInInputWalletDto::Address},
            Field{"Signature", "signature", &SignInInputWalletDto::Signature},
        };
    }
};

struct SignInOutputDto {
    static constexpr std::string_view NAME = "SignInOutputDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String AccessToken;

    static constexpr auto Fields() {
        return std::tuple{Field{"AccessToken", "accessToken", &SignInOutputDto::AccessToken}};
    }
};

struct SignUpDto {
    static constexpr std::string_view NAME = "SignUpDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String IdToken;
    String AppPubKey;
    String Signature;
    String Address;
    String Email;
    String Username;

    static constexpr auto Fields() {
        using namespace field;
        // Address and Username are the two fields without OMIT_DEFAULT. The flag belongs to the
        // table entry, so ExistDto can set it for members of the same names.
        return std::tuple{
            Field{"IdToken", "idToken", &SignUpDto::IdToken, OMIT_DEFAULT},
            Field{"AppPubKey", "appPubKey", &SignUpDto::AppPubKey, OMIT_DEFAULT},
            Field{"Signature", "signature", &SignUpDto::Signature, OMIT_DEFAULT},
            Field{"Address", "address", &SignUpDto::Address},
            Field{"Email", "email", &SignUpDto::Email, OMIT_DEFAULT},
            Field{"Username", "username", &SignUpDto::Username},
        };
    }
};

struct UpdateUserDto {
    static constexpr std::string_view NAME = "UpdateUserDto";
    static constexpr RecordForm FORM = RecordForm::Full;

    String OauthCode;
    // Takes part in the hash even when false, unlike a null OauthCode, so a default record gives
    // 2419 rather than 41.
    bool ClaimZips = false;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"OauthCode", "oauthCode", &UpdateUserDto::OauthCode, OMIT_DEFAULT},
            Field{"ClaimZips", "claimZips", &UpdateUserDto::ClaimZips},
        };
    }
};

struct PaginatedCollection {
    static constexpr std::string_view NAME = "PaginatedCollection";
    static constexpr RecordForm FORM = RecordForm::Full;

    // A negative count enters the hash as its unsigned bit pattern: -1 gives 2419 + 4294967295,
    // which wraps to 2418.
    std::int32_t Count = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"Count", "count", &PaginatedCollection::Count}};
    }
};

struct TrialsLeftByRarity {
    static constexpr std::string_view NAME = "TrialsLeftByRarity";
    static constexpr RecordForm FORM = RecordForm::Full;

    std::int32_t Lives = 0;
    std::int32_t TrialsLeft = 0;
    // The member has the same name as its type and hides it inside the struct, so the type is
    // reached through bw::.
    bw::Rarity Rarity = bw::Rarity::Practice;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Lives", "lives", &TrialsLeftByRarity::Lives},
            Field{"TrialsLeft", "trialsLeft", &TrialsLeftByRarity::TrialsLeft},
            Field{"Rarity", "rarity", &TrialsLeftByRarity::Rarity},
        };
    }
};

struct GameUser {
    static constexpr std::string_view NAME = "GameUser";
    static constexpr RecordForm FORM = RecordForm::Full;

    // Only the length enters the hash, so lists of equal size with different items collide and
    // equality separates them. A null list is skipped, and it does not equal an empty one.
    List<TrialsLeftByRarity> Rarities;
    String Username;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"Rarities", "rarities", &GameUser::Rarities},
            Field{"Username", "username", &GameUser::Username},
        };
    }
};

} // namespace bw
