#include "platform/sdk/product_analytics.hpp"

#include <random>

namespace platform_sdk {

std::string ProductAnalytics::GetUserID() {
    if (!s_userId) {
        static constexpr char HEX[] = "0123456789abcdef";
        std::random_device device;
        std::string id;
        for (int i = 0; i < 32; ++i) {
            id += HEX[device() % 16];
        }
        s_userId = id;
    }
    return *s_userId;
}

std::string ProductAnalytics::RetrieveRemoteConfigValue(const std::string& key,
                                                        const std::string& defaultValue) {
    const auto found = s_remoteConfigs.find(key);
    return found != s_remoteConfigs.end() ? found->second : defaultValue;
}

void ProductAnalytics::Reset(std::optional<std::string> userId) {
    s_initialized = false;
    s_pushNotificationsStarted = false;
    s_remoteConfigs.clear();
    s_events.clear();
    s_userAttributes.clear();
    s_userId = std::move(userId);
}

} // namespace platform_sdk
