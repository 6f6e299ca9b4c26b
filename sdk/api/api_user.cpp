/*
 * Reads and changes the signed-in user's account, with the stored token on each request. Reading
 * uses a fixed path, while changes and the deletion address the user by the cached name, so that
 * name must be in place first.
 */
#include "sdk/api/api_user.hpp"

#include "sdk/api/api_context.hpp"
#include "sdk/api/api_url.hpp"

namespace bw {

namespace {

std::string UserUrl() {
    return ApiUrl("users/" + PathSegment(ApiContext::Current().Username()));
}

} // namespace

engine::Routine APIUser::GetUser(WebRequest::Callback<User> callback) {
    return WebRequest::Get<User>(ApiUrl("auth/me"), std::move(callback), true);
}

engine::Routine APIUser::PatchUser(std::string json, WebRequest::Callback<User> callback) {
    return WebRequest::Patch<User>(UserUrl(), std::move(json), std::move(callback), true);
}

engine::Routine APIUser::DeleteAccount(WebRequest::Callback<bool> callback) {
    // The callback gets true only for a JSON true: a failed request and an empty answer both
    // arrive as false.
    return WebRequest::Delete<bool>(UserUrl(), std::move(callback), true);
}

engine::Routine APIUser::ClaimZips(WebRequest::Callback<User> callback) {
    return WebRequest::Patch<User>(UserUrl(), std::string(CLAIM_ZIPS_BODY), std::move(callback), true);
}

engine::Routine APIUser::ClaimFirstWorldCupReward(WebRequest::Callback<User> callback) {
    return WebRequest::Patch<User>(UserUrl(), std::string(CLAIM_FIRST_WORLD_CUP_REWARD_BODY),
                                   std::move(callback), true);
}

} // namespace bw
