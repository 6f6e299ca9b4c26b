#include "platform/engine/input/device.hpp"

#include <algorithm>

namespace engine {
namespace {

DeviceBackend& HeadlessDevice() {
    static DeviceBackend device;
    return device;
}

} // namespace

void Application::SetIdentity(std::string identifier, std::string version) {
    s_identifier = std::move(identifier);
    s_version = std::move(version);
}

Application::SubscriptionId Application::SubscribeDeepLinkActivated(DeepLinkHandler handler) {
    const SubscriptionId id = s_nextSubscription++;
    s_deepLinkHandlers.emplace_back(id, std::move(handler));
    return id;
}

void Application::UnsubscribeDeepLinkActivated(SubscriptionId id) {
    std::erase_if(s_deepLinkHandlers, [id](const auto& entry) { return entry.first == id; });
}

void Application::ActivateDeepLink(const std::string& url) {
    s_absoluteURL = url;
    // A handler may unsubscribe itself (or others) while the link is handed out.
    const auto handlers = s_deepLinkHandlers;
    for (const auto& [id, handler] : handlers) {
        handler(url);
    }
}

DeviceBackend& Application::Backend() {
    return s_backend != nullptr ? *s_backend : HeadlessDevice();
}

void Application::Reset() {
    s_identifier = "com.zarvo.breezeway";
    s_version = "0.1.0";
    s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s_absoluteURL.clear();
    s_backend = nullptr;
    s_deepLinkHandlers.clear();
    HeadlessDevice() = DeviceBackend();
}

} // namespace engine
