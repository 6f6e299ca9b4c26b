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

// The application as the device sees it: identity, network, clipboard, web pages, deep links, the back
// press and the pause.
class Application {
public:
    using DeepLinkHandler = std::function<void(const std::string& url)>;
    // true when the handler used the press.
    using BackHandler = std::function<bool()>;
    using PauseHandler = std::function<void(bool paused)>;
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

    // The device's back press (Escape on the desktop): handlers, newest first, until one uses it; whether
    // one did.
    static SubscriptionId SubscribeBackPressed(BackHandler handler);
    static void UnsubscribeBackPressed(SubscriptionId id);
    static bool BackPressed();

    // The player's pause. The backend stops game time and sound on it; handlers run only on a change.
    static bool isPaused() { return s_paused; }
    static void SetPaused(bool paused);
    static SubscriptionId SubscribePauseChanged(PauseHandler handler);
    static void UnsubscribePauseChanged(SubscriptionId id);

    // nullptr goes back to the built-in headless backend.
    static void SetBackend(DeviceBackend* backend) { s_backend = backend; }
    static DeviceBackend& Backend();
    // Back to a fresh headless device: default identity, reachable, empty clipboard, not paused, no links or
    // handlers.
    static void Reset();

private:
    // Subscribed handlers in the order of subscription.
    template <class Handler>
    struct Handlers {
        std::vector<std::pair<SubscriptionId, Handler>> entries;

        SubscriptionId Add(Handler handler) {
            const SubscriptionId id = s_nextSubscription++;
            entries.emplace_back(id, std::move(handler));
            return id;
        }
        void Remove(SubscriptionId id) {
            std::erase_if(entries, [id](const auto& entry) { return entry.first == id; });
        }
        // A copy to run: a handler may unsubscribe itself (or others) meanwhile.
        std::vector<std::pair<SubscriptionId, Handler>> Snapshot() const { return entries; }
    };

    static inline std::string s_identifier = "com.zarvo.breezeway";
    static inline std::string s_version = "0.1.0";
    static inline NetworkReachability s_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline std::string s_absoluteURL;
    static inline DeviceBackend* s_backend = nullptr;
    static inline Handlers<DeepLinkHandler> s_deepLinkHandlers;
    static inline Handlers<BackHandler> s_backHandlers;
    static inline Handlers<PauseHandler> s_pauseHandlers;
    static inline bool s_paused = false;
    static inline SubscriptionId s_nextSubscription = 1;
};

} // namespace engine
