/*
 * Copies the event token into an owned string and passes it to the attribution SDK.
 */
#include "sdk/analytics/attribution_wrapper.hpp"

#include "platform/sdk/product_analytics.hpp"

#include <string>

namespace bw {

void AttributionWrapper::TrackEvent(std::string_view event) {
    platform_sdk::Attribution::TrackEvent(std::string(event));
}

} // namespace bw
