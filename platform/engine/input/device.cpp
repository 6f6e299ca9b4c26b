/*
 * Passes device events on to subscribed handlers and picks the backend that serves device
 * requests. State is static and shared by the whole process. Each event walks a snapshot of its
 * handlers, so one that is unsubscribed during the walk still gets the current event.
 */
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
    return s_deepLinkHandlers.Add(std::move(handler));
}

void Application::UnsubscribeDeepLinkActivated(SubscriptionId id) {
    s_deepLinkHandlers.Remove(id);
}

void Application::ActivateDeepLink(const std::string& url) {
    // Stored before the handlers run, so one that reads absoluteURL() sees the new link.
    s_absoluteURL = url;
    for (const auto& [id, handler] : s_deepLinkHandlers.Snapshot()) {
        handler(url);
    }
}

Application::SubscriptionId Application::SubscribeBackPressed(BackHandler handler) {
    return s_backHandlers.Add(std::move(handler));
}

void Application::UnsubscribeBackPressed(SubscriptionId id) {
    s_backHandlers.Remove(id);
}

bool Application::BackPressed() {
    const auto handlers = s_backHandlers.Snapshot();
    // Walks backwards and stops at the first true: with A, B and C subscribed in that order, a
    // press used by C never reaches B or A.
    return std::any_of(handlers.rbegin(), handlers.rend(), [](const auto& entry) { return entry.second(); });
}

void Application::SetPaused(bool paused) {
    if (paused == s_paused) {
        return;
    }
    // Changed before the handlers run, so isPaused() agrees with their argument and a repeated
    // call from a handler returns early.
    s_paused = paused;
    for (const auto& [id, handler] : s_pauseHandlers.Snapshot()) {
        handler(paused);
    }
}

Application::SubscriptionId Application::SubscribePauseChanged(PauseHandler handler) {
    return s_pauseHandlers.Add(std::move(handler));
}

void Application::UnsubscribePauseChanged(SubscriptionId id) {
    s_pauseHandlers.Remove(id);
}

DeviceBackend& Application::Backend() {
    return s_backend != nullptr ? *s_backend : HeadlessDevice();
}

// The subscription counter is left running, so an id from before the reset cannot remove a handler
// added after it.
void Application::Reset() {
    s_identifier = "com.zarvo.breezeway";
    s_version = "0.1.0";
    s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    s_absoluteURL.clear();
    s_backend = nullptr;
    s_deepLinkHandlers.entries.clear();
    s_backHandlers.entries.clear();
    s_pauseHandlers.entries.clear();
    s_paused = false;
    HeadlessDevice() = DeviceBackend();
}

} // namespace engine
