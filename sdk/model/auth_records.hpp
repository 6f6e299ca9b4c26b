/*
 * Declares what is sent and received when checking for a user, signing up and signing in, along
 * with a tournament score and its user. Each record is plain data with a Fields() table; nothing
 * here sends or parses anything. Text members are Strings that can lack a value, so a reader has
 * to check for one or supply a fallback, as the two ToString methods do. Those methods build text
 * for display, and the table plays no part in them.
 */
#pragma once

#include "sdk/model/field_table.hpp"

// Bodies and answers of the sign-in service. Their JSON names are the field names as written, and they take
// no part in the text form, equality and hash of the other records.
namespace bw {

// Both fields carry OMIT_EMPTY, where the sign-up and sign-in requests use OMIT_DEFAULT. The
// distinction matters because a String can be absent or can hold empty text, and these are
// different states.
struct UserExistRequest {
    static constexpr std::string_view NAME = "UserExistRequest";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String username;
    String address;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"username", "username", &UserExistRequest::username, OMIT_EMPTY},
            Field{"address", "address", &UserExistRequest::address, OMIT_EMPTY},
        };
    }
};

struct UserExistResponse {
    static constexpr std::string_view NAME = "UserExistResponse";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    // Starts as false, so an answer in which it was not set reads as "no such user".
    bool exist = false;

    static constexpr auto Fields() { return std::tuple{Field{"exist", "exist", &UserExistResponse::exist}}; }
};

// Holds the three fields of SignInRequest and adds idToken, email and username. A change to one of
// the shared fields probably concerns both records.
struct SignUpRequest {
    static constexpr std::string_view NAME = "SignUpRequest";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String idToken;
    String signature;
    String appPubKey;
    String address;
    String email;
    String username;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"idToken", "idToken", &SignUpRequest::idToken, OMIT_DEFAULT},
            Field{"signature", "signature", &SignUpRequest::signature, OMIT_DEFAULT},
            Field{"appPubKey", "appPubKey", &SignUpRequest::appPubKey, OMIT_DEFAULT},
            Field{"address", "address", &SignUpRequest::address, OMIT_DEFAULT},
            Field{"email", "email", &SignUpRequest::email, OMIT_DEFAULT},
            Field{"username", "username", &SignUpRequest::username, OMIT_DEFAULT},
        };
    }
};

// The signing-in subset of SignUpRequest: the same member names and flags, without idToken, email
// and username.
struct SignInRequest {
    static constexpr std::string_view NAME = "SignInRequest";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String appPubKey;
    String address;
    String signature;

    static constexpr auto Fields() {
        using namespace field;
        return std::tuple{
            Field{"appPubKey", "appPubKey", &SignInRequest::appPubKey, OMIT_DEFAULT},
            Field{"address", "address", &SignInRequest::address, OMIT_DEFAULT},
            Field{"signature", "signature", &SignInRequest::signature, OMIT_DEFAULT},
        };
    }
};

struct SignInResponse {
    static constexpr std::string_view NAME = "SignInResponse";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    // Without a value until it is filled in, so test it before use; an absent token and an empty
    // one are different states here.
    String accessToken;

    static constexpr auto Fields() {
        return std::tuple{Field{"accessToken", "accessToken", &SignInResponse::accessToken}};
    }
};

struct SignUpResponse {
    static constexpr std::string_view NAME = "SignUpResponse";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String email;
    String username;
    String profilePictureUrl;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"email", "email", &SignUpResponse::email},
            Field{"username", "username", &SignUpResponse::username},
            Field{"profilePictureUrl", "profilePictureUrl", &SignUpResponse::profilePictureUrl},
        };
    }
    // Gives three lines parted by \r\n, with none after the last. An absent member leaves its
    // label in place with nothing behind it: with only the username "ann" set, the second line is
    // "Username: ann" and the other two are bare labels. Absent and empty text therefore look
    // alike.
    std::string ToString() const {
        return "Email: " + std::string(email.value_or("")) +
               "\r\nUsername: " + std::string(username.value_or("")) +
               "\r\nProfile picture URL: " + std::string(profilePictureUrl.value_or(""));
    }
};

struct ScoreTournamentUser {
    static constexpr std::string_view NAME = "ScoreTournamentUser";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    String username;
    String profilePictureUrl;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"username", "username", &ScoreTournamentUser::username},
            Field{"profilePictureUrl", "profilePictureUrl", &ScoreTournamentUser::profilePictureUrl},
        };
    }
};

struct ScoreTournament {
    static constexpr std::string_view NAME = "ScoreTournament";
    static constexpr RecordForm FORM = RecordForm::JsonOnly;

    std::int32_t value = 0;
    // May be null, as ToString allows for; a score can exist without its user.
    Ref<ScoreTournamentUser> user;

    static constexpr auto Fields() {
        return std::tuple{
            Field{"value", "value", &ScoreTournament::value},
            Field{"user", "user", &ScoreTournament::user},
        };
    }
    std::string ToString() const {
        // Checks the reference first and then the name, since user->username may be read only
        // through a non-null reference. Either one missing gives an empty name: a default record
        // prints "Username: ", then " | Value: 0".
        const std::string name = user && user->username ? std::string(*user->username) : std::string();
        return "Username: " + name + " | Value: " + std::to_string(value);
    }
};

} // namespace bw
