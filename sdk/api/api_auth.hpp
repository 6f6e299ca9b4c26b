/*
 * Offers the account calls as static functions that each return a routine and deliver a typed
 * answer to a callback. The strings are taken by value, so the caller's own need not outlive the
 * call.
 */
#pragma once

#include "sdk/api/web_request.hpp"
#include "sdk/model/auth_records.hpp"

namespace bw {

// Sign-up, sign-in and the user-name check.
class APIAuth {
public:
    static engine::Routine UserExist(std::string address, std::string username,
                                     WebRequest::Callback<UserExistResponse> callback);
    // The parameters are all plain strings, so swapped arguments still compile; the address stands
    // between the two tokens.
    static engine::Routine Web3AuthSignUp(std::string idToken, std::string address, std::string appPubKey,
                                          std::string email, std::string username,
                                          WebRequest::Callback<SignUpResponse> callback);
    static engine::Routine MetaMaskSignUp(std::string signature, std::string address, std::string email,
                                          std::string username,
                                          WebRequest::Callback<SignUpResponse> callback);
    // Sends the login network's id token as its only Authorization header, never the stored token.
    static engine::Routine Web3AuthSignIn(std::string appPubKey, std::string idToken,
                                          WebRequest::Callback<SignInResponse> callback);
    // Takes the address first, whereas MetaMaskSignUp takes the signature first.
    static engine::Routine MetaMaskSignIn(std::string address, std::string signature,
                                          WebRequest::Callback<SignInResponse> callback);
};

} // namespace bw
