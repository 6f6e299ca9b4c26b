#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// What only the device can do; the desktop backend implements it, headless runs keep the default, which
// records the pages opened and holds the clipboard in memory.
class DeviceBackend {
public:
    virtual ~DeviceBackend() = default;
    virtual void OpenURL(const std::string& url) { openedUrls.push_back(url); }
    virtual std::string Clipboard() { return clipboard; }
    virtual void SetClipboard(const std::string& text) { clipboard = text; }

    std::vector<std::string> openedUrls;
    std::string clipboard;
};

// The application as the device sees it: identity, network, clipboard, web pages and deep links.
class Application {
public:
    using DeepLinkHandler = std::function<void(const std::string& url)>;
    using SubscriptionId = std::uint64_t;

    static const std::string& identifier() { return s_identifier; }
    static const std::string& version() { return s_version; }
    static void SetIdentity(std::string identifier, std::string version);

    static NetworkReachability internetReachability() { return s_reachability; }
    static void SetInternetReachability(NetworkReachability reachability) { s_reachability = reachability; }

    static std::string systemCopyBuffer() { return Backend().Clipboard(); }
    static void SetSystemCopyBuffer(const std::string& text) { Backend().SetClipboard(text); }
    static void OpenURL(const std::string& url) { Backend().OpenURL(url); }

    // The link that last opened the application ("" when none).
    static const std::string& absoluteURL() { return s_absoluteURL; }
    static SubscriptionId SubscribeDeepLinkActivated(DeepLinkHandler handler);
    static void UnsubscribeDeepLinkActivated(SubscriptionId id);
    // The backend (or a test) reports a link that opened the application: handlers run at once, in order.
    static void ActivateDeepLink(const std::string& url);

    // nullptr goes back to the built-in headless backend.
    static void SetBackend(DeviceBackend* backend) { s_backend = backend; }
    static DeviceBackend& Backend();
    // Back to a fresh headless device: default identity, reachable, empty clipboard, no links or handlers.
    static void Reset();

private:
    static inline std::string s_identifier = "com.zarvo.breezeway";
    static inline std::string s_version = "0.1.0";
    static inline NetworkReachability s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline std::string s_absoluteURL;
    static inline DeviceBackend* s_backend = nullptr;
    static inline std::vector<std::pair<SubscriptionId, DeepLinkHandler>> s_deepLinkHandlers;
    static inline SubscriptionId s_nextSubscription = 1;
};

} // namespace engine
