/*
 * Runs the connectivity probe as a plain GET without a token, so it works before sign-in.
 */
#include "sdk/api/api_internet.hpp"

#include "sdk/api/zarvo_properties.hpp"

namespace bw {

engine::Routine APIInternet::HasInternet(WebRequest::Callback<bool> callback) {
    return WebRequest::Get<bool>(ZarvoProperties::Instance().internetProbeUrl, std::move(callback), false);
}

} // namespace bw
