#pragma once

#include "sdk/api/web_request.hpp"
#include "sdk/model/account_records.hpp"

namespace bw {

// The signed-in user. The paths name the cached user ("users/" alone when there is none).
class APIUser {
public:
    static constexpr std::string_view CLAIM_ZIPS_BODY = "{\"claimZips\": true }";
    static constexpr std::string_view CLAIM_FIRST_WORLD_CUP_REWARD_BODY =
        "{\"claimFirstWorldCupReward\": true }";

    static engine::Routine GetUser(WebRequest::Callback<User> callback);
    static engine::Routine PatchUser(std::string json, WebRequest::Callback<User> callback);
    static engine::Routine DeleteAccount(WebRequest::Callback<bool> callback);
    static engine::Routine ClaimZips(WebRequest::Callback<User> callback);
    static engine::Routine ClaimFirstWorldCupReward(WebRequest::Callback<User> callback);
};

} // namespace bw
