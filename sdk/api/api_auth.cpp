/*
 * Builds the JSON bodies for sign-up, sign-in and the user-name check and posts them through
 * WebRequest. The functions are not coroutines themselves: each fills and serializes its record
 * during the call, then returns the routine that WebRequest::Post gives it. Sign-up and sign-in
 * requests are marked Payload::Credentials; the user-name check is not.
 */
#include "sdk/api/api_auth.hpp"

#include "sdk/api/api_url.hpp"
#include "sdk/model/json.hpp"

namespace bw {

namespace {

// Converts to the records' own String type. Callers move their argument in, so it must not be read
// afterwards.
String Text(std::string value) {
    return String(value);
}

} // namespace

engine::Routine APIAuth::UserExist(std::string address, std::string username,
                                   WebRequest::Callback<UserExistResponse> callback) {
    UserExistRequest body;
    body.username = Text(std::move(username));
    body.address = Text(std::move(address));
    return WebRequest::Post<UserExistResponse>(ApiUrl("users/exist"), ToJson(body, JsonStyle::Compact),
                                               std::move(callback), false);
}

// Shares the "auth/signup" endpoint and the record with MetaMaskSignUp; this one fills idToken and
// appPubKey and leaves signature at its default.
engine::Routine APIAuth::Web3AuthSignUp(std::string idToken, std::string address, std::string appPubKey,
                                        std::string email, std::string username,
                                        WebRequest::Callback<SignUpResponse> callback) {
    SignUpRequest body;
    body.idToken = Text(std::move(idToken));
    body.appPubKey = Text(std::move(appPubKey));
    body.address = Text(std::move(address));
    body.email = Text(std::move(email));
    body.username = Text(std::move(username));
    return WebRequest::Post<SignUpResponse>(ApiUrl("auth/signup"), ToJson(body, JsonStyle::Compact),
                                            std::move(callback), false, std::nullopt, Payload::Credentials);
}

// Fills signature and leaves idToken and appPubKey at their defaults.
engine::Routine APIAuth::MetaMaskSignUp(std::string signature, std::string address, std::string email,
                                        std::string username, WebRequest::Callback<SignUpResponse> callback) {
    SignUpRequest body;
    body.signature = Text(std::move(signature));
    body.address = Text(std::move(address));
    body.email = Text(std::move(email));
    body.username = Text(std::move(username));
    return WebRequest::Post<SignUpResponse>(ApiUrl("auth/signup"), ToJson(body, JsonStyle::Compact),
                                            std::move(callback), false, std::nullopt, Payload::Credentials);
}

// The id token is not part of the body. It travels in the header, so a token "abc" is sent as
// "Bearer abc", and only appPubKey is serialized.
engine::Routine APIAuth::Web3AuthSignIn(std::string appPubKey, std::string idToken,
                                        WebRequest::Callback<SignInResponse> callback) {
    SignInRequest body;
    body.appPubKey = Text(std::move(appPubKey));
    return WebRequest::Post<SignInResponse>(
        ApiUrl("auth/signin-social-login"), ToJson(body, JsonStyle::Compact), std::move(callback), false,
        WebRequest::Header{"Authorization", "Bearer " + idToken}, Payload::Credentials);
}

// Here the proof of identity is in the body, address and signature together, and the place of the
// extra header stays empty.
engine::Routine APIAuth::MetaMaskSignIn(std::string address, std::string signature,
                                        WebRequest::Callback<SignInResponse> callback) {
    SignInRequest body;
    body.address = Text(std::move(address));
    body.signature = Text(std::move(signature));
    return WebRequest::Post<SignInResponse>(ApiUrl("auth/signin-wallet"), ToJson(body, JsonStyle::Compact),
                                            std::move(callback), false, std::nullopt, Payload::Credentials);
}

} // namespace bw
