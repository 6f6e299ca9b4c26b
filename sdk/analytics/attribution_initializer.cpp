/*
 * Passes the app token, fixed at build time by a macro, to the attribution SDK's start and logs
 * after that call has returned.
 */
#include "sdk/analytics/attribution_initializer.hpp"

#include "platform/engine/base/log.hpp"
#include "platform/sdk/product_analytics.hpp"

namespace bw {

const std::string_view AttributionInitializer::ATTRIBUTION_APP_TOKEN = BW_ATTRIBUTION_APP_TOKEN;

void AttributionInitializer::Initialize() {
    platform_sdk::Attribution::Start(std::string(ATTRIBUTION_APP_TOKEN), true);
    engine::Log::Message("Attribution SDK initialized in the production environment");
}

} // namespace bw
